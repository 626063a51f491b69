/*
 * Scripts the Java side of a channel SDK and reads back the calls it recorded. The constructor
 * stores the entry settings, installs the scripted Java in the runtime and registers the answers.
 * Those answers read the fixture's fields when they are called, so a test can still change the
 * fields after construction. TrackCalls and CallsOf filter the recorded calls and keep their
 * order.
 */
#include "support/ScriptedChannel.h"

#include "core/AppSettings.h"
#include "engine/java/Java.h"

namespace Kovra::Testing {

ScriptedChannelTest::ScriptedChannelTest() {
    settings_ = std::make_shared<AppEntrySettings>();
    settings_->SdkType = AppEntrySettings::ESdkType::WunoSdk;
    AppSettings::Instance().SetAppEntrySettings(settings_);

    java_ = &Engine::Java::Install(runtime(), std::make_unique<Engine::ScriptedJava>());
    activity = java_->NewObject(kActivityClass);
    const Engine::JavaObjectRef params = java_->NewObject(std::string(kSdkClass) + "$Params");
    java_->OnStatic(kActivityClass, "GetCurrentActivity", [this](const Engine::JavaArgs&) -> Engine::JavaValue {
        return activity;
    });
    java_->OnStatic(kSdkClass, "getReportParams", [this, params](const Engine::JavaArgs&) -> Engine::JavaValue {
        if (!reportParamsAvailable) return {};
        return params;
    });
    java_->OnCall("get", [this](const Engine::JavaArgs& args) -> Engine::JavaValue {
        const auto found = reportParams.find(Engine::JavaString(args.at(0)).value_or(""));
        // A key listed with nullopt answers null, just like an absent key; a listed empty string
        // is returned as a string.
        if (found == reportParams.end() || !found->second) return {};
        return *found->second;
    });
}

std::vector<std::pair<std::string, std::string>> ScriptedChannelTest::TrackCalls() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& call : java_->Calls())
        if (call.method == "Track")
            out.emplace_back(Engine::JavaString(call.args.at(0)).value_or("<null>"),
                             Engine::JavaString(call.args.at(1)).value_or("<null>"));
    return out;
}

std::vector<std::string> ScriptedChannelTest::CallsOf(const std::string& method) const {
    std::vector<std::string> out;
    for (const auto& call : java_->Calls())
        if (call.method == method) out.push_back(call.Describe());
    return out;
}

}  // namespace Kovra::Testing
