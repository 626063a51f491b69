#include "sdk/WunoSdkManager.h"

#include <array>
#include <utility>

#include "core/Log.h"
#include "engine/EngineLog.h"
#include "engine/Errors.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/java/Java.h"

using Engine::EngineLog;
using Engine::Java;
using Engine::JavaValue;
using Kovra::Common::Log;

namespace {

// What the log shows in place of a login token; the HTTP log masks its token the same way.
constexpr const char* kTokenMask = "******";

// True when it masked one.
bool MaskTokens(Engine::Json& value) {
    bool masked = false;
    if (value.is_object()) {
        for (auto& [key, item] : value.items()) {
            if (key == "token") {
                item = kTokenMask;
                masked = true;
            } else {
                masked = MaskTokens(item) || masked;
            }
        }
    } else if (value.is_array()) {
        for (auto& item : value) masked = MaskTokens(item) || masked;
    }
    return masked;
}

// The login result for the log line: its tokens masked. Text that cannot be
// read may still hold the token, so only its length is shown.
std::string LoginTextForLog(const std::string& msg) {
    auto parsed = Engine::TryParseJson(msg);
    if (!parsed || !parsed->is_object())
        return "<unreadable login result, " + std::to_string(Engine::Utf16Length(msg)) + " characters>";
    // Rewritten only when needed, so a result without a token is logged as it came.
    return MaskTokens(*parsed) ? Engine::WriteJson(*parsed) : msg;
}

using TextField = std::optional<std::string> WunoSdkManager::WunoSdkReportParams::*;
using Params = WunoSdkManager::WunoSdkReportParams;

// Declaration order; serverid is the one field Java is never asked for.
constexpr std::array<std::pair<const char*, TextField>, 16> kReportFields = {{
    {"m1", &Params::m1},
    {"m2", &Params::m2},
    {"app_version", &Params::app_version},
    {"os_version", &Params::os_version},
    {"channel", &Params::channel},
    {"sdk_uid", &Params::sdk_uid},
    {"rh_uid", &Params::rh_uid},
    {"serverid", &Params::serverid},
    {"package_name", &Params::package_name},
    {"appkey", &Params::appkey},
    {"model", &Params::model},
    {"android_id", &Params::android_id},
    {"region", &Params::region},
    {"brand", &Params::brand},
    {"oaid", &Params::oaid},
    {"app_code", &Params::app_code},
}};

Engine::Json TextJson(const std::optional<std::string>& text) {
    return text ? Engine::Json(*text) : Engine::Json(nullptr);
}

[[noreturn]] void WrongKind(const char* key) {
    throw Engine::JsonError(std::string("the login result's \"") + key + "\" has the wrong kind");
}

void ReadLogin(const Engine::Json& object, const char* key, std::optional<std::string>& out) {
    const auto found = object.find(key);
    if (found == object.end()) return;
    if (found->is_null()) out.reset();
    else if (found->is_string()) out = found->get<std::string>();
    else WrongKind(key);
}

template <class T>
void ReadLogin(const Engine::Json& object, const char* key, T& out) {
    const auto found = object.find(key);
    if (found == object.end()) return;
    if (!Engine::JsonReadValue(*found, out)) WrongKind(key);
}

}  // namespace

// ---------------------------------------------------------------- records

Engine::Json WunoSdkManager::PayData::ToJson() const {
    Engine::Json json = Engine::Json::object();
    json["productId"] = TextJson(productId);
    json["productName"] = TextJson(productName);
    json["productDesc"] = TextJson(productDesc);
    json["price"] = price;
    json["ratio"] = ratio;
    json["buyNum"] = buyNum;
    json["coinNum"] = coinNum;
    json["serverId"] = TextJson(serverId);
    json["serverName"] = TextJson(serverName);
    json["roleId"] = TextJson(roleId);
    json["roleName"] = TextJson(roleName);
    json["roleLevel"] = TextJson(roleLevel);
    json["vip"] = TextJson(vip);
    json["orderID"] = TextJson(orderID);
    json["gameOrderId"] = gameOrderId;
    json["extension"] = TextJson(extension);
    json["chargeId"] = chargeId;
    return json;
}

