/*
 * A request can be configured until it is sent; SendWebRequest then hands copies of its fields to
 * the current service, which later calls Complete with the answer or Detach when it drops its
 * transfers. Abort and Dispose end the request from the caller's side. While service_ is set, the
 * service's map holds a raw pointer to this object, so every path that ends the transfer clears
 * service_, and the destructor goes through Abort to get that pointer out of the map.
 */
#include "engine/http/WebRequest.h"

#include <algorithm>

#include "engine/Errors.h"
#include "engine/Text.h"
#include "engine/http/WebRequestService.h"

namespace Engine {
namespace {

// Unlike std::tolower, this does not depend on the C locale and accepts negative char values;
// bytes outside A to Z pass unchanged.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

// A line break would let a value start a header (or a body) of its own.
bool SafeHeaderText(std::string_view text) {
    for (const char c : text)
        if (c == '\r' || c == '\n' || c == '\0') return false;
    return true;
}

}  // namespace

std::string EnumName(WebRequestResult result) {
    switch (result) {
        case WebRequestResult::InProgress: return "InProgress";
        case WebRequestResult::Success: return "Success";
        case WebRequestResult::ConnectionError: return "ConnectionError";
        case WebRequestResult::ProtocolError: return "ProtocolError";
        case WebRequestResult::DataProcessingError: return "DataProcessingError";
    }
    return std::to_string(static_cast<int32_t>(result));
}

bool WebRequestOperation::IsDone() const {
    const auto request = request_.lock();
    // The operation holds a weak pointer, so waiting does not keep the request alive, and a
    // destroyed request counts as done. The aborted test is needed because Abort leaves done_
    // false.
    return !request || request->IsDone() || request->IsAborted() || request->IsDisposed();
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url) {
    // std::make_shared cannot reach the private constructor. The object must be owned by a
    // shared_ptr because SendWebRequest calls weak_from_this().
    return std::shared_ptr<WebRequest>(new WebRequest("POST", std::move(url)));
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest("GET", std::move(url)));
}

WebRequest::WebRequest(std::string method, std::string url) : method_(std::move(method)), url_(std::move(url)) {}

WebRequest::~WebRequest() { Abort(); }

void WebRequest::CheckUsable() const {
    if (disposed_) throw InvalidOperationError("the web request to " + url_ + " has been released");
}

void WebRequest::CheckUnsent() const {
    CheckUsable();
    // sent_ is not reset by completion or Abort, so a request object serves for one send only.
    if (sent_) throw InvalidOperationError("the web request to " + url_ + " has already been sent");
}

void WebRequest::SetRequestHeader(std::string_view name, const std::optional<std::string>& value) {
    CheckUnsent();
    if (name.empty()) throw ArgumentError("cannot set a request header with an empty name");
    if (!value) throw ArgumentError("cannot set the request header " + std::string(name) + " to a null value");
    // A colon is refused in the name only, since it separates name from value on the wire; a value
    // such as "a:b" is accepted.
    if (!SafeHeaderText(name) || !SafeHeaderText(*value) || name.find(':') != std::string_view::npos)
        throw ArgumentError("the request header " + std::string(name) + " holds a character headers cannot carry");
    for (auto& header : headers_) {
        if (EqualsIgnoreCase(header.name, name)) {
            // The first spelling and position stay: setting "content-type" after "Content-Type"
            // changes just the value.
            header.value = *value;
            return;
        }
    }
    headers_.push_back({std::string(name), *value});
}

std::string WebRequest::GetRequestHeader(std::string_view name) const {
    CheckUsable();
    for (const auto& header : headers_)
        if (EqualsIgnoreCase(header.name, name)) return header.value;
    return {};
}

const std::vector<HttpHeader>& WebRequest::RequestHeaders() const {
    CheckUsable();
    return headers_;
}

void WebRequest::SetTimeout(int32_t seconds) {
    CheckUnsent();
    timeout_ = std::max<int32_t>(seconds, 0);
}

int32_t WebRequest::Timeout() const {
    CheckUsable();
    return timeout_;
}

void WebRequest::SetUploadData(std::vector<uint8_t> bytes) {
    CheckUnsent();
    upload_ = std::move(bytes);
}

const std::vector<uint8_t>& WebRequest::UploadData() const {
    CheckUsable();
    return upload_;
}

WebRequestOperation WebRequest::SendWebRequest() {
    CheckUnsent();
    // Aborting before the send leaves sent_ false, so CheckUnsent alone would let the request
    // through.
    if (aborted_) throw InvalidOperationError("the web request to " + url_ + " was aborted");
    auto& service = WebRequestService::Current();
    // The fields are copied, so the getters still return them after sending. The state below
    // changes only once Start has returned; if it throws, the request still counts as unsent.
    transfer_ = service.Start(*this, OutgoingRequest{method_, url_, headers_, upload_, timeout_});
    service_ = &service;
    sent_ = true;
    return WebRequestOperation(weak_from_this());
}

WebRequestResult WebRequest::Result() const {
    CheckUsable();
    return result_;
}

int64_t WebRequest::ResponseCode() const {
    CheckUsable();
    return responseCode_;
}

const std::string& WebRequest::Error() const {
    CheckUsable();
    return error_;
}

const std::vector<uint8_t>& WebRequest::Data() const {
    CheckUsable();
    return data_;
}

const std::string& WebRequest::Text() const {
    CheckUsable();
    return text_;
}

void WebRequest::Abort() {
    // A completed request keeps its result and does not become aborted; a second call does
    // nothing. Before the send service_ is null, so the request is only marked.
    if (done_ || aborted_) return;
    if (service_) service_->Cancel(transfer_);
    service_ = nullptr;
    aborted_ = true;
}

void WebRequest::Dispose() {
    if (disposed_) return;
    // Comes first so that the transfer is cancelled before the data goes. After completion it has
    // no effect, so IsAborted() stays false for a request disposed then.
    Abort();
    disposed_ = true;
    // Swapping with an empty temporary gives the memory back, where clear() would keep the
    // capacity. url_ is left alone because CheckUsable puts it in its message.
    std::vector<HttpHeader>().swap(headers_);
    std::vector<uint8_t>().swap(upload_);
    std::vector<uint8_t>().swap(data_);
    std::string().swap(text_);
    std::string().swap(error_);
}

void WebRequest::Complete(HttpCompletion completion) {
    // The service has already erased its entry for this transfer, so there is nothing to cancel.
    service_ = nullptr;
    done_ = true;
    result_ = completion.result;
    responseCode_ = completion.responseCode;
    error_ = std::move(completion.error);
    data_ = std::move(completion.body);
    // Read from data_ because completion.body has just been moved from. data_ keeps the raw bytes;
    // only the text is sanitized.
    text_ = SanitizeUtf8(std::string_view(reinterpret_cast<const char*>(data_.data()), data_.size()));
}

// Ends the request as Abort does but without calling Cancel, which would erase from the map
// DetachAll is still looping over.
void WebRequest::Detach() {
    service_ = nullptr;
    aborted_ = true;
}

}  // namespace Engine
