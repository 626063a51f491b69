/*
 * Drives the play-time counter frame by frame with chosen frame lengths and checks what it sends
 * and stores. Each test puts the component on a new object, runs frames, and then reads the
 * "timer" events back from the scripted channel and the counter's two preference texts. Those
 * preferences carry the count from one component to the next, so a test that needs a starting
 * value writes it before the component is made.
 */
#include "analytics/AnalyticsTimeEvent.h"

#include <gtest/gtest.h>

#include "analytics/TrackingManager.h"
#include "engine/Json.h"
#include "engine/SceneObject.h"
#include "support/ScriptedChannel.h"

namespace {

using AnalyticsSessionTime::AnalyticsTimeEvent;
using Engine::LogLevel;

class AnalyticsTimeEventTest : public Kovra::Testing::ScriptedChannelTest {
protected:
    // Adding the component does not start it. Start work happens in the first frame after this
    // call, so stored values written before that frame are the ones it reads.
    Engine::Ref<AnalyticsTimeEvent> Make() {
        auto object = Engine::SceneObject::Create("AnalyticsTimeEvent");
        return object->Add<AnalyticsTimeEvent>();
    }

    // The "time" texts of the "timer" events sent so far.
    std::vector<std::string> TimerTimes() const {
        std::vector<std::string> out;
        // Other events may share the channel, so calls under any other name are passed over.
        for (const auto& [event, params] : TrackCalls())
            if (event == "timer") out.push_back(Engine::ParseJson(params)["time"].get<std::string>());
        return out;
    }

