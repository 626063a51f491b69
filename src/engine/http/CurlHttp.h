#pragma once
// The transport over libcurl's multi interface, driven from the frame loop
// without threads: Poll() runs the transfers as far as they go without waiting
// and collects the finished ones. Nothing is made before the first request, and
// Poll() returns at once while nothing is in flight.
//
// Request headers go out in the order given; libcurl's own defaults for
// "Expect" and for a form Content-Type are suppressed. Only http and https
// addresses are fetched; redirects are not followed.
#include <memory>

#include "engine/http/HttpTransport.h"

namespace Engine {

class CurlHttp final : public HttpTransport {
public:
    CurlHttp();
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    TransferId Start(OutgoingRequest outgoing) override;
    void Poll(std::vector<HttpCompletion>& finished) override;
    void Cancel(TransferId id) override;
    size_t InFlight() const override;
    // Blocks until a transfer's socket is ready or `maxMillis` pass (at once when
    // nothing is in flight): a host or a test loop waits here instead of sleeping.
    void WaitForActivity(int maxMillis);

    // How a finished transfer counts, from libcurl's result code and the status
    // received (0 when none): a completed transfer is Success below 400 and
    // ProtocolError from 400; a failure to store or decode the answer is
    // DataProcessingError; every other failure is ConnectionError.
    static WebRequestResult Classify(int curlCode, int64_t status);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
