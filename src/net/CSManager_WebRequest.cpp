/*
 * Posts JSON to the game's servers, with retries, and reports the outcome through a callback. The
 * public post calls lead to Post, which turns the data into text and starts SendRequest, a
 * coroutine that encodes the body once and then sends, waits and retries until success or the last
 * attempt. m_RequestDic links a running routine to Abort and Release: they dispose the request,
 * and a routine that resumes after that ends quietly. OnWake has to load the step table first,
 * since posts without it go to FailWithoutSteps.
 */
#include "net/CSManager_WebRequest.h"

#include "core/Log.h"
#include "engine/AppInfo.h"
#include "engine/EngineClock.h"
#include "engine/Format.h"
#include "engine/Text.h"
#include "net/HttpSettings.h"
#include "resources/ResourceManager.h"

namespace {

using Kovra::Common::Log;

// Longest piece of a response text per log line, in UTF-16 units, not bytes.
constexpr size_t kLogPieceUnits = 7000;
// The header block shows this in place of a token.
constexpr std::string_view kTokenMask = "******";

// Plain request and answer texts may carry account tokens; only builds meant for
// debugging log them.
bool LogsPlainTexts() { return Engine::App::IsDevelopmentBuild() || Engine::App::IsEditor(); }

std::string LengthOnly(const std::string& text) { return Engine::Format("({0} characters)", Engine::Utf16Length(text)); }

}  // namespace

// ---------------------------------------------------------------- posting

std::vector<HeaderData> CSManager_WebRequest::StandardHeaders(int64_t serverTime) {
    // Content-Type has to stay first: PostHttpResponseWithToken puts the token at index 1, right
    // behind it.
    std::vector<HeaderData> headers;
    headers.emplace_back(std::string(HEADER_KEY_CONTENT_TYPE), std::string(HEADER_VALUE_CONTENT_TYPE));
    headers.emplace_back(std::string(HEADER_KEY_OS_TYPE), std::string(HEADER_VALUE_OS_TYPE));
    headers.emplace_back(std::string(HEADER_KEY_OS_VERSION), Engine::App::OperatingSystem());
    headers.emplace_back(std::string(HEADER_KEY_CLIENT_VERSION), Engine::App::Version());
    headers.emplace_back(std::string(HEADER_KEY_DEVICE_ID), Engine::App::DeviceUniqueIdentifier());
    headers.emplace_back(std::string(HEADER_KEY_RES_VERSION), Kovra::Resources::ResourceManager::GetDefaultPackageVersion());
    // Zero or a negative time leaves the header out altogether.
    if (serverTime > 0) headers.emplace_back(std::string(HEADER_KEY_SERVER_TIME), std::to_string(serverTime));
    return headers;
}

void CSManager_WebRequest::PostHttpResponse(const std::string& url, const Engine::Json& reqData, int64_t serverTime,
                                            int32_t timeout, Callback callBack) {
    // Checked here so that no device headers are gathered for a post that cannot be sent; Post
    // checks again for callers that bring their own headers.
    if (!_scrambleSteps) return FailWithoutSteps(std::move(callBack));
    Post(url, StandardHeaders(serverTime), reqData, timeout, std::move(callBack));
}

void CSManager_WebRequest::PostHttpResponseWithToken(const std::string& url, const std::optional<std::string>& token,
                                                     const Engine::Json& reqData, int64_t serverTime, int32_t timeout,
                                                     Callback callBack) {
    if (!_scrambleSteps) return FailWithoutSteps(std::move(callBack));
    auto headers = StandardHeaders(serverTime);
    headers.insert(headers.begin() + 1, HeaderData(std::string(HEADER_KEY_TOKEN), token));
    Post(url, std::move(headers), reqData, timeout, std::move(callBack));
}

void CSManager_WebRequest::PostHttpResponse(const std::string& url, const std::vector<HeaderData>& headers,
                                            const Engine::Json& reqData, int32_t timeout, Callback callBack) {
    Post(url, headers, reqData, timeout, std::move(callBack));
}

void CSManager_WebRequest::Post(const std::string& url, std::vector<HeaderData> headers, const Engine::Json& reqData,
                                int32_t timeout, Callback callBack) {
    if (!_scrambleSteps) return FailWithoutSteps(std::move(callBack));
    // Null request data means no JSON text and an empty body.
    std::string json = reqData.is_null() ? std::string() : Engine::WriteJson(reqData);
    // The routine takes its arguments by value, the table included, because the coroutine outlives
    // this call and the caller's strings.
    StartRoutine(SendRequest(url, std::move(headers), std::move(json), timeout, std::move(callBack), *_scrambleSteps));
}

