#pragma once
// A stand-in for the channel SDK's Java side, for the host program on a
// desktop. It behaves like the real SDK as the shell's bridge sees it:
//   - its own start-up ends `initDelayFrames` frames after installation, when it
//     reports "OnInitSuccess" (or "OnInitFail") to "SDKManager"; a report that
//     arrives before "SDKManager" exists is dropped by the engine, as on a phone;
//   - "Login" reports a login result with a freshly generated token in the next
//     frame; "SwitchAccount" reports a logout, then a new login; "Logout"
//     answers true and reports "OnLogout"; "Pay" reports "OnPaySuccess";
//   - "Track"(event, params) writes the info line
//       [track] {"event":"<event>","params":<params>}
//     with the params' JSON object embedded as it came (a text that is not a
//     JSON object is embedded as a string), so people and tests see the events;
//   - every other call the bridge makes gets a plausible answer; a call it does
//     not know is a warning line and answers null.
//
// In the host, one call before the first frame:
//   Engine::SimulatedChannelSdk::Install(runtime);
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/java/JavaBridge.h"

namespace Engine {

class SimulatedChannelSdk final : public JavaBridge {
public:
    static constexpr const char* kActivityClass = "com.gruv.qz.pemra.wuno.MainActivity";
    static constexpr const char* kSdkClass = "com.wuno.sdk.WunoSDK";
    static constexpr const char* kReportObject = "SDKManager";

    struct Options {
        int initDelayFrames = 3;
        bool initSucceeds = true;
        std::string gameChannel = "wuno_sim";
        std::string privacyUrl = "https://example.com/privacy";
        // Answers of the report parameters' "get"; a key not listed answers null.
        // Empty: a plausible set built from the runtime's application values.
        std::map<std::string, std::optional<std::string>> reportParams;
        int32_t userId = 10001;
    };

    // Installs a simulated SDK as the runtime's Java side and returns it.
    static SimulatedChannelSdk& Install(Runtime& runtime, Options options);
    static SimulatedChannelSdk& Install(Runtime& runtime) { return Install(runtime, Options{}); }

    explicit SimulatedChannelSdk(Options options) : options_(std::move(options)) {}

    std::optional<JavaClassRef> FindClass(const std::string& name) override;
    JavaValue CallStatic(const JavaClassRef& javaClass, const std::string& method, const JavaArgs& args) override;
    JavaValue Call(const JavaObjectRef& object, const std::string& method, const JavaArgs& args) override;
    void OnInstalled() override;

    // The token of the latest login it reported.
    const std::string& LastToken() const { return lastToken_; }

private:
    JavaValue CallActivity(const std::string& method, const JavaArgs& args);
    JavaValue GetReportParam(const JavaArgs& args) const;
    void ReportLogin(int afterFrames);
    void ReportPayment(const JavaArgs& args);
    void WriteTrack(const JavaArgs& args);
    JavaValue Unknown(const std::string& target, const std::string& method);

    Options options_;
    JavaObjectRef activity_;
    uint64_t nextObjectId_ = 1;
    std::string lastToken_;
};

}  // namespace Engine
