/*
 * Tests the manager that completes analytics events and hands them to the scripted Java channel.
 * InitLogBaseInfo builds a base record from report parameters, device data, clock and zone.
 * EventLog_Common then refreshes parts of that record, merges it into the caller's map, runs the
 * registered hooks and sends the map as JSON. The record is shared by all events, so the order of
 * calls matters: building it again discards what was added since. Fake clock, zone and resolver
 * make every value predictable.
 */
#include "analytics/TrackingManager.h"

#include <gtest/gtest.h>

#include "core/AppSettings.h"
#include "engine/CivilTime.h"
#include "engine/HostResolver.h"
#include "engine/Json.h"
#include "support/ScriptedChannel.h"

namespace {

using Engine::LogLevel;
using Kovra::SDK::SdkValue;
using Kovra::SDK::SdkValueMap;

// "key=text", "key=#7" for an integer, "key" alone for a key without a value.
std::vector<std::string> Render(const SdkValueMap& map) {
    std::vector<std::string> out;
    // The map keeps insertion order, so comparing rendered lists checks the order of the keys as
    // well as their values.
    for (const auto& [key, value] : map) {
        if (const auto* text = std::get_if<std::string>(&value)) out.push_back(key + "=" + *text);
        else if (const auto* number = std::get_if<int32_t>(&value)) out.push_back(key + "=#" + std::to_string(*number));
        else if (std::holds_alternative<std::monostate>(value)) out.push_back(key);
        else out.push_back(key + "=<other>");
    }
    return out;
}

// The fields are read as UTC and the last one is milliseconds; a test's zone is applied later by
// the code under test.
int64_t At(int32_t y, int32_t mo, int32_t d, int32_t h, int32_t mi, int32_t s) {
    return Engine::UnixMillisFromCivil({y, mo, d, h, mi, s, 0});
}

class TrackingManagerTest : public Kovra::Testing::ScriptedChannelTest {
protected:
    // The parameters use other names than the record: "rh_uid" becomes "uid", "sdk_uid" becomes
    // "userid" and "channel" becomes "gamechannel". Tests change this map before a call to alter
    // what the next read returns.
    TrackingManagerTest() {
        reportParams = {{"m1", "M1"},       {"m2", "M2"},          {"app_version", "1.0.5"}, {"os_version", "13"},
                        {"channel", "gp"},  {"sdk_uid", "su"},     {"rh_uid", "ru"},         {"package_name", "pkg"},
                        {"appkey", "key"},  {"model", "Pixel"},    {"android_id", "aid"},    {"region", "SG"},
                        {"brand", "G"},     {"oaid", "OA"},        {"app_code", "77"}};
        auto resolver = std::make_unique<Engine::FakeResolver>();
        resolver->SetHostName("kovra-phone");
        resolver->SetAddresses("kovra-phone", {{6, "fe80::1"}, {4, "192.168.1.23"}, {4, "10.0.0.2"}});
        // The plain pointer is taken before the move because the runtime owns the resolver from
        // then on. It lets tests change the answers and is valid as long as the runtime keeps this
        // resolver.
        this->resolver = resolver.get();
        runtime().ReplaceResolver(std::move(resolver));
    }

    TrackingManager& tracking() { return TrackingManager::Instance(); }

    // The parameter text of the last "Track" call, as a JSON tree.
    Engine::Json LastTrack() const {
        const auto calls = TrackCalls();
        // With no call so far this gives an empty tree, not a failure on the missing last element.
        return calls.empty() ? Engine::Json() : Engine::ParseJson(calls.back().second);
    }

