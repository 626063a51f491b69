#pragma once
// The bridge to the channel SDK's Java side, on the scene object "SDKManager",
// which it makes at its first use and keeps across scene loads.
//
// Calls go to the activity object ("com.gruv.qz.pemra.wuno.MainActivity",
// fetched once by its static "GetCurrentActivity"). The guarded calls are
// refused with a warning after the SDK reported a failed initialisation.
// The SDK's reports arrive as messages to "SDKManager" in phase 1 of a later
// frame, never inside a call: "OnInitSuccess", "OnInitFail",
// "OnAuthResultOnEngineSide", "OnLogout", "OnPaySuccess", "OnPayCancel",
// "OnPayFail". Each handler logs its name and text through the tagged log;
// the login result's token is masked in that line.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Ref.h"
#include "engine/java/JavaValue.h"
#include "sdk/SdkMaps.h"

class WunoSdkManager : public Engine::Component {
public:
    // The payment record sent to the SDK as JSON, keys equal to the field names.
    struct PayData {
        std::optional<std::string> productId;
        std::optional<std::string> productName;
        std::optional<std::string> productDesc;
        int32_t price = 0;
        int32_t ratio = 0;
        int32_t buyNum = 0;
        int32_t coinNum = 0;
        std::optional<std::string> serverId;
        std::optional<std::string> serverName;
        std::optional<std::string> roleId;
        std::optional<std::string> roleName;
        std::optional<std::string> roleLevel;
        std::optional<std::string> vip;
        std::optional<std::string> orderID;
        int64_t gameOrderId = 0;
        std::optional<std::string> extension;
        int32_t chargeId = 0;

        Engine::Json ToJson() const;
        // "Pay Data productId:...,chargeId:..." without gameOrderId.
        std::string ToString() const;
    };

    // The login result the SDK sends as JSON.
    struct LoginResult {
        std::optional<std::string> token;
        int32_t userID = 0;
        std::optional<std::string> sdkUserID;
        bool success = false;
        std::optional<std::string> username;
        std::optional<std::string> sdkUsername;
        int32_t state = 0;
        std::optional<std::string> extension;

        // Missing keys keep their defaults and unknown keys are skipped; text that
        // is not a JSON object, or a value of the wrong kind, throws JsonError
        // whose message never quotes the text.
        static LoginResult FromJson(const std::string& text);
    };

    // Role information for the game logic; the shell neither fills nor reads it.
    struct SdkRoleInfo {
        std::optional<std::string> serverID, serverName, gameRoleName, gameRoleID, gameRoleBalance, vipLevel,
            gameRoleLevel, partyName, roleCreateTime, partyId, gameRoleGender, gameRolePowers, partyRoleId,
            partyRoleName, professionId, profession;
    };

    class WunoSdkReportParams {
    public:
        std::optional<std::string> m1, m2, app_version, os_version, channel, sdk_uid, rh_uid, serverid, package_name,
            appkey, model, android_id, region, brand, oaid, app_code;

        // "WunoSdkReportParams:\n    m1:...\n    m2:...\n ... app_code:...\n".
        std::string ToString() const;
    };

    using FlagCallback = std::function<void(bool)>;
    using PayCallback = std::function<void(bool success, const std::string& code, const std::string& message)>;

    WunoSdkManager();

    // The live bridge; makes "SDKManager" when there is none.
    static Engine::Ref<WunoSdkManager> Instance();

    bool IsInitSuccess() const { return isInitSuccess_; }
    const LoginResult& LoginInfo() const { return loginInfo_; }
    const std::optional<std::string>& ChannelId() const { return channelId_; }

    FlagCallback onCallBack_InitSDK;
    FlagCallback onCallBack_Login;
    FlagCallback onCallBack_Logout;
    inline static PayCallback onCallBackPay;

    // Guarded.
    void Login();
    void Logout();
    void SwitchAccount();
    bool TryExit();
    void Pay(const std::string& payParams);
    void Call(const std::string& func, const Engine::JavaArgs& args);
    void SetGameRoleInfo(int32_t type, const std::string& gameRoleInfo);
    // Not guarded.
    bool SupportSwitchAccount();
    bool SupportLogout();
    // Sends nothing when `param` is null or empty.
    void Track(const std::string& evtName, const Kovra::SDK::SdkValueMap* param);
    void Track(const std::string& evtName);
    void GetGameChannel();
    std::optional<std::string> GetPrivacyUrl();
    // Asks Java afresh and logs the record at every call; absent when Java gives none.
    std::optional<WunoSdkReportParams> GetReportParams();

    // Report handlers, as the messages reach them.
    void OnInitSuccess(const std::string& msg);
    void OnInitFail(const std::string& msg);
    void OnAuthResultOnEngineSide(const std::string& msg);
    void OnLogout();
    void OnPaySuccess(const std::string& msg);
    void OnPayCancel(const std::string& msg);
    void OnPayFail(const std::string& msg);

private:
    static constexpr const char* TAG = "WunoSdkManager";
    static constexpr const char* kActivityClass = "com.gruv.qz.pemra.wuno.MainActivity";
    static constexpr const char* kSdkClass = "com.wuno.sdk.WunoSDK";

    // The activity object, fetched once; absent while Java gives none.
    std::optional<Engine::JavaObjectRef> jc();
    // True when the call may go on; otherwise the warning is written.
    bool Guard(const char* operation) const;
    // An instance call on the activity; null when there is no activity object.
    Engine::JavaValue CallActivity(const std::string& method, const Engine::JavaArgs& args = {});

    inline static Engine::Ref<WunoSdkManager> _instance;

    bool isInitSuccess_ = true;
    LoginResult loginInfo_;
    std::optional<std::string> channelId_;
    std::optional<Engine::JavaObjectRef> _jc;
};
