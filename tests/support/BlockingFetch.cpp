/*
 * Performs a whole libcurl transfer on the calling thread. Fetch points libcurl at the result's
 * own body and header containers, and two callbacks fill them while curl_easy_perform runs. A
 * failed transfer is reported through curlCode and does not throw, so a caller checks that before
 * relying on the body.
 */
#include "support/BlockingFetch.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace Kovra::Testing {
namespace {

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    // The chunk has no terminating zero, so its length is passed along. Returning a count other
    // than the one received would make libcurl abort the transfer.
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* headers = static_cast<std::vector<std::pair<std::string, std::string>>*>(user);
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.starts_with("HTTP/")) headers->clear();  // a new response (after 100 Continue)
    // The blank line that ends the headers has no colon and is dropped. "Content-Type: text/plain"
    // becomes the pair "Content-Type" and "text/plain".
    const size_t colon = line.find(':');
    if (colon != std::string::npos) {
        size_t start = colon + 1;
        while (start < line.size() && line[start] == ' ') ++start;
        headers->emplace_back(line.substr(0, colon), line.substr(start));
    }
    return size * count;
}

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because this form of std::equal would read past the end of a
    // shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::string FetchResult::Header(const std::string& name) const {
    for (const auto& [n, v] : headers)
        if (EqualsIgnoreCase(n, name)) return v;
    return {};
}

FetchResult Fetch(const FetchRequest& request) {
    FetchResult result;
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    for (const auto& h : request.headers) headers = curl_slist_append(headers, h.c_str());
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, request.limitSeconds);
    // libcurl keeps only the pointer, so the list is freed after the transfer.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &result.body);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &result.headers);
    if (request.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        // Not copied by libcurl, but the request outlives this blocking call. The explicit size
        // lets a body contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    } else if (request.method == "HEAD") {
        // Merely renaming the method to HEAD would leave libcurl waiting for a body.
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (request.method != "GET") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    result.curlCode = static_cast<int>(curl_easy_perform(easy));
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
    return result;
}

}  // namespace Kovra::Testing