// ---------------------------------------------------------------- the request routine

Engine::Routine CSManager_WebRequest::SendRequest(std::string url, std::vector<HeaderData> headers, std::string json,
                                                  int32_t timeout, Callback callBack, Kovra::Net::ScrambleSteps steps) {
    auto request = NewRequest(url);
    // Encoded once, outside the loop, so every attempt sends identical bytes; json itself is kept
    // only for the log.
    const std::string encoded = Kovra::Net::EncodeBody(json, steps);
    const std::vector<uint8_t> body(encoded.begin(), encoded.end());

    std::string responseText;
    float wait = _reSendTime;
    int32_t attempt = 0;
    while (attempt < _reSendMaxCount) {
        // A retry runs on a fresh request object. NewRequest also puts it into m_RequestDic, so
        // Abort(url) reaches the new attempt and not the disposed one.
        if (attempt > 0) {
            request->Abort();
            request->Dispose();
            request = NewRequest(url);
        }
        request->SetTimeout(timeout);
        request->SetUploadData(body);
        try {
            // A header the request refuses, such as an absent token, throws here before this
            // attempt is sent. Forget then takes the request out of the map, so no dead entry
            // stays behind.
            for (const auto& header : headers) request->SetRequestHeader(header.Name(), header.Value());
        } catch (...) {
            Forget(url, request);
            throw;
        }
        LogRequest(*request, json);
        // The local shared_ptr keeps the request alive across the suspension, even after Abort has
        // dropped the map's reference, so the check below reads a valid object.
        co_await request->SendWebRequest();
        // Released by Abort(url) or Release(): stop without a word.
        if (request->IsDisposed()) co_return;
        responseText = request->Text();
        LogResponse(*request, responseText);
        if (request->Result() == Engine::WebRequestResult::Success) break;
        co_await Engine::WaitRealtime(wait);
        // Abort(url) may also have come during the wait; going on would send again what the caller
        // had cancelled.
        if (request->IsDisposed()) co_return;
        wait += _reSendTime;
        ++attempt;
    }

    // Result and code are read before Dispose releases the request; the text was copied inside the
    // loop.
    const Engine::WebRequestResult result = request->Result();
    const int64_t code = request->ResponseCode();
    request->Abort();
    request->Dispose();
    // The entry goes before the callback runs, so a callback that posts to the same address again
    // gets an entry that is not erased afterwards.
    m_RequestDic.erase(url);
    if (callBack) callBack(result, responseText, code);
}

// No table, no attempt: the caller still hears back once, as it would after a failure.
void CSManager_WebRequest::FailWithoutSteps(Callback callBack) { StartRoutine(CallBackFailedNextFrame(std::move(callBack))); }

Engine::Routine CSManager_WebRequest::CallBackFailedNextFrame(Callback callBack) {
    // Waiting a frame keeps the callback from running inside the post call, so callers hear of the
    // failure only after that call has returned.
    co_await Engine::NextFrame();
    if (callBack) callBack(Engine::WebRequestResult::DataProcessingError, std::string(), 0);
}

std::shared_ptr<Engine::WebRequest> CSManager_WebRequest::NewRequest(const std::string& url) {
    auto request = Engine::WebRequest::Post(url);
    m_RequestDic[url] = request;
    return request;
}

void CSManager_WebRequest::Forget(const std::string& url, const std::shared_ptr<Engine::WebRequest>& request) {
    auto it = m_RequestDic.find(url);
    // A later post to the same address may have replaced the entry, so it is removed only if it
    // still holds this request.
    if (it != m_RequestDic.end() && it->second == request) m_RequestDic.erase(it);
    request->Dispose();
}

// ---------------------------------------------------------------- control

void CSManager_WebRequest::Abort(const std::string& url) {
    auto it = m_RequestDic.find(url);
    if (it == m_RequestDic.end()) return;
    // A copy of the pointer, since erasing the entry could otherwise destroy the request before
    // the two calls below.
    const auto request = it->second;
    m_RequestDic.erase(it);
    request->Abort();
    request->Dispose();
}