std::string WunoSdkManager::PayData::ToString() const {
    using Engine::OrEmpty;
    return "Pay Data productId:" + OrEmpty(productId) + ",productName:" + OrEmpty(productName) +
           ",productDesc:" + OrEmpty(productDesc) + ",price:" + std::to_string(price) +
           ",ratio:" + std::to_string(ratio) + ",buyNum:" + std::to_string(buyNum) +
           ",coinNum:" + std::to_string(coinNum) + ",serverId:" + OrEmpty(serverId) +
           ",serverName:" + OrEmpty(serverName) + ",roleId:" + OrEmpty(roleId) + ",roleName:" + OrEmpty(roleName) +
           ",roleLevel:" + OrEmpty(roleLevel) + ",vip:" + OrEmpty(vip) + ",orderID:" + OrEmpty(orderID) +
           ",extension:" + OrEmpty(extension) + ",chargeId:" + std::to_string(chargeId);
}

WunoSdkManager::LoginResult WunoSdkManager::LoginResult::FromJson(const std::string& text) {
    const auto parsed = Engine::TryParseJson(text);
    if (!parsed || !parsed->is_object()) throw Engine::JsonError("the login result is not a JSON object");
    LoginResult result;
    ReadLogin(*parsed, "token", result.token);
    ReadLogin(*parsed, "userID", result.userID);
    ReadLogin(*parsed, "sdkUserID", result.sdkUserID);
    ReadLogin(*parsed, "success", result.success);
    ReadLogin(*parsed, "username", result.username);
    ReadLogin(*parsed, "sdkUsername", result.sdkUsername);
    ReadLogin(*parsed, "state", result.state);
    ReadLogin(*parsed, "extension", result.extension);
    return result;
}

std::string WunoSdkManager::WunoSdkReportParams::ToString() const {
    std::string text = "WunoSdkReportParams:";
    for (const auto& [name, field] : kReportFields) text += std::string("\n    ") + name + ":" + Engine::OrEmpty(this->*field);
    return text + "\n";
}

// ---------------------------------------------------------------- the component

WunoSdkManager::WunoSdkManager() {
    RegisterMessage("OnInitSuccess", [this](const std::string& msg) { OnInitSuccess(msg); });
    RegisterMessage("OnInitFail", [this](const std::string& msg) { OnInitFail(msg); });
    RegisterMessage("OnAuthResultOnEngineSide", [this](const std::string& msg) { OnAuthResultOnEngineSide(msg); });
    RegisterMessage("OnLogout", [this](const std::string&) { OnLogout(); });
    RegisterMessage("OnPaySuccess", [this](const std::string& msg) { OnPaySuccess(msg); });
    RegisterMessage("OnPayCancel", [this](const std::string& msg) { OnPayCancel(msg); });
    RegisterMessage("OnPayFail", [this](const std::string& msg) { OnPayFail(msg); });
}

Engine::Ref<WunoSdkManager> WunoSdkManager::Instance() {
    if (!_instance) {
        auto object = Engine::SceneObject::Create("SDKManager");
        object->GetRuntime().KeepAcrossLoads(object);
        _instance = object->Add<WunoSdkManager>();
    }
    return _instance;
}

std::optional<Engine::JavaObjectRef> WunoSdkManager::jc() {
    if (!_jc) {
        if (const auto activityClass = Java::FindClass(kActivityClass))
            _jc = Engine::JavaObject(Java::CallStatic(*activityClass, "GetCurrentActivity"));
    }
    return _jc;
}

bool WunoSdkManager::Guard(const char* operation) const {
    if (isInitSuccess_) return true;
    EngineLog::Warning(std::string("WunoSdkManager.") + operation + ",sdk is not init");
    return false;
}

JavaValue WunoSdkManager::CallActivity(const std::string& method, const Engine::JavaArgs& args) {
    const auto activity = jc();
    if (!activity) {
        EngineLog::Warning("WunoSdkManager." + method + ",no activity object");
        return {};
    }
    return Java::Call(*activity, method, args);
}

void WunoSdkManager::Login() {
    if (Guard("Login")) CallActivity("Login");
}

void WunoSdkManager::Logout() {
    if (Guard("Logout")) CallActivity("Logout");
}

