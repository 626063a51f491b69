#pragma once
// One blocking HTTP exchange through libcurl, for tests that check a server
// directly (the engine's own requests are polled by the frame loop instead).
// Bounded: every fetch gives up after `limitSeconds`.
#include <string>
#include <utility>
#include <vector>

namespace Kovra::Testing {

struct FetchRequest {
    explicit FetchRequest(std::string url, std::string method = "GET", std::vector<std::string> headers = {},
                          std::string body = {}, long limitSeconds = 10)
        : url(std::move(url)), method(std::move(method)), headers(std::move(headers)), body(std::move(body)),
          limitSeconds(limitSeconds) {}

    std::string url;
    std::string method = "GET";
    std::vector<std::string> headers;  // "Name: value" lines, sent in this order
    std::string body;
    long limitSeconds = 10;
};

struct FetchResult {
    int curlCode = 0;      // 0 when the transfer completed
    long status = 0;       // 0 when no status line arrived
    std::string body;      // what arrived, even when the transfer failed
    std::vector<std::pair<std::string, std::string>> headers;  // response headers in arrival order

    // First response header of that name (ASCII case-insensitive); "" when absent.
    std::string Header(const std::string& name) const;
};

FetchResult Fetch(const FetchRequest& request);
inline FetchResult Fetch(const std::string& url) { return Fetch(FetchRequest{url}); }

}  // namespace Kovra::Testing
