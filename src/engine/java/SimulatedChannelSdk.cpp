/*
 * Plays the Java side of a channel SDK: it resolves two class names, hands out an activity object
 * and report-parameter objects, and dispatches calls by method name. Results that the game waits
 * for do not come back from the call but are posted as messages to the report object for a later
 * frame. OnInstalled has to run first, since it creates the activity that Call compares against
 * and fills in the default parameters. Calls that match no branch end in Unknown.
 */
#include "engine/java/SimulatedChannelSdk.h"

#include "engine/Json.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "engine/java/Java.h"

namespace Engine {

namespace {

// A missing argument, a null and a value of another kind all read as empty text, so callers need
// not check the argument count or types.
std::string ArgText(const JavaArgs& args, size_t index) {
    return index < args.size() ? JavaString(args[index]).value_or("") : std::string();
}

}  // namespace

SimulatedChannelSdk& SimulatedChannelSdk::Install(Runtime& runtime, Options options) {
    return Java::Install(runtime, std::make_unique<SimulatedChannelSdk>(std::move(options)));
}

void SimulatedChannelSdk::OnInstalled() {
    Runtime& runtime = GetRuntime();
    // Takes id 1, the first from the counter that also numbers the report-parameter objects, so
    // the two kinds of handle never share an id.
    activity_ = {nextObjectId_++, kActivityClass};
    // The defaults are used as a whole or not at all: a caller who lists a single parameter gets
    // just that one, with nothing merged in.
    if (options_.reportParams.empty()) {
        const AppInfo& app = runtime.App();
        const std::string uid = std::to_string(options_.userId);
        options_.reportParams = {
            {"m1", "sim-m1"},
            {"m2", "sim-m2"},
            {"app_version", app.version},
            {"os_version", app.operatingSystem},
            {"channel", options_.gameChannel},
            {"sdk_uid", "sim_" + uid},
            {"rh_uid", uid},
            {"package_name", "com.gruv.qz.pemra.wuno"},
            {"appkey", "sim-appkey"},
            {"model", "Desktop Simulator"},
            {"android_id", app.deviceUniqueIdentifier.substr(0, 16)},
            {"region", "US"},
            {"brand", "Simulator"},
            {"oaid", "00000000-0000-0000-0000-000000000000"},
            {"app_code", "1"},
        };
    }
    // The SDK finishes its own start-up a little after the application starts.
    PostReport(kReportObject, options_.initSucceeds ? "OnInitSuccess" : "OnInitFail",
               options_.initSucceeds ? "simulated" : "simulated failure", options_.initDelayFrames);
}

std::optional<JavaClassRef> SimulatedChannelSdk::FindClass(const std::string& name) {
    if (name == kActivityClass || name == kSdkClass) return JavaClassRef{name};
    return std::nullopt;
}

JavaValue SimulatedChannelSdk::CallStatic(const JavaClassRef& javaClass, const std::string& method,
                                          const JavaArgs& /*args*/) {
    if (javaClass.name == kActivityClass && method == "GetCurrentActivity") return activity_;
    if (javaClass.name == kSdkClass && method == "getReportParams")
        return JavaObjectRef{nextObjectId_++, std::string(kSdkClass) + "$ReportParams"};
    return Unknown(javaClass.name, method);
}

JavaValue SimulatedChannelSdk::Call(const JavaObjectRef& object, const std::string& method, const JavaArgs& args) {
    // Compares id and class name together, so a handle of the activity class with another id is
    // not taken for the activity and ends in Unknown.
    if (object == activity_) return CallActivity(method, args);
    if (object.className == std::string(kSdkClass) + "$ReportParams" && method == "get") return GetReportParam(args);
    return Unknown(object.className, method);
}

JavaValue SimulatedChannelSdk::CallActivity(const std::string& method, const JavaArgs& args) {
    if (method == "Login") {
        // The call itself answers null; the login result travels in the report one frame later.
        ReportLogin(1);
        return {};
    }
    if (method == "SwitchAccount") {
        PostReport(kReportObject, "OnLogout", "", 1);
        // One frame after the logout report: when called in frame 10, OnLogout is due in frame 11
        // and the new login in frame 12, so the listener sees them in that order.
        ReportLogin(2);
        return {};
    }
    if (method == "Logout") {
        PostReport(kReportObject, "OnLogout", "", 1);
        return true;
    }
    if (method == "Pay") {
        ReportPayment(args);
        return {};
    }
    if (method == "Track") {
        WriteTrack(args);
        return {};
    }
    if (method == "SupportSwitchAccount" || method == "SupportLogout") return true;
    // The game shows its own exit dialog.
    if (method == "TryExit") return false;
    if (method == "GetGameChannel") return options_.gameChannel;
    if (method == "GetPrivacyUrl") return options_.privacyUrl;
    // Accepted without effect; naming them here keeps them from reaching Unknown and its warning
    // line.
    if (method == "SetGameRoleInfo" || method == "OnEventPurchaseTencent") return {};
    return Unknown(activity_.className, method);
}

JavaValue SimulatedChannelSdk::GetReportParam(const JavaArgs& args) const {
    const auto found = options_.reportParams.find(ArgText(args, 0));
    // A key that is not listed and a key listed without a value both answer null, whereas a listed
    // empty string is returned as a string.
    if (found == options_.reportParams.end() || !found->second) return {};
    return *found->second;
}

void SimulatedChannelSdk::ReportLogin(int afterFrames) {
    // Stored when the report is posted, not when it is delivered, so LastToken already gives the
    // new token while the login message is still waiting.
    lastToken_ = "sim-" + NewUuid(GetRuntime().Random());
    Json result = Json::object();
    result["token"] = lastToken_;
    result["userID"] = options_.userId;
    result["sdkUserID"] = "sim_" + std::to_string(options_.userId);
    result["success"] = true;
    result["username"] = "Player" + std::to_string(options_.userId);
    result["sdkUsername"] = "sim_player";
    result["state"] = 1;
    result["extension"] = "";
    PostReport(kReportObject, "OnAuthResultOnEngineSide", WriteJson(result), afterFrames);
}

void SimulatedChannelSdk::ReportPayment(const JavaArgs& args) {
    Json answer = Json::object();
    // Copies just the two named fields that are present, with their JSON types kept:
    // {"productId":"a","price":5} is answered with {"productId":"a"}. Text that is not a JSON
    // object gives {}, and success is still reported.
    if (const auto record = TryParseJson(ArgText(args, 0)); record && record->is_object()) {
        for (const char* key : {"productId", "orderID"})
            if (const auto found = record->find(key); found != record->end()) answer[key] = *found;
    }
    PostReport(kReportObject, "OnPaySuccess", WriteJson(answer), 1);
}

void SimulatedChannelSdk::WriteTrack(const JavaArgs& args) {
    Json line = Json::object();
    line["event"] = ArgText(args, 0);
    const std::string params = ArgText(args, 1);
    const auto parsed = TryParseJson(params);
    // Parsing alone is not enough, the result must be an object: {"a":1} is embedded as it is,
    // while [1] parses but goes in as the string "[1]".
    line["params"] = parsed && parsed->is_object() ? *parsed : Json(params);
    GetRuntime().Log().Write(LogLevel::Info, "[track] " + WriteJson(line));
}

JavaValue SimulatedChannelSdk::Unknown(const std::string& target, const std::string& method) {
    GetRuntime().Log().Write(LogLevel::Warning,
                             "simulated channel SDK: " + target + "." + method + " is not simulated; it answers null");
    return {};
}

}  // namespace Engine
