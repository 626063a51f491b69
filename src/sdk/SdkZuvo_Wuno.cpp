/*
 * Translates facade calls into calls on WunoSdkManager and turns the manager's reports back into
 * facade callbacks. The success flags and most callback slots are kept here, but the logout slot
 * lives in the manager. Handlers installed on the manager capture `this`, so this object must
 * outlive them, which holds for the instance SdkZuvo keeps. Advertising outcomes pass through
 * ReportAdResult for the game's result and AdBiLog for the log text, using the function stored by
 * the latest ShowAd.
 */
#include "sdk/SdkZuvo_Wuno.h"

#include "engine/AppInfo.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/Text.h"
#include "sdk/WunoSdkManager.h"

using Engine::EngineLog;

namespace Kovra::SDK {

namespace {

// Dereferences the instance unchecked, so the manager must exist before any method that goes
// through here is called.
WunoSdkManager& Bridge() { return *WunoSdkManager::Instance(); }

const char* FlagText(bool flag) { return flag ? "True" : "False"; }

constexpr const char* kAdFailed = "广告播放失败";

}  // namespace

void SdkZuvo_Wuno::InitSdk() {
    // Installing the handler leaves `sdkInitSuccess_` as it was; the flag changes only when the
    // manager reports.
    Bridge().onCallBack_InitSDK = [this](bool success) { sdkInitSuccess_ = success; };
}

SdkTextMap SdkZuvo_Wuno::GetSystemInfo() {
    const auto params = Bridge().GetReportParams();
    SdkTextMap info;
    // Without report parameters only the keys that do not come from them are given.
    const auto report = [&](const char* key, std::optional<std::string> WunoSdkManager::WunoSdkReportParams::*field) {
        // When parameters exist, a field without a value still adds its key, with the value
        // absent.
        if (params) info.Set(key, (*params).*field);
    };
    using P = WunoSdkManager::WunoSdkReportParams;
    report("m1", &P::m1);
    report("m2", &P::m2);
    report("app_version", &P::app_version);
    // Some fields feed two keys: app_version also fills "version", channel fills "gamechannel",
    // sdk_uid fills "userid" and rh_uid fills "uid". The order of these calls is also the order in
    // which the map enumerates.
    report("version", &P::app_version);
    report("os_version", &P::os_version);
    report("channel", &P::channel);
    report("gamechannel", &P::channel);
    report("sdk_uid", &P::sdk_uid);
    report("userid", &P::sdk_uid);
    report("rh_uid", &P::rh_uid);
    report("uid", &P::rh_uid);
    info.Set("appid", "tavri");
    report("package_name", &P::package_name);
    report("appkey", &P::appkey);
    report("model", &P::model);
    report("android_id", &P::android_id);
    report("region", &P::region);
    report("brand", &P::brand);
    report("oaid", &P::oaid);
    info.Set("language", std::string(Engine::EnumName(Engine::App::SystemLanguage())));
    // Width comes first: a screen 1080 wide and 2400 high gives "1080x2400".
    info.Set("resolution", Engine::Format("{0}x{1}", Engine::Device::ScreenWidth(), Engine::Device::ScreenHeight()));
    info.Set("network", std::string(Engine::EnumName(Engine::App::InternetReachability())));
    report("app_code", &P::app_code);
    return info;
}

void SdkZuvo_Wuno::Login() {
    EngineLog::Info("call wunosdk login");
    WunoSdkManager& bridge = Bridge();
    bridge.Login();
    bridge.onCallBack_Login = [this](bool success) {
        // The flag is updated before the callback runs, so a callback that asks LoginSuccess()
        // sees the new result.
        loginSuccess_ = success;
        if (callbackLogin_) callbackLogin_(success);
    };
}

// The numeric user id is given twice, as text in `uid` and as a number in `userID`: 1024 gives
// "1024" and 1024. `sign` and `avatar` stay empty and `nick` stays absent.
SDKAccountInfo SdkZuvo_Wuno::GetSdkAccountInfo() {
    const auto& login = Bridge().LoginInfo();
    SDKAccountInfo info;
    info.uid = std::to_string(login.userID);
    info.device_token = login.token;
    info.login_type = "wuno";
    info.time_stamp = SDKAccountInfo::UtcFileTimeNow();
    info.userID = login.userID;
    info.sdkUserID = login.sdkUserID;
    return info;
}

void SdkZuvo_Wuno::BindAccount() {
    if (callbackBindAccount_) callbackBindAccount_(true);
}

void SdkZuvo_Wuno::SwitchAccount() { Bridge().SwitchAccount(); }

SdkTextMap SdkZuvo_Wuno::GetLoginInfo() {
    SdkTextMap info;
    info.Add("uid", "");
    info.Add("login_type", "wuno");
    return info;
}

bool SdkZuvo_Wuno::SupportSwitchAccount() { return Bridge().SupportSwitchAccount(); }

bool SdkZuvo_Wuno::SupportLogout() { return Bridge().SupportLogout(); }

// Returns the manager's own slot, so the manager invokes the game's callback directly and no
// logout state is kept in this class.
const ISdkZuvo::FlagCallback& SdkZuvo_Wuno::CallbackLogout() const { return Bridge().onCallBack_Logout; }

void SdkZuvo_Wuno::SetCallbackLogout(FlagCallback callback) { Bridge().onCallBack_Logout = std::move(callback); }

void SdkZuvo_Wuno::Logout() { Bridge().Logout(); }

// Copies the game's text map into the SDK's pay record, sends a purchase event and then the
// payment itself as JSON. The event goes out when payment is requested, before the outcome is
// known.
void SdkZuvo_Wuno::Pay(const SdkTextMap& data) {
    // Everything is read before anything is logged or sent; a missing key throws
    // KeyNotFoundError, a bad number the parser's error.
    WunoSdkManager::PayData pay;
    pay.productId = data.At("product_id");
    pay.productName = data.At("product_name");
    pay.productDesc = data.At("product_name");
    pay.price = Engine::ParseInt32(data.At("price"));
    pay.ratio = 10;
    pay.buyNum = 1;
    pay.coinNum = Engine::ParseInt32(data.At("diamond"));
    pay.serverId = data.At("serverId");
    pay.serverName = data.At("serverName");
    pay.roleId = data.At("player_id");
    pay.roleName = data.At("player_name");
    pay.roleLevel = data.At("level");
    pay.vip = "0";
    pay.orderID = data.At("sdk_order_id");
    pay.gameOrderId = Engine::ParseInt64(data.At("game_order_id"));
    pay.extension = data.At("extension");
    pay.chargeId = Engine::ParseInt32(data.At("charge_id"));

    WunoSdkManager& bridge = Bridge();
    // In cents, wrapping like the SDK's own 32-bit arithmetic.
    const auto cents = static_cast<int32_t>(static_cast<uint32_t>(pay.price) * 100u);
    bridge.Call("OnEventPurchaseTencent", {cents});
    EngineLog::Info("Pay Parm Struct:" + pay.ToString());
    bridge.Pay(Engine::WriteJson(pay.ToJson()));
    // This slot is static, so there is one for the whole process and each Pay replaces it. The
    // code and message are dropped; the game receives the flag with an absent message.
    WunoSdkManager::onCallBackPay = [this](bool success, const std::string& /*code*/, const std::string& /*msg*/) {
        if (callbackPayEnd_) callbackPayEnd_(success, std::nullopt);
    };
}

void SdkZuvo_Wuno::ShowAd(const std::string& placement, const std::string& playerId, TextCallback biLog) {
    // Stored before any reporting because AdBiLog reads `_adBiLog`; later advertising reports use
    // it too, until the next ShowAd replaces it.
    _adPlacement = placement;
    _playerId = playerId;
    _adBiLog = std::move(biLog);
    if (adInitSuccess_) {
        ReportAdResult(true);
        return;
    }
    ReportAdResult(false);
    AdBiLog(kAdFailed);
}

void SdkZuvo_Wuno::CommonEvent(const std::string& eventId, const SdkValueMap* data) { Bridge().Track(eventId, data); }

// Forwards the event id alone; the parameters are not passed on.
void SdkZuvo_Wuno::SpecialEvent(const std::string& eventId, const SdkValueMap* /*data*/) { Bridge().Track(eventId); }

bool SdkZuvo_Wuno::TryExitApp() { return Bridge().TryExit(); }

// Lets through just two texts, revenue triggered and reward obtained, by exact comparison. The
// failure, skip and finished texts stop here. The literals must stay identical to those in
// OnPlayStatusAd, or the log function is no longer called.
void SdkZuvo_Wuno::AdBiLog(const std::string& log) {
    if (log == "广告收益触发" || log == "广告获得奖励") {
        if (_adBiLog) _adBiLog(log);
    }
}

void SdkZuvo_Wuno::ReportAdResult(bool result) {
    if (callbackAdResult_) callbackAdResult_(result);
}

// A successful load reports nothing, as the result is left to the later steps; a failed one ends
// the request with false.
void SdkZuvo_Wuno::OnLoadAd(bool success) {
    if (success) return;
    EngineLog::Info("--------csj广告加载失败！");
    ReportAdResult(false);
    AdBiLog(kAdFailed);
}

void SdkZuvo_Wuno::OnReadyAd(bool success) {
    EngineLog::Info(std::string("--------OnReady csjAd:") + FlagText(success));
    if (success) return;
    ReportAdResult(false);
    AdBiLog(kAdFailed);
}

// Success is only logged here, and the result then comes from OnPlayStatusAd. Failure reports
// false without a log text.
void SdkZuvo_Wuno::OnShowAd(bool success) {
    EngineLog::Info(std::string("--------OnShow cjsAd:") + FlagText(success));
    if (!success) ReportAdResult(false);
}

// Every status produces a report, and an unknown one counts as false. The callback can therefore
// run more than once per advertisement: a reward status followed by a revenue status reports true
// twice. The log text goes out before the result.
void SdkZuvo_Wuno::OnPlayStatusAd(const std::string& status) {
    EngineLog::Info("--------OnPlayStatusAd:" + status);
    bool result = false;
    if (status == "ADV-STATE-END-SKIP") {
        AdBiLog("广告播放跳过");
    } else if (status == "ADV-STATE-END-COMPLETED") {
        AdBiLog("广告播放结束");
    } else if (status == "ADV-STATE-REWARD") {
        AdBiLog("广告获得奖励");
        result = true;
    } else if (status == "ADV-STATE-REVENUE-PAID") {
        AdBiLog("广告收益触发");
        result = true;
    }
    ReportAdResult(result);
}

}  // namespace Kovra::SDK
