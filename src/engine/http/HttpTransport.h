#pragma once
// What carries web requests: the engine hands a transport whole requests and
// collects finished transfers from it once per frame (phase 1). Two kinds: libcurl
// (CurlHttp) in the host and in integration tests, a scripted one in unit tests.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/http/WebRequestResult.h"

namespace Engine {

using TransferId = uint64_t;

struct HttpHeader {
    std::string name;
    std::string value;
    friend bool operator==(const HttpHeader&, const HttpHeader&) = default;
};

struct OutgoingRequest {
    std::string method = "POST";
    std::string url;
    std::vector<HttpHeader> headers;  // sent in this order
    std::vector<uint8_t> body;
    int32_t timeoutSeconds = 0;       // 0 = none
};

struct HttpCompletion {
    TransferId id = 0;
    WebRequestResult result = WebRequestResult::ConnectionError;
    int64_t responseCode = 0;  // the status received, 0 when none arrived
    std::vector<uint8_t> body;
    std::string error;         // empty on success
};

class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Never completes inside the call; ids are never reused by one transport.
    virtual TransferId Start(OutgoingRequest outgoing) = 0;
    // Appends the transfers that finished since the last call.
    virtual void Poll(std::vector<HttpCompletion>& finished) = 0;
    // The transfer is dropped and will never be reported.
    virtual void Cancel(TransferId id) = 0;
    virtual size_t InFlight() const = 0;
};

}  // namespace Engine
