#pragma once
// The one interface to the platform SDK: initialisation flags, login and
// account, payment, advertising, event reporting and the exit request.
// SdkZuvo::current() gives the process's instance.
//
// Callback slots hold at most one callback each: setting one replaces what it
// held, an empty function clears it, and a report through an empty slot is
// skipped. Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/SDKAccountInfo.h"
#include "sdk/SdkMaps.h"

namespace Kovra::SDK {

class ISdkZuvo {
public:
    using FlagCallback = std::function<void(bool)>;
    using PayEndCallback = std::function<void(bool success, const std::optional<std::string>& message)>;
    using TextCallback = std::function<void(const std::string&)>;

    virtual ~ISdkZuvo() = default;

    virtual bool SdkInitSuccess() const = 0;
    // Begins hearing the SDK's own initialisation report.
    virtual void InitSdk() = 0;
    // Device, application and SDK values for event tracking.
    virtual SdkTextMap GetSystemInfo() = 0;

    virtual bool LoginSuccess() const = 0;
    virtual void Login() = 0;
    virtual const FlagCallback& CallbackLogin() const = 0;
    virtual void SetCallbackLogin(FlagCallback callback) = 0;
    virtual SDKAccountInfo GetSdkAccountInfo() = 0;
    virtual bool IsVisitorAccount() const = 0;
    virtual void BindAccount() = 0;
    virtual const FlagCallback& CallbackBindAccount() const = 0;
    virtual void SetCallbackBindAccount(FlagCallback callback) = 0;
    virtual void SwitchAccount() = 0;
    // "uid" and "login_type".
    virtual SdkTextMap GetLoginInfo() = 0;
    virtual bool SupportSwitchAccount() = 0;
    virtual bool SupportLogout() = 0;
    virtual const FlagCallback& CallbackLogout() const = 0;
    virtual void SetCallbackLogout(FlagCallback callback) = 0;
    virtual void Logout() = 0;

    virtual bool IapInitSuccess() const = 0;
    virtual void InitIAP() = 0;
    virtual void QueryGoodsInfo(const std::vector<std::string>& productIds) = 0;
    virtual bool QueryGoodsInfoSuccess() const = 0;
    virtual std::optional<std::string> GetPrice(const std::string& productId) = 0;
    virtual void Pay(const SdkTextMap& data) = 0;
    virtual const PayEndCallback& CallbackPayEnd() const = 0;
    virtual void SetCallbackPayEnd(PayEndCallback callback) = 0;

    virtual bool AdInitSuccess() const = 0;
    virtual void InitAd() = 0;
    virtual void ShowAd(const std::string& placement, const std::string& playerId, TextCallback biLog) = 0;
    virtual const FlagCallback& CallbackAdResult() const = 0;
    virtual void SetCallbackAdResult(FlagCallback callback) = 0;
    // Absent or empty when the SDK supplies no figures.
    virtual std::optional<SdkTextMap> GetRewardAdShowEcpm() = 0;

    // `data` may be null.
    virtual void CommonEvent(const std::string& eventId, const SdkValueMap* data) = 0;
    virtual void SpecialEvent(const std::string& eventId, const SdkValueMap* data) = 0;
    virtual bool TryExitApp() = 0;
};

}  // namespace Kovra::SDK
