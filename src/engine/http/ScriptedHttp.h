#pragma once
// The transport of unit tests: no sockets. It records every request it is given
// and answers as scripted after a number of frames.
//
//   auto& http = Engine::ScriptedHttp::Install(runtime);
//   http.Answer(url, {WebRequestResult::ProtocolError, 404, "gone"});  // next request to url
//   http.AnswerAlways(url, {WebRequestResult::Success, 200, "{}"});    // once url's queue is used up
//   http.AnswerNext({...});                                            // next request to any other url
//   http.Requests()[0].headers                                         // in the order they were set
//
// Which answer a request gets: the queue of its address, else that address's
// standing answer, else the shared queue, else the default answer (a
// connection error with code 0). An answer given in frame F with
// completeAfterFrames = N is reported in phase 1 of frame F + max(N, 1); a
// negative N never completes (until the request is aborted).
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/http/HttpTransport.h"

namespace Engine {

class EngineClock;
class Runtime;

struct ScriptedAnswer {
    ScriptedAnswer(WebRequestResult result = WebRequestResult::Success, int64_t code = 200, std::string body = {},
                   std::string error = {}, int completeAfterFrames = 1)
        : result(result), code(code), body(std::move(body)), error(std::move(error)),
          completeAfterFrames(completeAfterFrames) {}
    // Success (below 400) or ProtocolError (from 400) with that status and body.
    static ScriptedAnswer Status(int64_t code, std::string body = {}, int afterFrames = 1);
    // ConnectionError with code 0.
    static ScriptedAnswer NoConnection(int afterFrames = 1);
    // Stays in flight until aborted.
    static ScriptedAnswer Never();

    WebRequestResult result = WebRequestResult::Success;
    int64_t code = 200;
    std::string body;
    std::string error;
    int completeAfterFrames = 1;
};

struct RecordedRequest {
    TransferId id = 0;
    std::string method;
    std::string url;
    std::vector<HttpHeader> headers;
    std::vector<uint8_t> body;
    int32_t timeoutSeconds = 0;
    int64_t frame = 0;           // frame in which it was sent
    int64_t unscaledMicros = 0;  // real time at which it was sent
    bool cancelled = false;
    bool completed = false;

    std::string BodyText() const { return std::string(body.begin(), body.end()); }
    // Header names in the order they were set.
    std::vector<std::string> HeaderNames() const;
};

class ScriptedHttp final : public HttpTransport {
public:
    explicit ScriptedHttp(const EngineClock& clock);
    // Makes a scripted transport the runtime's web-request transport.
    static ScriptedHttp& Install(Runtime& runtime);

    void Answer(std::string url, ScriptedAnswer answer);
    void AnswerAlways(std::string url, ScriptedAnswer answer);
    void AnswerNext(ScriptedAnswer answer);
    void SetDefaultAnswer(ScriptedAnswer answer) { default_ = std::move(answer); }

    const std::vector<RecordedRequest>& Requests() const { return requests_; }
    std::vector<RecordedRequest> RequestsTo(std::string_view url) const;

    TransferId Start(OutgoingRequest outgoing) override;
    void Poll(std::vector<HttpCompletion>& finished) override;
    void Cancel(TransferId id) override;
    size_t InFlight() const override { return pending_.size(); }

private:
    struct Pending {
        TransferId id;
        size_t record;
        int64_t dueFrame;  // < 0: never
        ScriptedAnswer answer;
    };
    ScriptedAnswer Choose(const std::string& url);

    const EngineClock& clock_;
    std::map<std::string, std::deque<ScriptedAnswer>, std::less<>> byUrl_;
    std::map<std::string, ScriptedAnswer, std::less<>> standing_;
    std::deque<ScriptedAnswer> shared_;
    ScriptedAnswer default_ = ScriptedAnswer::NoConnection();
    std::vector<RecordedRequest> requests_;
    std::vector<Pending> pending_;  // in start order
    TransferId next_ = 1;
};

}  // namespace Engine
