#pragma once
// The facade without an SDK (the editor, and builds whose SDK type is None): it
// is ready from creation, logs a visitor in, accepts every payment and
// advertisement, and calls every callback synchronously, before the call returns.
#include "sdk/ISdkZuvo.h"

namespace Kovra::SDK {

class SdkZuvo_Simulator final : public ISdkZuvo {
public:
    bool SdkInitSuccess() const override { return true; }
    void InitSdk() override {}
    SdkTextMap GetSystemInfo() override { return {}; }

    bool LoginSuccess() const override { return true; }
    void Login() override;
    const FlagCallback& CallbackLogin() const override { return callbackLogin_; }
    void SetCallbackLogin(FlagCallback callback) override { callbackLogin_ = std::move(callback); }
    SDKAccountInfo GetSdkAccountInfo() override;
    bool IsVisitorAccount() const override { return true; }
    void BindAccount() override;
    const FlagCallback& CallbackBindAccount() const override { return callbackBindAccount_; }
    void SetCallbackBindAccount(FlagCallback callback) override { callbackBindAccount_ = std::move(callback); }
    void SwitchAccount() override {}
    SdkTextMap GetLoginInfo() override;
    bool SupportSwitchAccount() override { return false; }
    bool SupportLogout() override { return false; }
    const FlagCallback& CallbackLogout() const override { return callbackLogout_; }
    void SetCallbackLogout(FlagCallback callback) override { callbackLogout_ = std::move(callback); }
    void Logout() override;

    bool IapInitSuccess() const override { return true; }
    void InitIAP() override {}
    void QueryGoodsInfo(const std::vector<std::string>& /*productIds*/) override {}
    bool QueryGoodsInfoSuccess() const override { return true; }
    std::optional<std::string> GetPrice(const std::string& /*productId*/) override { return std::nullopt; }
    void Pay(const SdkTextMap& data) override;
    const PayEndCallback& CallbackPayEnd() const override { return callbackPayEnd_; }
    void SetCallbackPayEnd(PayEndCallback callback) override { callbackPayEnd_ = std::move(callback); }

    bool AdInitSuccess() const override { return true; }
    void InitAd() override {}
    void ShowAd(const std::string& placement, const std::string& playerId, TextCallback biLog) override;
    const FlagCallback& CallbackAdResult() const override { return callbackAdResult_; }
    void SetCallbackAdResult(FlagCallback callback) override { callbackAdResult_ = std::move(callback); }
    // Absent, not empty: the simulator has no figures at all.
    std::optional<SdkTextMap> GetRewardAdShowEcpm() override { return std::nullopt; }

    void CommonEvent(const std::string& /*eventId*/, const SdkValueMap* /*data*/) override {}
    void SpecialEvent(const std::string& /*eventId*/, const SdkValueMap* /*data*/) override {}
    bool TryExitApp() override { return false; }

private:
    // The stored "CustomAccount", else the entry settings' Uid, else the device
    // identifier; "uuid:" (case-sensitive) is stripped, anything else gets "Client_".
    std::string GetPlayerUid() const;

    FlagCallback callbackLogin_;
    FlagCallback callbackBindAccount_;
    FlagCallback callbackLogout_;
    PayEndCallback callbackPayEnd_;
    FlagCallback callbackAdResult_;
};

}  // namespace Kovra::SDK
