/*
 * Answers SDK requests locally: login, binding, logout, payment and advertising report success
 * through their callback slot when one is set, and the account is built from local identifiers.
 */
#include "sdk/SdkZuvo_Simulator.h"

#include "core/AppConst.h"
#include "core/AppSettings.h"
#include "engine/AppInfo.h"
#include "engine/EngineLog.h"
#include "engine/Prefs.h"
#include "engine/Text.h"

namespace Kovra::SDK {

namespace {

std::string GetPlayerUidInternal() {
    std::string custom = Engine::Prefs::GetString(AppConst::PlayerPrefKeys::CUSTOM_ACCOUNT, "");
    if (!custom.empty()) return custom;
    // The settings pointer may be null; the device identifier is used then, just as for an empty
    // Uid.
    const auto& settings = AppSettings::Instance().AppEntrySettings();
    if (settings && !settings->Uid.empty()) return settings->Uid;
    return Engine::App::DeviceUniqueIdentifier();
}

}  // namespace

// The prefix rule applies whichever source supplied the text: "uuid:42" gives "42", "42" gives
// "Client_42" and "UUID:42" gives "Client_UUID:42".
std::string SdkZuvo_Simulator::GetPlayerUid() const {
    constexpr std::string_view prefix = "uuid:";
    std::string raw = GetPlayerUidInternal();
    if (Engine::StartsWith(raw, prefix)) return raw.substr(prefix.size());
    return "Client_" + raw;
}

void SdkZuvo_Simulator::Login() {
    Engine::EngineLog::Info("调用sdk登陆");
    if (callbackLogin_) callbackLogin_(true);
}

SDKAccountInfo SdkZuvo_Simulator::GetSdkAccountInfo() {
    SDKAccountInfo info;
    info.uid = GetPlayerUid();
    info.device_token = Engine::App::DeviceUniqueIdentifier();
    info.login_type = "visitor";
    info.time_stamp = SDKAccountInfo::UtcFileTimeNow();
    return info;
}

void SdkZuvo_Simulator::BindAccount() {
    if (callbackBindAccount_) callbackBindAccount_(true);
}

SdkTextMap SdkZuvo_Simulator::GetLoginInfo() {
    SdkTextMap info;
    info.Add("uid", "");
    info.Add("login_type", "visitor");
    return info;
}

void SdkZuvo_Simulator::Logout() {
    if (callbackLogout_) callbackLogout_(true);
}

// The pay data is not read, so a map with missing keys succeeds here although SdkZuvo_Wuno::Pay
// would throw on it.
void SdkZuvo_Simulator::Pay(const SdkTextMap& /*data*/) {
    if (callbackPayEnd_) callbackPayEnd_(true, std::nullopt);
}

// `biLog` is dropped without being called; only the result callback runs.
void SdkZuvo_Simulator::ShowAd(const std::string& /*placement*/, const std::string& /*playerId*/,
                               TextCallback /*biLog*/) {
    if (callbackAdResult_) callbackAdResult_(true);
}

}  // namespace Kovra::SDK
