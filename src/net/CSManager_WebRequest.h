#pragma once
// The one road for JSON requests to the game's servers. A post writes the request
// data as wire JSON, scrambles it (see BodyScramble.h) and sends it as Base64 with
// the standard headers; a failed attempt (any result but Success, HTTP error
// statuses included) is retried after a real-time wait of 0.2 s, then 0.4, 0.6 and
// 0.8 s; after the fifth failure it waits 1.0 s more and gives up. The callback
// gets the last attempt's result kind, response text and response code, once.
//
// A post runs its first attempt inside the call (request made, body built,
// logged, sent); the rest runs in this component's routines, resumed by the
// frame loop. Every attempt is logged in colour with the tag "CSManager_WebRequest";
// the header block never shows the token. Outside development builds and the
// editor the request and response texts are logged as their length only, and a
// long response is not logged again in pieces.
//
// The scramble's step table comes from the built-in "HttpSettings" when the
// component wakes. Without a usable table every post fails: one error line at
// wake, then each callback runs once in the next frame with DataProcessingError,
// code 0 and empty text, and nothing is sent.
//
// Requests are tracked by address, one per address: a second post to the same
// address takes the entry over, and the first of them to finish removes it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/SingletonComponent.h"
#include "engine/Json.h"
#include "engine/Routine.h"
#include "engine/http/WebRequest.h"
#include "net/BodyScramble.h"
#include "net/HeaderData.h"

class CSManager_WebRequest : public Kovra::SingletonComponent<CSManager_WebRequest> {
public:
    using Callback = std::function<void(Engine::WebRequestResult result, const std::string& text, int64_t responseCode)>;

    // reqData: a JSON object or any JSON value; null means no request data (an
    // empty body). Records and insertion-ordered maps convert to Engine::Json.
    // serverTime > 0 adds the "server-time" header. timeout: whole seconds,
    // handed to the engine's request unchanged. callBack may be empty.
    void PostHttpResponse(const std::string& url, const Engine::Json& reqData, int64_t serverTime, int32_t timeout,
                          Callback callBack);
    // As above, with "token" second among the standard headers. An absent token
    // is refused by the engine's request (ArgumentError, nothing is sent).
    void PostHttpResponseWithToken(const std::string& url, const std::optional<std::string>& token,
                                   const Engine::Json& reqData, int64_t serverTime, int32_t timeout,
                                   Callback callBack);
    // Only these headers, in list order; none when the list is empty.
    void PostHttpResponse(const std::string& url, const std::vector<HeaderData>& headers, const Engine::Json& reqData,
                          int32_t timeout, Callback callBack);

    // Aborts and releases the request tracked for url; its routine stops without
    // calling back. Nothing when url has no entry.
    void Abort(const std::string& url);
    // Aborts and releases every tracked request and stops every request routine
    // of this component; no callback runs.
    void Release();
    // Sets the enabled flag; nothing else.
    void UpdateEnableLog();

    // The operating-system text of the device.
    const std::string& headerValue_osVersion() const;

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    static constexpr std::string_view TAG = "CSManager_WebRequest";
    static constexpr std::string_view HEADER_KEY_CONTENT_TYPE = "Content-Type";
    static constexpr std::string_view HEADER_KEY_TOKEN = "token";
    static constexpr std::string_view HEADER_KEY_OS_TYPE = "os-type";
    static constexpr std::string_view HEADER_KEY_OS_VERSION = "os-version";
    static constexpr std::string_view HEADER_KEY_CLIENT_VERSION = "client-version";
    static constexpr std::string_view HEADER_KEY_SERVER_TIME = "server-time";
    static constexpr std::string_view HEADER_KEY_DEVICE_ID = "device-id";
    static constexpr std::string_view HEADER_KEY_RES_VERSION = "res-version";
    static constexpr std::string_view HEADER_VALUE_CONTENT_TYPE = "application/json;charset=utf-8";
    static constexpr std::string_view HEADER_VALUE_OS_TYPE = "android";

    static std::vector<HeaderData> StandardHeaders(int64_t serverTime);
    void Post(const std::string& url, std::vector<HeaderData> headers, const Engine::Json& reqData, int32_t timeout,
              Callback callBack);
    Engine::Routine SendRequest(std::string url, std::vector<HeaderData> headers, std::string json, int32_t timeout,
                                Callback callBack, Kovra::Net::ScrambleSteps steps);
    void FailWithoutSteps(Callback callBack);
    static Engine::Routine CallBackFailedNextFrame(Callback callBack);
    void Forget(const std::string& url, const std::shared_ptr<Engine::WebRequest>& request);
    std::shared_ptr<Engine::WebRequest> NewRequest(const std::string& url);
    void LogRequest(const Engine::WebRequest& request, const std::string& json) const;
    void LogResponse(const Engine::WebRequest& request, const std::string& text) const;
    std::string GetHeaderStr(const Engine::WebRequest& header) const;

    std::unordered_map<std::string, std::shared_ptr<Engine::WebRequest>> m_RequestDic;
    int32_t _reSendMaxCount = 5;
    float _reSendTime = 0.2f;
    bool enableLog = false;
    std::optional<Kovra::Net::ScrambleSteps> _scrambleSteps;
};