void WunoSdkManager::SwitchAccount() {
    if (Guard("SwitchAccount")) CallActivity("SwitchAccount");
}

bool WunoSdkManager::TryExit() {
    if (!Guard("TryExit")) return false;
    return Engine::JavaBool(CallActivity("TryExit"));
}

void WunoSdkManager::Pay(const std::string& payParams) {
    if (Guard("Pay")) CallActivity("Pay", {payParams});
}

void WunoSdkManager::Call(const std::string& func, const Engine::JavaArgs& args) {
    if (Guard("Call")) CallActivity(func, args);
}

void WunoSdkManager::SetGameRoleInfo(int32_t type, const std::string& gameRoleInfo) {
    if (Guard("SetGameRoleInfo")) CallActivity("SetGameRoleInfo", {type, gameRoleInfo});
}

bool WunoSdkManager::SupportSwitchAccount() { return Engine::JavaBool(CallActivity("SupportSwitchAccount")); }

bool WunoSdkManager::SupportLogout() { return Engine::JavaBool(CallActivity("SupportLogout")); }

void WunoSdkManager::Track(const std::string& evtName, const Kovra::SDK::SdkValueMap* param) {
    if (!param || param->Count() == 0) return;
    CallActivity("Track", {evtName, Engine::WriteJson(Kovra::SDK::ToJson(*param))});
}

void WunoSdkManager::Track(const std::string& evtName) { CallActivity("Track", {evtName, std::string()}); }

void WunoSdkManager::GetGameChannel() { channelId_ = Engine::JavaString(CallActivity("GetGameChannel")); }

std::optional<std::string> WunoSdkManager::GetPrivacyUrl() { return Engine::JavaString(CallActivity("GetPrivacyUrl")); }

std::optional<WunoSdkManager::WunoSdkReportParams> WunoSdkManager::GetReportParams() {
    std::optional<Engine::JavaObjectRef> source;
    if (const auto sdkClass = Java::FindClass(kSdkClass))
        source = Engine::JavaObject(Java::CallStatic(*sdkClass, "getReportParams"));
    if (!source) {
        EngineLog::Error("WunoSDK GetReportParams Failed");
        return std::nullopt;
    }
    WunoSdkReportParams params;
    for (const auto& [name, field] : kReportFields) {
        if (field == &Params::serverid) continue;
        params.*field = Engine::JavaString(Java::Call(*source, "get", {std::string(name)}));
    }
    EngineLog::Info(params.ToString());
    return params;
}

// ---------------------------------------------------------------- reports

void WunoSdkManager::OnInitSuccess(const std::string& msg) {
    Log::Info(TAG, "OnInitSuccess." + msg);
    isInitSuccess_ = true;
    if (onCallBack_InitSDK) onCallBack_InitSDK(true);
    GetGameChannel();
}

void WunoSdkManager::OnInitFail(const std::string& msg) {
    Log::Info(TAG, "OnInitFail." + msg);
    isInitSuccess_ = false;
    if (onCallBack_InitSDK) onCallBack_InitSDK(false);
}

void WunoSdkManager::OnAuthResultOnEngineSide(const std::string& msg) {
    Log::Info(TAG, "OnAuthResultOnEngineSide." + LoginTextForLog(msg));
    loginInfo_ = LoginResult::FromJson(msg);
    if (onCallBack_Login) onCallBack_Login(loginInfo_.success);
}

void WunoSdkManager::OnLogout() {
    Log::Info(TAG, "OnLogout");
    if (onCallBack_Logout) onCallBack_Logout(true);
}

void WunoSdkManager::OnPaySuccess(const std::string& msg) {
    Log::Info(TAG, "OnPaySuccess." + msg);
    if (onCallBackPay) onCallBackPay(true, "0", msg);
}

void WunoSdkManager::OnPayCancel(const std::string& msg) {
    Log::Info(TAG, "OnPayCancel." + msg);
    if (onCallBackPay) onCallBackPay(false, "2", msg);
}

void WunoSdkManager::OnPayFail(const std::string& msg) {
    Log::Info(TAG, "OnPayFail." + msg);
    if (onCallBackPay) onCallBackPay(false, "1", msg);
}