void CSManager_WebRequest::Release() {
    // The requests move to a local map first, so m_RequestDic is already empty while they are
    // aborted and the loop does not depend on it.
    auto requests = std::move(m_RequestDic);
    m_RequestDic.clear();
    for (auto& [url, request] : requests) {
        request->Abort();
        request->Dispose();
    }
    // Also ends the waiting failure callbacks of FailWithoutSteps, which have no map entry.
    StopAllRoutines();
}

void CSManager_WebRequest::UpdateEnableLog() { SetEnabled(true); }

const std::string& CSManager_WebRequest::headerValue_osVersion() const { return Engine::App::OperatingSystem(); }

void CSManager_WebRequest::OnWake() {
    m_RequestDic.clear();
    std::string problem;
    _scrambleSteps = Kovra::Net::HttpSettings::LoadSteps(problem);
    if (!_scrambleSteps) Log::Error(TAG, "no usable body scramble table, every request will fail: " + problem);
}

// The host goes with a scene load; transfers still in flight must not outlive it.
void CSManager_WebRequest::OnDestroy() { Release(); }

// ---------------------------------------------------------------- logging

// Plain concatenation: these two lines are written for every attempt of every request.
void CSManager_WebRequest::LogRequest(const Engine::WebRequest& request, const std::string& json) const {
    const std::string params = LogsPlainTexts() ? json : LengthOnly(json);
    std::string message;
    message.reserve(512 + params.size());
    message += "<color=#00C4FF>Http -->> [Request] uri = ";
    message += request.Url();
    message += "</color>\r\n";
    message += GetHeaderStr(request);
    message += "\r\nParams:<color=#84FF00>";
    message += params;
    message += "</color>";
    Log::Info(TAG, message);
}

void CSManager_WebRequest::LogResponse(const Engine::WebRequest& request, const std::string& text) const {
    const bool plain = LogsPlainTexts();
    std::string message;
    message.reserve(320 + (plain ? text.size() : 0));
    message += "<color=#EFDA45>Http -->> [Response] uri = ";
    message += request.Url();
    message += " </color>\n request.result = <color=#5cb300>";
    message += Engine::EnumName(request.Result());
    message += "</color>\n WebRequest.Result.error = <color=#89b300>";
    message += request.Error();
    message += "</color>\n request.responseCode = <color=#a7b300>";
    message += std::to_string(request.ResponseCode());
    message += "</color>\n downloadHandler.text = <color=#7ab300>";
    message += plain ? text : LengthOnly(text);
    message += "</color>";
    Log::Info(TAG, message);

    if (!plain) return;
    const size_t units = Engine::Utf16Length(text);
    if (units <= kLogPieceUnits) return;
    // Example: 15000 units give pieces 1, 2 and 3, starting at 0, 7000 and 14000; for n = 4 the
    // start would be 21000, past the end, and the loop stops. Exactly 14000 units give two pieces,
    // with no empty third.
    for (size_t n = 1; (n - 1) * kLogPieceUnits < units; ++n) {
        const std::string piece = Engine::Utf16Slice(text, (n - 1) * kLogPieceUnits, kLogPieceUnits);
        Log::Warning(TAG, Engine::Format("finalText太长分多次打印，第{0}次：\n\n\n{1}\n\n", n, piece));
    }
}

std::string CSManager_WebRequest::GetHeaderStr(const Engine::WebRequest& header) const {
    std::string text = "Header:\n{";
    for (const std::string_view name : {HEADER_KEY_TOKEN, HEADER_KEY_OS_TYPE, HEADER_KEY_OS_VERSION,
                                        HEADER_KEY_CLIENT_VERSION, HEADER_KEY_SERVER_TIME, HEADER_KEY_DEVICE_ID}) {
        text += "<color=#FF8700>";
        text += name;
        text += "-> ";
        // An empty token prints nothing and any other prints the mask, so the log shows whether
        // one was set but not its value or length.
        if (name == HEADER_KEY_TOKEN) {
            if (!header.GetRequestHeader(name).empty()) text += kTokenMask;
        } else {
            text += header.GetRequestHeader(name);
        }
        text += "</color>\n";
    }
    text += "<color=#FF8700>res-version->";
    text += header.GetRequestHeader(HEADER_KEY_RES_VERSION);
    text += "}</color>";
    return text;
}
