/*
 * Links transfer ids from the transport to the requests waiting on them, held as raw pointers in
 * inFlight_. Start adds an entry, and completion, Cancel or DetachAll takes it out; since a
 * request aborts itself when destroyed, its entry does not outlive it.
 */
#include "engine/http/WebRequestService.h"

#include "engine/Errors.h"
#include "engine/Runtime.h"
#include "engine/http/CurlHttp.h"
#include "engine/http/WebRequest.h"

namespace Engine {

WebRequestService::WebRequestService(Runtime& runtime) : RuntimeService(runtime) {}

WebRequestService::~WebRequestService() { DetachAll(); }

WebRequestService& WebRequestService::Current() { return Runtime::Current().Service<WebRequestService>(); }

void WebRequestService::SetTransport(std::unique_ptr<HttpTransport> transport) {
    // Ids mean something only to the transport that issued them, so entries in the map could not
    // be matched against another one.
    if (!inFlight_.empty()) throw InvalidOperationError("the HTTP transport cannot change while requests are in flight");
    transport_ = std::move(transport);
}

HttpTransport& WebRequestService::Transport() {
    if (!transport_) transport_ = std::make_unique<CurlHttp>();
    return *transport_;
}

TransferId WebRequestService::Start(WebRequest& request, OutgoingRequest outgoing) {
    const TransferId id = Transport().Start(std::move(outgoing));
    inFlight_[id] = &request;
    return id;
}

void WebRequestService::Cancel(TransferId id) {
    if (inFlight_.erase(id) > 0 && transport_) transport_->Cancel(id);
}

void WebRequestService::OnExternalInput() {
    if (inFlight_.empty()) return;
    finished_.clear();
    transport_->Poll(finished_);
    for (auto& completion : finished_) {
        auto it = inFlight_.find(completion.id);
        if (it == inFlight_.end()) continue;
        WebRequest* request = it->second;
        // Erased before Complete, which clears the request's service_; an entry left behind would
        // no longer be removed by the request's destructor.
        inFlight_.erase(it);
        request->Complete(std::move(completion));
    }
    finished_.clear();
}

// The destructor repeats this call, which then finds an empty map unless requests were started in
// between.
void WebRequestService::OnShutdown() { DetachAll(); }

void WebRequestService::DetachAll() {
    for (auto& [id, request] : inFlight_) {
        if (transport_) transport_->Cancel(id);
        request->Detach();
    }
    inFlight_.clear();
}

}  // namespace Engine
