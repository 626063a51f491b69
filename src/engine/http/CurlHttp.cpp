#include "engine/http/CurlHttp.h"

#include <curl/curl.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace Engine {
namespace {

// Process-wide and never undone: another part of the engine may run libcurl on
// its own thread, and initialisation must happen exactly once before either.
void EnsureCurlReady() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    TransferId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::vector<uint8_t> upload;
    std::vector<uint8_t> received;
    std::string statusLine;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t n = size * count;
    transfer->received.insert(transfer->received.end(), data, data + n);
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t n = size * count;
    std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        transfer->statusLine = std::string(line);
    }
    return n;
}

bool HasHeader(const std::vector<HttpHeader>& headers, std::string_view name) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const auto& h : headers) {
        if (h.name.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i) same = lower(h.name[i]) == lower(name[i]);
        if (same) return true;
    }
    return false;
}

}  // namespace

struct CurlHttp::Impl {
    CURLM* multi = nullptr;
    std::unordered_map<TransferId, std::unique_ptr<Transfer>> transfers;
    TransferId next = 1;

    ~Impl() {
        for (auto& [id, transfer] : transfers) curl_multi_remove_handle(multi, transfer->easy);
        transfers.clear();
        if (multi) curl_multi_cleanup(multi);
    }
};

CurlHttp::CurlHttp() : impl_(std::make_unique<Impl>()) {}
CurlHttp::~CurlHttp() = default;

WebRequestResult CurlHttp::Classify(int curlCode, int64_t status) {
    switch (curlCode) {
        case CURLE_OK: return status >= 400 ? WebRequestResult::ProtocolError : WebRequestResult::Success;
        case CURLE_WRITE_ERROR:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_FILESIZE_EXCEEDED:
        case CURLE_OUT_OF_MEMORY: return WebRequestResult::DataProcessingError;
        default: return WebRequestResult::ConnectionError;
    }
}

TransferId CurlHttp::Start(OutgoingRequest outgoing) {
    if (!impl_->multi) {
        EnsureCurlReady();
        impl_->multi = curl_multi_init();
        if (!impl_->multi) throw std::runtime_error("libcurl: cannot make a multi handle");
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->id = impl_->next++;
    transfer->upload = std::move(outgoing.body);
    transfer->easy = curl_easy_init();
    if (!transfer->easy) throw std::runtime_error("libcurl: cannot make a transfer");
    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_URL, outgoing.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(outgoing.timeoutSeconds > 0 ? outgoing.timeoutSeconds : 0));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (outgoing.method == "POST") {
        // A null field pointer would make libcurl read the body from standard input.
        static const char kEmpty[] = "";
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->upload.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS,
                         transfer->upload.empty() ? kEmpty : reinterpret_cast<const char*>(transfer->upload.data()));
    } else if (outgoing.method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, outgoing.method.c_str());
    }
    for (const auto& h : outgoing.headers) {
        // "Name;" is libcurl's way to send a header with an empty value.
        const std::string line = h.value.empty() ? h.name + ";" : h.name + ": " + h.value;
        transfer->headers = curl_slist_append(transfer->headers, line.c_str());
    }
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    if (!HasHeader(outgoing.headers, "Content-Type")) transfer->headers = curl_slist_append(transfer->headers, "Content-Type:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    if (curl_multi_add_handle(impl_->multi, easy) != CURLM_OK) throw std::runtime_error("libcurl: cannot start a transfer");
    const TransferId id = transfer->id;
    impl_->transfers.emplace(id, std::move(transfer));
    return id;
}

void CurlHttp::Poll(std::vector<HttpCompletion>& finished) {
    if (impl_->transfers.empty()) return;
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(impl_->multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        long status = 0;
        curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
        const CURLcode code = message->data.result;
        HttpCompletion completion;
        completion.id = transfer->id;
        completion.responseCode = status;
        completion.result = Classify(code, status);
        completion.body = std::move(transfer->received);
        if (completion.result == WebRequestResult::ProtocolError) {
            completion.error = transfer->statusLine.empty() ? "HTTP/1.1 " + std::to_string(status) : transfer->statusLine;
        } else if (completion.result != WebRequestResult::Success) {
            completion.error = transfer->error[0] != '\0' ? std::string(transfer->error) : curl_easy_strerror(code);
        }
        curl_multi_remove_handle(impl_->multi, message->easy_handle);
        const TransferId id = transfer->id;
        impl_->transfers.erase(id);
        finished.push_back(std::move(completion));
    }
}

void CurlHttp::Cancel(TransferId id) {
    auto it = impl_->transfers.find(id);
    if (it == impl_->transfers.end()) return;
    curl_multi_remove_handle(impl_->multi, it->second->easy);
    impl_->transfers.erase(it);
}

size_t CurlHttp::InFlight() const { return impl_->transfers.size(); }

void CurlHttp::WaitForActivity(int maxMillis) {
    if (impl_->transfers.empty()) return;
    curl_multi_poll(impl_->multi, nullptr, 0, maxMillis, nullptr);
}

}  // namespace Engine
