#pragma once
// The runtime's web-request service: owns the transport and hands finished
// transfers to their requests in phase 1 of each frame, so a routine waiting on
// a request resumes in phase 4 of that same frame. While nothing is in flight a
// frame costs it one test of an empty map: no transport call, no system call.
//
// The transport is libcurl's multi interface unless another is installed
// (tests install ScriptedHttp); it is made on the first request.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/RuntimeService.h"
#include "engine/http/HttpTransport.h"

namespace Engine {

class WebRequest;

class WebRequestService : public RuntimeService {
public:
    explicit WebRequestService(Runtime& runtime);
    ~WebRequestService() override;
    int Order() const override { return 20; }

    static WebRequestService& Current();

    // Refused (InvalidOperationError) while requests are in flight.
    void SetTransport(std::unique_ptr<HttpTransport> transport);
    HttpTransport& Transport();
    size_t InFlight() const { return inFlight_.size(); }

    unsigned Phases() const override { return kExternalInputPhase; }
    void OnExternalInput() override;
    void OnShutdown() override;

private:
    friend class WebRequest;
    TransferId Start(WebRequest& request, OutgoingRequest outgoing);
    void Cancel(TransferId id);
    void DetachAll();

    std::unique_ptr<HttpTransport> transport_;
    std::unordered_map<TransferId, WebRequest*> inFlight_;
    std::vector<HttpCompletion> finished_;
};

}  // namespace Engine