    Engine::FakeResolver* resolver = nullptr;
};

TEST_F(TrackingManagerTest, TheBaseRecordListsItsKeysInOrder) {
    // "uid" is filled while the record is built, but "userid" has no value until an event
    // refreshes it. Keys without a value still hold their place, so a value that arrives later
    // appears in the middle of the order and not at the end.
    tracking().InitLogBaseInfo();
    // 2026-03-14 01:59:26.535 UTC in a zone at UTC+8 without daylight saving.
    EXPECT_EQ(Render(tracking().LogBaseInfo()),
              (std::vector<std::string>{
                  "m2=M2", "appid=tavri", "version=1.0.5", "gamechannel=gp", "os_version=13", "package_name=pkg",
                  "region=SG", "language=English", "model=Pixel", "resolution=1080x2400",
                  "network=ReachableViaLocalAreaNetwork", "uid=ru", "userid",
                  "deviceid=" + runtime().App().deviceUniqueIdentifier, "roleid",
                  "msec=" + std::to_string(Kovra::Testing::kTestEpochMillis), "dtime=2026-03-14 09:59:26",
                  "timezone=#8", "logname", "stepnumid", "logsrc=client", "normversion=v1.0", "test=#0",
                  "ip=192.168.1.23", "Episode", "role_level", "stamina", "diamond", "gold", "hit_point", "attack",
                  "oaid=OA"}));
    EXPECT_EQ(CallsOf("getReportParams").size(), 1u) << "the system information is read once";
}

TEST_F(TrackingManagerTest, OnlyTheWunoSdkTypeCarriesOaidAndGmBuildsAreMarkedAsTests) {
    entrySettings().SdkType = AppEntrySettings::ESdkType::TivarnOversea;
    entrySettings().EnableGM = true;
    tracking().InitLogBaseInfo();
    const SdkValueMap& record = tracking().LogBaseInfo();
    EXPECT_FALSE(record.ContainsKey("oaid"));
    EXPECT_EQ(Render(record).back(), "attack");
    EXPECT_EQ(std::get<int32_t>(record.At("test")), 1);

    SdkValueMap event;
    // The report parameters do offer an "oaid" here, so its absence comes from the SDK type and
    // applies to the refresh for each event as well as to the build.
    tracking().EventLog_Common("e", "1", event);
    EXPECT_FALSE(event.ContainsKey("oaid")) << "nor does any event";
}

TEST_F(TrackingManagerTest, TheMergeAppendsValuedBaseKeysAfterTheCallersAndKeepsTheCallersValues) {
    // Without this parameter the record keeps the "oaid" key but no value for it.
    reportParams.erase("oaid");
    tracking().InitLogBaseInfo();
    SdkValueMap dic;
    dic.Set("step_id", std::string("8050"));
    // The record has its own "uid" with the value "ru", and a "diamond" key without a value. The
    // caller's entries win in both cases and stay at the front, so neither key appears again among
    // the merged ones.
    dic.Set("uid", std::string("mine"));
    dic.Set("diamond", int32_t{5});
    tracking().EventLog_Common("converstep", "8050", dic);

    // Changed in place: the caller sees what was sent.
    const std::vector<std::string> merged = {
        "step_id=8050", "uid=mine", "diamond=#5", "m2=M2", "appid=tavri", "version=1.0.5", "gamechannel=gp",
        "os_version=13", "package_name=pkg", "region=SG", "language=English", "model=Pixel", "resolution=1080x2400",
        "network=ReachableViaLocalAreaNetwork", "userid=su", "deviceid=" + runtime().App().deviceUniqueIdentifier,
        "msec=" + std::to_string(Kovra::Testing::kTestEpochMillis), "dtime=2026-03-14 09:59:26", "timezone=#8",
        "logname=converstep", "stepnumid=8050", "logsrc=client", "normversion=v1.0", "test=#0", "ip=192.168.1.23",
        "mtime=2026-03-14 09:59:26"};
    EXPECT_EQ(Render(dic), merged);
    ASSERT_EQ(TrackCalls().size(), 1u);
    EXPECT_EQ(TrackCalls()[0].first, "converstep");
    // The text sent is the JSON form of the map as it stands after the call, so checking the map
    // also checks what was sent.
    EXPECT_EQ(TrackCalls()[0].second, Engine::WriteJson(Kovra::SDK::ToJson(dic)));
    // "mtime" joined the record's end; "oaid" has no value and stays out.
    EXPECT_EQ(Render(tracking().LogBaseInfo()).back(), "mtime=2026-03-14 09:59:26");
}

TEST_F(TrackingManagerTest, MtimeFollowsOaidWhenOaidHasAValue) {
    tracking().InitLogBaseInfo();
    SdkValueMap dic;
    tracking().EventLog_Common("timer", "", dic);
    const auto rendered = Render(dic);
    // The iterators below step back three places from the end, so a shorter list has to stop the
    // test here.
    ASSERT_GE(rendered.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(rendered.end() - 3, rendered.end()),
              (std::vector<std::string>{"ip=192.168.1.23", "oaid=OA", "mtime=2026-03-14 09:59:26"}));
    // A key without a value is left out, while an empty text counts as a value and is sent;
    // "stepnumid" shows the second case.
    EXPECT_FALSE(dic.ContainsKey("roleid"));
    EXPECT_EQ(std::get<std::string>(dic.At("stepnumid")), "");
}

TEST_F(TrackingManagerTest, EveryEventRefreshesTimeNamesAndPlayerIdsButNotTheZone) {
    // UTC+1 in winter, UTC+2 from 1 March to 1 November.
    runtime().ReplaceTimeZone(std::make_unique<Engine::FixedRulesZone>("Europe/Berlin", 60, Engine::DstRule{}));
    const int64_t winter = At(2024, 1, 15, 8, 0, 0);
    const int64_t summer = At(2023, 7, 1, 7, 5, 3);
    // The clock has to be set before the record is built, since the zone's hours are taken then
    // and stay for later events.
    wall().Set(winter);
    tracking().InitLogBaseInfo();
    EXPECT_EQ(std::get<std::string>(tracking().LogBaseInfo().At("msec")), std::to_string(winter));
    EXPECT_EQ(std::get<std::string>(tracking().LogBaseInfo().At("dtime")), "2024-01-15 09:00:00");

    wall().Set(summer);
    reportParams["rh_uid"] = "ru2";
    // This stands for a parameter that is listed but has no value.
    reportParams["sdk_uid"] = std::nullopt;
    SdkValueMap dic;
    tracking().EventLog_Common("app_launch", "1010", dic);
    EXPECT_EQ(std::get<std::string>(dic.At("msec")), std::to_string(summer + 3600000))
        << "off by the daylight-saving difference";
    // 07:05:03 UTC plus the two summer hours gives 09:05:03, while "timezone" below still holds
    // the 1 taken in winter.
    EXPECT_EQ(std::get<std::string>(dic.At("dtime")), "2023-07-01 09:05:03");
    EXPECT_EQ(std::get<std::string>(dic.At("mtime")), "2023-07-01 09:05:03");
    EXPECT_EQ(std::get<std::string>(dic.At("uid")), "ru2");
    EXPECT_FALSE(dic.ContainsKey("userid")) << "refreshed to none";
    EXPECT_EQ(std::get<int32_t>(dic.At("timezone")), 1);
    EXPECT_EQ(std::get<std::string>(dic.At("logname")), "app_launch");
    EXPECT_EQ(std::get<std::string>(dic.At("stepnumid")), "1010");

    // A new map is needed for each event: the merge keeps what the caller's map already holds, so
    // using the first one again would send its old name and step.
    SdkValueMap second;
    tracking().EventLog_Common("converstep", "8060", second);
    EXPECT_EQ(std::get<std::string>(second.At("logname")), "converstep");
    EXPECT_EQ(std::get<std::string>(second.At("stepnumid")), "8060");
    // One read for the build and one for each of the two events makes three.
    EXPECT_EQ(CallsOf("getReportParams").size(), 3u) << "once for the record, once per event";
}

TEST_F(TrackingManagerTest, AWorldIdSurvivesOnlyWhenSetAfterTheRecordIsBuilt) {
    // Building the record starts from nothing, so an id stored before it is lost.
    tracking().SetWorldId(12);
    tracking().InitLogBaseInfo();
    SdkValueMap first;
    tracking().EventLog_Common("e", "1", first);
    EXPECT_FALSE(first.ContainsKey("serverid"));

    // The same id set after the build becomes part of the record, and later events carry it until
    // the next build.
    tracking().SetWorldId(12);
    SdkValueMap second;
    tracking().EventLog_Common("e", "2", second);
    EXPECT_EQ(std::get<std::string>(second.At("serverid")), "12");
    tracking().InitLogBaseInfo();
    EXPECT_FALSE(tracking().LogBaseInfo().ContainsKey("serverid"));
    // "mtime" was added by the events above and goes the same way as the world id when the record
    // is rebuilt.
    EXPECT_FALSE(tracking().LogBaseInfo().ContainsKey("mtime"));
}

TEST_F(TrackingManagerTest, BeforeTheRecordIsBuiltEventsCarryOnlyThePerEventKeys) {
    // The id can be stored in a record that was never built, where it becomes the first key.
    tracking().SetWorldId(3);
    SdkValueMap dic;
    tracking().EventLog_Common("e", "7", dic);
    // In an empty record each refreshed key is appended, so this list shows the order in which an
    // event writes them. In a built record all but "mtime" already have their place.
    EXPECT_EQ(Render(dic), (std::vector<std::string>{"serverid=3", "logname=e", "stepnumid=7",
                                                      "msec=" + std::to_string(Kovra::Testing::kTestEpochMillis),
                                                      "dtime=2026-03-14 09:59:26", "mtime=2026-03-14 09:59:26",
                                                      "uid=ru", "userid=su", "oaid=OA"}));
}

TEST_F(TrackingManagerTest, HookHandlersRunInOrderAndMayReplaceTheMap) {
    tracking().InitLogBaseInfo();
    struct Handlers {
        std::vector<std::string> order;
        void AddRole(SdkValueMap& d) {
            order.push_back("role");
            d.Set("roleid", std::string("r1"));
        }
        void Replace(SdkValueMap& d) {
            order.push_back("replace");
            SdkValueMap other;
            // The text records whether the first handler's key was visible, which proves that both
            // handlers work on the same map one after the other.
            other.Set("only", std::string(d.ContainsKey("roleid") ? "saw role" : "no role"));
            // Assigning through the reference replaces the whole map, including the merged base
            // keys. As nothing else is sent, the hooks must run after the merge and before the
            // send.
            d = std::move(other);
        }
    } handlers;
    tracking().AddCombineTrackWithLoginFinish({&handlers, &Handlers::AddRole});
    tracking().AddCombineTrackWithLoginFinish({&handlers, &Handlers::Replace});
    SdkValueMap dic;
    tracking().EventLog_Common("e", "1", dic);
    EXPECT_EQ(handlers.order, (std::vector<std::string>{"role", "replace"}));
    EXPECT_EQ(TrackCalls().back().second, R"({"only":"saw role"})");

    // The handler is found by comparing object and method, so an equal pair built on the spot is
    // enough to remove it.
    tracking().RemoveCombineTrackWithLoginFinish({&handlers, &Handlers::Replace});
    SdkValueMap again;
    tracking().EventLog_Common("e", "2", again);
    EXPECT_EQ(LastTrack()["roleid"], "r1");
    EXPECT_EQ(std::get<std::string>(again.At("roleid")), "r1");
}

TEST_F(TrackingManagerTest, AFailingHandlerStopsTheEventAndReachesTheCaller) {
    // A lambda cannot be compared, so it is registered under a key, here the test object.
    tracking().AddCombineTrackWithLoginFinish(TrackingManager::CombineTrackWithLoginFinish::Keyed(
        this, [](SdkValueMap&) { throw std::runtime_error("handler failed"); }));
    SdkValueMap dic;
    // The manager does not catch what a handler throws. The exception leaves before the send, so
    // the event is lost and the caller has to deal with it.
    EXPECT_THROW(tracking().EventLog_Common("e", "1", dic), std::runtime_error);
    EXPECT_TRUE(TrackCalls().empty());
}

TEST_F(TrackingManagerTest, WithoutReportParametersTheNeededKeysAreEmptyTexts) {
    reportParamsAvailable = false;
    EXPECT_NO_THROW(tracking().InitLogBaseInfo());
    const SdkValueMap& record = tracking().LogBaseInfo();
    // These keys get an empty text, which counts as a value, so events still carry them. "uid" is
    // treated differently: it has no value and is left out.
    for (const char* key : {"m2", "version", "gamechannel", "os_version", "package_name", "region", "model"})
        EXPECT_EQ(std::get<std::string>(record.At(key)), "") << key;
    EXPECT_EQ(std::get<std::string>(record.At("appid")), "tavri");
    EXPECT_FALSE(Kovra::SDK::HasValue(record.At("uid")));
    SdkValueMap dic;
    EXPECT_NO_THROW(tracking().EventLog_Common("e", "1", dic));
    EXPECT_EQ(TrackCalls().size(), 1u);
}

TEST_F(TrackingManagerTest, TheAddressIsTheFirstIPv4OneAndAFailedLookupGivesZerosSilently) {
    struct Case {
        const char* name;
        std::vector<Engine::IpAddress> addresses;
        bool throws;
        const char* expected;
    };
    // The last case does have a usable IPv4 address, so its zeros come from the exception and not
    // from an empty list.
    for (const Case& c : std::vector<Case>{
             {"v6 first", {{6, "::1"}, {4, "10.1.2.3"}}, false, "10.1.2.3"},
             {"only v6", {{6, "::1"}}, false, "0.0.0.0"},
             {"unknown name", {}, false, "0.0.0.0"},
             {"lookup throws", {{4, "10.1.2.3"}}, true, "0.0.0.0"},
         }) {
        resolver->SetAddresses("kovra-phone", c.addresses);
        resolver->SetResolveFailure(c.throws ? std::optional<std::string>("no resolver") : std::nullopt);
        log().Clear();
        // The address is looked up while the record is built, so each case has to build it again.
        tracking().InitLogBaseInfo();
        EXPECT_EQ(std::get<std::string>(tracking().LogBaseInfo().At("ip")), c.expected) << c.name;
        EXPECT_EQ(log().Count(LogLevel::Error) + log().Count(LogLevel::Warning), 0u) << c.name;
    }
    // The lookup failure is cleared first, so that the failing host name is the sole cause of the
    // zeros that follow.
    resolver->SetResolveFailure(std::nullopt);
    resolver->SetHostNameFailure("no host name");
    tracking().InitLogBaseInfo();
    EXPECT_EQ(std::get<std::string>(tracking().LogBaseInfo().At("ip")), "0.0.0.0");
}

TEST_F(TrackingManagerTest, TheZoneIsTruncatedToWholeHoursAndAnUnreadableOneGivesEight) {
    struct Case {
        const char* serialized;
        int32_t expected;
        bool fails;
    };
    auto zone = std::make_unique<Engine::FixedRulesZone>("Asia/Kolkata", 330);
    zone->SetDisplayName("(UTC+05:30) India");
    // The reference is taken before the zone is moved into the runtime, so the loop can still
    // change its serialized text.
    Engine::FixedRulesZone& z = *zone;
    runtime().ReplaceTimeZone(std::move(zone));
    // The result comes from the second field, in minutes, divided by 60 and cut toward zero: 330
    // gives 5, -210 gives -3 and -59 gives 0. The zone's own offset of 330 plays no part. A
    // missing or empty field, letters, a leading plus sign or space, and a number too large for 32
    // bits all give 8.
    for (const Case& c : std::vector<Case>{{"Asia/Kolkata;330;India;IST;IST;", 5, false},
                                           {"America/St_Johns;-210;NL;", -3, false},
                                           {"Asia/Shanghai;480", 8, false},
                                           {"x;-59", 0, false},
                                           {"garbage", 8, true},
                                           {"x;abc;", 8, true},
                                           {"x;+60;", 8, true},
                                           {"x; 60;", 8, true},
                                           {"x;99999999999;", 8, true},
                                           {"x;;", 8, true}}) {
        z.SetSerialized(c.serialized);
        log().Clear();
        EXPECT_EQ(TrackingManager::GetTimeZone(), c.expected) << c.serialized;
        // The text is logged before it is parsed, so this line is there for unreadable zones too.
        EXPECT_EQ(log().Texts(LogLevel::Info),
                  std::vector<std::string>{std::string("GetTimeZone:strTimeZone is ") + c.serialized});
        const auto errors = log().Texts(LogLevel::Error);
        if (!c.fails) {
            EXPECT_TRUE(errors.empty()) << c.serialized;
            continue;
        }
        // Both entries are indexed below, so a wrong count has to end the test first.
        ASSERT_EQ(errors.size(), 2u) << c.serialized;
        EXPECT_EQ(errors[0], "GetTimeZone: get time zone error,timezon info is (UTC+05:30) India");
        EXPECT_TRUE(errors[1].starts_with("ex is ")) << errors[1];
    }
}

TEST_F(TrackingManagerTest, DateTimesArePaddedAndBuddhistYearsBroughtBack) {
    runtime().ReplaceTimeZone(std::make_unique<Engine::FixedRulesZone>("UTC", 0));
    struct Case {
        int64_t utc;
        const char* expected;
    };
    // Years from 2567 on are taken as Buddhist and lowered by 543, so 2567 becomes 2024, while
    // 2566 is left as it is. Year 999 shows the padding to four digits.
    for (const Case& c : std::vector<Case>{{At(2023, 7, 1, 9, 5, 3), "2023-07-01 09:05:03"},
                                           {At(2567, 2, 3, 23, 59, 59), "2024-02-03 23:59:59"},
                                           {At(2566, 12, 31, 0, 0, 0), "2566-12-31 00:00:00"},
                                           {At(999, 1, 2, 3, 4, 5), "0999-01-02 03:04:05"}}) {
        wall().Set(c.utc);
        SdkValueMap dic;
        // The record is not built here; an event writes its date and time either way.
        tracking().EventLog_Common("e", "", dic);
        EXPECT_EQ(std::get<std::string>(dic.At("dtime")), c.expected);
    }
}

TEST_F(TrackingManagerTest, SpecialEventsAreBareAndReleaseEmptiesTheRecord) {
    tracking().InitLogBaseInfo();
    // The record is filled at this point, yet none of it is sent: a special event goes out with an
    // empty parameter text.
    tracking().EventLog_Special("tutorial_skip");
    EXPECT_EQ(TrackCalls().back(), (std::pair<std::string, std::string>{"tutorial_skip", ""}));
    TrackingManager::DestoryInstance();
    // The instance is asked for again after the release, and the new request finds no keys left
    // from the old record.
    EXPECT_EQ(TrackingManager::Instance().LogBaseInfo().Count(), 0u);
}

class TrackingManagerDisabledTest : public TrackingManagerTest {
protected:
    // Running in the editor switches the manager off. The flag is set in the constructor, before
    // any test asks for the manager.
    TrackingManagerDisabledTest() { runtime().App().isEditor = true; }
};

TEST_F(TrackingManagerDisabledTest, NothingIsBuiltOrSentAndOnlyTheWorldIdIsStored) {
    tracking().InitLogBaseInfo();
    EXPECT_EQ(tracking().LogBaseInfo().Count(), 0u);
    SdkValueMap dic;
    dic.Set("step_id", std::string("8050"));
    tracking().EventLog_Common("converstep", "8050", dic);
    tracking().EventLog_Special("special");
    EXPECT_EQ(Render(dic), std::vector<std::string>{"step_id=8050"});
    // No call at all means that the report parameters were not even read.
    EXPECT_TRUE(java().Calls().empty());
    EXPECT_TRUE(log().Lines().empty()) << DumpLog();

    // Storing the world id does not depend on the manager being enabled. The number is kept as
    // text, which is why it is rendered without the number sign.
    tracking().SetWorldId(12);
    EXPECT_EQ(Render(tracking().LogBaseInfo()), std::vector<std::string>{"serverid=12"});
}

TEST_F(TrackingManagerTest, NoneTypeDisablesTheManagerOnADeviceToo) {
    // The editor flag is not set in this fixture, so the SDK type alone must be enough to disable
    // both the build and the event.
    entrySettings().SdkType = AppEntrySettings::ESdkType::None;
    tracking().InitLogBaseInfo();
    SdkValueMap dic;
    tracking().EventLog_Common("e", "1", dic);
    EXPECT_EQ(dic.Count(), 0u);
    EXPECT_TRUE(java().Calls().empty());
}

}  // namespace
