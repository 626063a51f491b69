/*
 * Start picks the answer as soon as a request arrives, works out the frame it falls due in, and
 * stores a record of the request beside a pending entry that refers to the record by index. Poll
 * compares those due frames with the clock's current frame and turns each entry that has come due
 * into a completion, while Cancel removes an entry without reporting it. The records outlive both,
 * flagged as completed or cancelled, so a test can inspect them afterwards.
 */
#include "engine/http/ScriptedHttp.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/http/WebRequestService.h"

namespace Engine {

std::vector<std::string> RecordedRequest::HeaderNames() const {
    std::vector<std::string> names;
    for (const auto& h : headers) names.push_back(h.name);
    return names;
}

// Code 399 gives Success with an empty error; code 400 gives ProtocolError with the error
// "HTTP/1.1 400". The body is kept either way.
ScriptedAnswer ScriptedAnswer::Status(int64_t code, std::string body, int afterFrames) {
    if (code < 400) return ScriptedAnswer(WebRequestResult::Success, code, std::move(body), {}, afterFrames);
    return ScriptedAnswer(WebRequestResult::ProtocolError, code, std::move(body), "HTTP/1.1 " + std::to_string(code),
                          afterFrames);
}

ScriptedAnswer ScriptedAnswer::NoConnection(int afterFrames) {
    return ScriptedAnswer(WebRequestResult::ConnectionError, 0, {}, "Cannot connect to destination host", afterFrames);
}

// Only the -1 matters here: Start turns it into a negative due frame, which Poll passes over, so
// the Success and 200 are not delivered.
ScriptedAnswer ScriptedAnswer::Never() { return ScriptedAnswer(WebRequestResult::Success, 200, {}, {}, -1); }

ScriptedHttp::ScriptedHttp(const EngineClock& clock) : clock_(clock) {}

ScriptedHttp& ScriptedHttp::Install(Runtime& runtime) {
    auto transport = std::make_unique<ScriptedHttp>(runtime.Clock());
    // Moving the unique_ptr does not move the object, so this reference stays valid until the
    // service replaces or destroys its transport.
    auto& ref = *transport;
    runtime.Service<WebRequestService>().SetTransport(std::move(transport));
    return ref;
}

void ScriptedHttp::Answer(std::string url, ScriptedAnswer answer) { byUrl_[std::move(url)].push_back(std::move(answer)); }

void ScriptedHttp::AnswerAlways(std::string url, ScriptedAnswer answer) { standing_[std::move(url)] = std::move(answer); }

void ScriptedHttp::AnswerNext(ScriptedAnswer answer) { shared_.push_back(std::move(answer)); }

std::vector<RecordedRequest> ScriptedHttp::RequestsTo(std::string_view url) const {
    std::vector<RecordedRequest> out;
    for (const auto& r : requests_)
        if (r.url == url) out.push_back(r);
    return out;
}

ScriptedAnswer ScriptedHttp::Choose(const std::string& url) {
    // A used-up queue stays in the map as an empty deque, so finding the address is not enough to
    // call front().
    if (auto it = byUrl_.find(url); it != byUrl_.end() && !it->second.empty()) {
        ScriptedAnswer answer = std::move(it->second.front());
        it->second.pop_front();
        return answer;
    }
    // Copied rather than moved, so the same answer can serve later requests too.
    if (auto it = standing_.find(url); it != standing_.end()) return it->second;
    if (!shared_.empty()) {
        ScriptedAnswer answer = std::move(shared_.front());
        shared_.pop_front();
        return answer;
    }
    return default_;
}

TransferId ScriptedHttp::Start(OutgoingRequest outgoing) {
    const TransferId id = next_++;
    // The choice has to come before outgoing.url is moved into the record below.
    ScriptedAnswer answer = Choose(outgoing.url);
    // Sent in frame 10, a delay of 0 or 1 falls due in frame 11 and a delay of 3 in frame 13.
    const int64_t due = answer.completeAfterFrames < 0
                            ? -1
                            : clock_.FrameCount() + std::max(answer.completeAfterFrames, 1);
    requests_.push_back(RecordedRequest{id, std::move(outgoing.method), std::move(outgoing.url), std::move(outgoing.headers),
                                        std::move(outgoing.body), outgoing.timeoutSeconds, clock_.FrameCount(),
                                        clock_.UnscaledMicros(), false, false});
    // An index stays right when requests_ grows and reallocates, where a pointer would dangle;
    // records are not removed, so it does not shift either.
    pending_.push_back(Pending{id, requests_.size() - 1, due, std::move(answer)});
    return id;
}

void ScriptedHttp::Poll(std::vector<HttpCompletion>& finished) {
    const int64_t frame = clock_.FrameCount();
    // With <= rather than ==, an entry due in frame 11 is still reported if the next Poll comes in
    // frame 13.
    auto due = [frame](const Pending& p) { return p.dueFrame >= 0 && p.dueFrame <= frame; };
    for (auto& p : pending_) {
        if (!due(p)) continue;
        requests_[p.record].completed = true;
        const std::string& text = p.answer.body;
        finished.push_back(HttpCompletion{p.id, p.answer.result, p.answer.code,
                                          std::vector<uint8_t>(text.begin(), text.end()), p.answer.error});
    }
    // The same predicate with the same captured frame removes exactly the entries reported above.
    std::erase_if(pending_, due);
}

void ScriptedHttp::Cancel(TransferId id) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [id](const Pending& p) { return p.id == id; });
    // An unknown, finished or already cancelled id changes nothing, so a completed record is not
    // marked cancelled as well.
    if (it == pending_.end()) return;
    requests_[it->record].cancelled = true;
    pending_.erase(it);
}

}  // namespace Engine
