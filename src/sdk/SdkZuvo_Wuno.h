#pragma once
// The facade over the channel SDK, through the bridge WunoSdkManager. Its flags
// and callbacks follow the bridge's reports, which come in later frames.
// Payment readiness is always true; advertising readiness is set by InitAd
// alone, and no advertisement is shown: ShowAd answers at once.
#include "sdk/ISdkZuvo.h"

namespace Kovra::SDK {

class SdkZuvo_Wuno final : public ISdkZuvo {
public:
    bool SdkInitSuccess() const override { return sdkInitSuccess_; }
    // Listens for the bridge's initialisation report; no Java call.
    void InitSdk() override;
    // 23 keys from the SDK's report parameters and the device (fixed order).
    SdkTextMap GetSystemInfo() override;

    bool LoginSuccess() const override { return loginSuccess_; }
    void Login() override;
    const FlagCallback& CallbackLogin() const override { return callbackLogin_; }
    void SetCallbackLogin(FlagCallback callback) override { callbackLogin_ = std::move(callback); }
    SDKAccountInfo GetSdkAccountInfo() override;
    bool IsVisitorAccount() const override { return false; }
    void BindAccount() override;
    const FlagCallback& CallbackBindAccount() const override { return callbackBindAccount_; }
    void SetCallbackBindAccount(FlagCallback callback) override { callbackBindAccount_ = std::move(callback); }
    void SwitchAccount() override;
    SdkTextMap GetLoginInfo() override;
    bool SupportSwitchAccount() override;
    bool SupportLogout() override;
    // The bridge's own logout callback, read and written directly.
    const FlagCallback& CallbackLogout() const override;
    void SetCallbackLogout(FlagCallback callback) override;
    void Logout() override;

    bool IapInitSuccess() const override { return true; }
    void InitIAP() override {}
    void QueryGoodsInfo(const std::vector<std::string>& /*productIds*/) override {}
    bool QueryGoodsInfoSuccess() const override { return true; }
    std::optional<std::string> GetPrice(const std::string& /*productId*/) override { return std::nullopt; }
    // A missing key throws KeyNotFoundError, a number that is absent, malformed
    // or too wide the parser's error, before anything is logged or sent.
    void Pay(const SdkTextMap& data) override;
    const PayEndCallback& CallbackPayEnd() const override { return callbackPayEnd_; }
    void SetCallbackPayEnd(PayEndCallback callback) override { callbackPayEnd_ = std::move(callback); }

    bool AdInitSuccess() const override { return adInitSuccess_; }
    void InitAd() override { adInitSuccess_ = true; }
    void ShowAd(const std::string& placement, const std::string& playerId, TextCallback biLog) override;
    const FlagCallback& CallbackAdResult() const override { return callbackAdResult_; }
    void SetCallbackAdResult(FlagCallback callback) override { callbackAdResult_ = std::move(callback); }
    std::optional<SdkTextMap> GetRewardAdShowEcpm() override { return SdkTextMap{}; }

    // Nothing is sent when `data` is null or empty.
    void CommonEvent(const std::string& eventId, const SdkValueMap* data) override;
    // Sends the bare event; `data` is ignored.
    void SpecialEvent(const std::string& eventId, const SdkValueMap* data) override;
    bool TryExitApp() override;

    // Advertisement reports; nothing connects an advertisement source to them yet.
    void OnLoadAd(bool success);
    void OnReadyAd(bool success);
    void OnShowAd(bool success);
    void OnPlayStatusAd(const std::string& status);

private:
    // Passes on only the revenue and reward texts.
    void AdBiLog(const std::string& log);
    void ReportAdResult(bool result);

    bool sdkInitSuccess_ = false;
    bool loginSuccess_ = false;
    FlagCallback callbackLogin_;
    FlagCallback callbackBindAccount_;
    PayEndCallback callbackPayEnd_;
    bool adInitSuccess_ = false;
    std::string _adPlacement;
    std::string _playerId;
    TextCallback _adBiLog;
    FlagCallback callbackAdResult_;
};

}  // namespace Kovra::SDK