    // The fallback text tells a key that was never written from one stored as "0" or as an empty
    // text.
    std::string Stored(const char* key) { return prefs().GetString(key, "<none>"); }
};

TEST_F(AnalyticsTimeEventTest, AFirstRunSendsTimeOneAsTextAfterOneFocusedMinute) {
    Make();
    RunFrames(59, 1.0);
    EXPECT_TRUE(TimerTimes().empty());
    // The start frame counts too, so 59 frames give 59 seconds and this one reaches 60.
    Tick(1.0);
    EXPECT_EQ(TimerTimes(), std::vector<std::string>{"1"});
    const auto params = Engine::ParseJson(TrackCalls().back().second);
    EXPECT_TRUE(params["time"].is_string()) << "a decimal text, not a number";
    EXPECT_EQ(params["stepnumid"], "");
    EXPECT_EQ(Stored("SessionTimeMinutes"), "1");
    EXPECT_EQ(Stored("SessionTimeSeconds"), "0");
    // One save after sixty frames shows that preferences are saved when a minute is full, not in
    // every frame.
    EXPECT_EQ(prefs().SaveCount(), 1);
}

TEST_F(AnalyticsTimeEventTest, TimeWithoutTheFocusIsNotCounted) {
    Make();
    Tick(1.0);
    runtime().SetFocus(false);
    RunFrames(120, 1.0);
    EXPECT_TRUE(TimerTimes().empty());
    runtime().SetFocus(true);
    // The focused second from before the pause is kept: 1 + 59 = 60, and the 120 unfocused seconds
    // add nothing.
    RunFrames(59, 1.0);
    EXPECT_EQ(TimerTimes(), std::vector<std::string>{"1"});
}

TEST_F(AnalyticsTimeEventTest, CountsRealTimeAtMostOneMinuteAFrame) {
    // With a time scale of 0 scaled time stands still, so any progress below must come from
    // unscaled time.
    runtime().Clock().SetTimeScale(0);
    Make();
    // A full minute takes 60 off the seconds once per frame: 130 - 60 leaves 70, although another
    // minute is already due.
    Tick(130.0);
    EXPECT_EQ(TimerTimes(), std::vector<std::string>{"1"});
    EXPECT_EQ(Stored("SessionTimeSeconds"), "70");
    // The next frame collects that second minute: 70 + 0.5 - 60 = 10.5. The frame after it reaches
    // 11 and sends nothing.
    Tick(0.5);
    EXPECT_EQ(TimerTimes(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Stored("SessionTimeSeconds"), "10.5");
    Tick(0.5);
    EXPECT_EQ(TimerTimes().size(), 2u);
}

TEST_F(AnalyticsTimeEventTest, TheCountCarriesOverRunsAndIsNeverReset) {
    // Stored with a decimal point by an earlier run.
    prefs().SetString("SessionTimeSeconds", "12.5");
    prefs().SetString("SessionTimeMinutes", "41");
    auto first = Make();
    RunFrames(30, 1.0);  // the start frame counts its own second too: 12.5 + 30
    // No minute is completed in these 30 frames, so the stored 42.5 can come only from the save on
    // destruction.
    runtime().DestroyNow(first->GetSceneObject());
    EXPECT_EQ(Stored("SessionTimeSeconds"), "42.5") << "saved when destroyed";

    Make();
    // The second component goes on from 42.5: 17 seconds make 59.5, and the half second below
    // completes the minute, which is sent as 41 + 1 = 42.
    RunFrames(17, 1.0);
    EXPECT_TRUE(TimerTimes().empty());
    Tick(0.5);
    EXPECT_EQ(TimerTimes(), std::vector<std::string>{"42"});
    EXPECT_EQ(Stored("SessionTimeSeconds"), "0");
}

TEST_F(AnalyticsTimeEventTest, QuittingSavesTheSecondsTowardTheNextMinute) {
    Make();
    RunFrames(20, 1.0);
    runtime().RequestQuit();
    // The frame that carries out the quit still counts its own second, hence 20 + 1 = 21. The
    // snapshot holds what was there at the last save, so a value set but not saved would not pass.
    Tick(1.0);
    EXPECT_EQ(prefs().SnapshotAtLastSave().at("SessionTimeSeconds"), Engine::PrefsStore::PrefValue(std::string("21")));
}

TEST_F(AnalyticsTimeEventTest, KeepsItsObjectAcrossSceneLoadsOnceStarted) {
    auto timer = Make();
    EXPECT_FALSE(timer->GetSceneObject()->KeptAcrossLoads());
    Tick();
    EXPECT_TRUE(timer->GetSceneObject()->KeptAcrossLoads());
}

TEST_F(AnalyticsTimeEventTest, ThePlaytimeLineIsWrittenOnlyInDevelopmentBuildsAndTheEditor) {
    struct Case {
        bool development;
        bool editor;
        bool logged;
    };
    // The preferences persist between cases, so the minutes add up: the three cases send 1, 2 and
    // 3, and the last one is the number checked after the loop.
    for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
        runtime().App().isDevelopmentBuild = c.development;
        runtime().App().isEditor = c.editor;
        log().Clear();
        auto timer = Make();
        RunFrames(61, 1.0);
        EXPECT_EQ(log().Contains("Send playtime event. Elapsed minutes: "), c.logged) << DumpLog();
        runtime().DestroyNow(timer->GetSceneObject());
    }
    EXPECT_TRUE(log().Has(LogLevel::Info, "Send playtime event. Elapsed minutes: 3"));
}

TEST_F(AnalyticsTimeEventTest, WithTheSdkDisabledItCountsAndStoresButSendsNothing) {
    entrySettings().SdkType = AppEntrySettings::ESdkType::None;
    Make();
    RunFrames(120, 1.0);
    // The count does not depend on a successful send; both minutes are stored although no event
    // left.
    EXPECT_TRUE(TrackCalls().empty());
    EXPECT_EQ(Stored("SessionTimeMinutes"), "2");
}

TEST_F(AnalyticsTimeEventTest, AFailedSendIsLoggedAndCountingGoesOn) {
    // The hook throws on each event and the tracking manager lets that through, so the component
    // itself has to catch it. Two minutes give two logged exceptions, and the stored minutes still
    // advance.
    TrackingManager::Instance().AddCombineTrackWithLoginFinish(
        TrackingManager::CombineTrackWithLoginFinish::Keyed(this, [](Kovra::SDK::SdkValueMap&) {
            throw std::runtime_error("hook broke");
        }));
    Make();
    RunFrames(120, 1.0);
    EXPECT_EQ(log().Count(LogLevel::Exception), 2u) << DumpLog();
    EXPECT_TRUE(log().Contains("hook broke"));
    EXPECT_EQ(Stored("SessionTimeMinutes"), "2");
}

TEST_F(AnalyticsTimeEventTest, UnreadableStoredValuesCountFromZero) {
    // Seconds are stored with a decimal point, so the comma form is not a readable number, and
    // neither is the word below. The first event after a minute is therefore 0 + 1.
    prefs().SetString("SessionTimeSeconds", "12,5");
    prefs().SetString("SessionTimeMinutes", "many");
    Make();
    RunFrames(60, 1.0);
    EXPECT_EQ(TimerTimes(), std::vector<std::string>{"1"});
}

}  // namespace
