#pragma once
// An engine test with the channel SDK's Java side scripted: the activity
// object, the report parameters (programmable per key, or none at all) and a
// record of the "Track" calls. The entry settings are loaded with the SDK type
// WunoSdk on a device, so the facade is the channel implementation.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/AppEntrySettings.h"
#include "engine/java/ScriptedJava.h"
#include "support/EngineTest.h"

namespace Kovra::Testing {

class ScriptedChannelTest : public EngineTest {
protected:
    ScriptedChannelTest();

    Engine::ScriptedJava& java() { return *java_; }
    AppEntrySettings& entrySettings() { return *settings_; }

    // (event, parameter text) of every "Track" call, in order.
    std::vector<std::pair<std::string, std::string>> TrackCalls() const;
    // Calls of one method name, described.
    std::vector<std::string> CallsOf(const std::string& method) const;

    // Answers of the report parameters' "get"; a key not listed answers null.
    std::map<std::string, std::optional<std::string>> reportParams;
    // False: "getReportParams" answers null.
    bool reportParamsAvailable = true;
    Engine::JavaObjectRef activity;

    static constexpr const char* kActivityClass = "com.gruv.qz.pemra.wuno.MainActivity";
    static constexpr const char* kSdkClass = "com.wuno.sdk.WunoSDK";

private:
    Engine::ScriptedJava* java_ = nullptr;
    std::shared_ptr<AppEntrySettings> settings_;
};

}  // namespace Kovra::Testing
