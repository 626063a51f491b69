// The device path end to end: the channel facade over the bridge, talking to
// the simulated channel SDK that the host program installs.
#include <gtest/gtest.h>

#include "analytics/TrackingManager.h"
#include "core/AppSettings.h"
#include "engine/java/SimulatedChannelSdk.h"
#include "sdk/SdkZuvo.h"
#include "sdk/SdkZuvo_Wuno.h"
#include "sdk/WunoSdkManager.h"
#include "support/EngineTest.h"

namespace {

using Kovra::SDK::SdkZuvo;

class ChannelDevicePathTest : public Kovra::Testing::EngineTest {
protected:
    // The settings must name the channel SDK before the first SdkZuvo::current(), because that
    // call picks the implementation and later changes of the settings have no effect.
    ChannelDevicePathTest() {
        auto settings = std::make_shared<AppEntrySettings>();
        settings->SdkType = AppEntrySettings::ESdkType::WunoSdk;
        Kovra::AppSettings::Instance().SetAppEntrySettings(settings);
    }

    // Keeps the order of the log, so lines[0] is the oldest event. Only Info lines are searched.
    std::vector<std::string> TrackLines() const {
        std::vector<std::string> out;
        for (const auto& text : runtime_->Log().Texts(Engine::LogLevel::Info))
            if (text.starts_with("[track] ")) out.push_back(text);
        return out;
    }
};

TEST_F(ChannelDevicePathTest, InitialisationLoginPaymentAndTrackingRunThroughTheSimulatedSdk) {
    // No frame may run between this and InitSdk: the SDK reports by itself within three frames,
    // and a report sent before the bridge object exists is lost, as the second test shows.
    auto& simulated = Engine::SimulatedChannelSdk::Install(runtime());
    auto& sdk = SdkZuvo::current();
    ASSERT_NE(dynamic_cast<Kovra::SDK::SdkZuvo_Wuno*>(&sdk), nullptr);

    // As the start-up does: listen, then wait frame by frame.
    sdk.InitSdk();
    ASSERT_TRUE(RunUntil([&] { return sdk.SdkInitSuccess(); }, 10));
    // The report arrives on the third frame; the 10 above is only a limit.
    EXPECT_EQ(runtime().Clock().FrameCount(), 3);
    EXPECT_EQ(WunoSdkManager::Instance()->ChannelId(), "wuno_sim");
    sdk.InitIAP();
    sdk.InitAd();
    EXPECT_TRUE(sdk.IapInitSuccess() && sdk.AdInitSuccess());

    TrackingManager::Instance().InitLogBaseInfo();
    Kovra::SDK::SdkValueMap step;
    step.Set("step_id", std::string("8050"));
    TrackingManager::Instance().EventLog_Common("converstep", "8050", step);
    const auto lines = TrackLines();
    ASSERT_EQ(lines.size(), 1u) << DumpLog();
    // Compared by its start and one later fragment. The caller passed step_id, while m2, logname
    // and stepnumid are added on the way.
    EXPECT_TRUE(lines[0].starts_with(R"([track] {"event":"converstep","params":{"step_id":"8050","m2":"sim-m2",)"))
        << lines[0];
    EXPECT_NE(lines[0].find(R"("logname":"converstep","stepnumid":"8050")"), std::string::npos) << lines[0];

    bool loggedIn = false;
    sdk.SetCallbackLogin([&](bool ok) { loggedIn = ok; });
    sdk.Login();
    ASSERT_TRUE(RunUntil([&] { return loggedIn; }, 5));
    const auto account = sdk.GetSdkAccountInfo();
    EXPECT_EQ(account.device_token, simulated.LastToken());
    EXPECT_EQ(account.uid, "10001");
    // Goes through lines of every level, so a token inside a warning or an exception text would be
    // caught too.
    for (const auto& line : log().Lines())
        EXPECT_EQ(line.text.find(simulated.LastToken()), std::string::npos) << "the token is never logged";

    // Has no value until a report arrives, then true or false. A refused payment therefore ends
    // the wait at once and fails the next check instead of using up the frames.
    std::optional<bool> paid;
    sdk.SetCallbackPayEnd([&](bool ok, const std::optional<std::string>&) { paid = ok; });
    Kovra::SDK::SdkTextMap order;
    for (const char* key : {"product_id", "product_name", "serverId", "serverName", "player_id", "player_name",
                            "level", "sdk_order_id", "extension"})
        order.Set(key, std::string("v"));
    // Pay reads these four as integers and throws on a text such as the "v" above; level may be
    // "v" because it is passed on as text.
    for (const char* key : {"price", "diamond", "game_order_id", "charge_id"}) order.Set(key, std::string("6"));
    sdk.Pay(order);
    ASSERT_TRUE(RunUntil([&] { return paid.has_value(); }, 5));
    EXPECT_TRUE(*paid);
    EXPECT_EQ(log().Count(Engine::LogLevel::Warning), 0u) << DumpLog();
    EXPECT_EQ(log().Count(Engine::LogLevel::Exception), 0u) << DumpLog();
}

TEST_F(ChannelDevicePathTest, AnInitialisationReportBeforeTheBridgeExistsReachesNoOne) {
    Engine::SimulatedChannelSdk::Install(runtime());
    RunFrames(3);
    EXPECT_TRUE(log().Has(Engine::LogLevel::Warning, "message OnInitSuccess to missing object \"SDKManager\" dropped"));
    auto& sdk = SdkZuvo::current();
    sdk.InitSdk();
    // The flag stays false although the bridge's own IsInitSuccess starts true: the facade waits
    // for a report.
    RunFrames(10);
    EXPECT_FALSE(sdk.SdkInitSuccess()) << "nobody asks the SDK to repeat it";
}

}  // namespace
