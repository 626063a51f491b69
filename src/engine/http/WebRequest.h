#pragma once
// One HTTP request, the way game code drives it:
//
//   auto request = Engine::WebRequest::Post(url);
//   request->SetRequestHeader("Content-Type", "application/json");
//   request->SetTimeout(10);                    // whole seconds, 0 = none
//   request->SetUploadData(bytes);              // raw body
//   co_await request->SendWebRequest();         // resumes in phase 4 of the frame it ends
//   if (request->IsDisposed()) co_return;       // released meanwhile (Abort + Dispose)
//   request->Result(), ResponseCode(), Text()
//
// The transfer runs in the runtime's transport and finishes in phase 1 of a later
// frame, never inside SendWebRequest. Outcomes: status 400 and above is
// ProtocolError with its code (the body kept as text); no connection, a time-out,
// or a transfer cut after the status line is ConnectionError with the code
// received, else 0. Text() is the body as UTF-8, invalid bytes read as U+FFFD.
//
// Abort() drops the transfer: the request never completes (IsDone stays false),
// but the send operation counts as done, so a waiting routine wakes and can see
// IsAborted(). Dispose() aborts and releases the body and the answer; afterwards
// only Url(), Method(), IsAborted() and IsDisposed() may be used, anything else
// throws InvalidOperationError. The destructor aborts.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/http/HttpTransport.h"
#include "engine/http/WebRequestResult.h"

namespace Engine {

class WebRequest;
class WebRequestService;

// What SendWebRequest returns: awaitable by a routine.
class WebRequestOperation {
public:
    explicit WebRequestOperation(std::weak_ptr<const WebRequest> request) : request_(std::move(request)) {}
    // The request completed, was aborted or released, or is gone.
    bool IsDone() const;

private:
    std::weak_ptr<const WebRequest> request_;
};

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    static std::shared_ptr<WebRequest> Post(std::string url);
    static std::shared_ptr<WebRequest> Get(std::string url);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& Url() const { return url_; }
    const std::string& Method() const { return method_; }

    // Before sending. An empty name, an absent value, or a line break or NUL in
    // either is refused with ArgumentError. Setting a name again (compared
    // ASCII case-insensitively) replaces its value in place.
    void SetRequestHeader(std::string_view name, const std::optional<std::string>& value);
    // The value set for `name`; "" when there is none.
    std::string GetRequestHeader(std::string_view name) const;
    const std::vector<HttpHeader>& RequestHeaders() const;

    // Negative counts as 0; 0 means no time-out.
    void SetTimeout(int32_t seconds);
    int32_t Timeout() const;

    void SetUploadData(std::vector<uint8_t> bytes);
    const std::vector<uint8_t>& UploadData() const;

    // Once per request.
    WebRequestOperation SendWebRequest();

    bool IsSent() const { return sent_; }
    // Completed with a result; never true after Abort().
    bool IsDone() const { return done_; }
    WebRequestResult Result() const;
    int64_t ResponseCode() const;
    // Empty when there is none.
    const std::string& Error() const;
    const std::vector<uint8_t>& Data() const;
    const std::string& Text() const;

    void Abort();
    bool IsAborted() const { return aborted_; }
    void Dispose();
    bool IsDisposed() const { return disposed_; }

private:
    friend class WebRequestService;
    WebRequest(std::string method, std::string url);
    void CheckUsable() const;
    void CheckUnsent() const;
    void Complete(HttpCompletion completion);
    void Detach();

    std::string method_;
    std::string url_;
    std::vector<HttpHeader> headers_;
    std::vector<uint8_t> upload_;
    int32_t timeout_ = 0;

    WebRequestService* service_ = nullptr;  // while in flight
    TransferId transfer_ = 0;
    WebRequestResult result_ = WebRequestResult::InProgress;
    int64_t responseCode_ = 0;
    std::string error_;
    std::vector<uint8_t> data_;
    std::string text_;
    bool sent_ = false;
    bool done_ = false;
    bool aborted_ = false;
    bool disposed_ = false;
};

}  // namespace Engine
