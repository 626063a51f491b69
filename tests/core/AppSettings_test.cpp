/*
 * Checks how the application's flags are worked out from three sources: whether it runs in the
 * editor, the entry settings asset, and the server's first answer. The AppSettings tests put these
 * objects into the shared instance with setters and read the flags back, so the order of the
 * setter calls is part of each case. The remaining tests cover how the server answer and the entry
 * settings are read from JSON, and what stays at its default when keys are absent.
 */
#include "core/AppSettings.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace {

using ESdkType = AppEntrySettings::ESdkType;
using Kovra::AppSettings;

class AppSettingsTest : public Kovra::Testing::EngineTest {
protected:
    // A new object on each call, so replacing the settings also replaces every flag in them. Flags
    // not passed are false.
    std::shared_ptr<AppEntrySettings> Settings(ESdkType type, bool gm = false, bool charge = false) {
        auto s = std::make_shared<AppEntrySettings>();
        s->SdkType = type;
        s->EnableGM = gm;
        s->SimulationCharge = charge;
        return s;
    }
    // Only the white list value is filled in, the rest of the answer keeps its defaults.
    static std::shared_ptr<Kovra::ServerSettings> Server(int32_t isWhite) {
        Kovra::S2CFirstReq answer;
        answer.is_White = isWhite;
        return std::make_shared<Kovra::ServerSettings>(answer);
    }
};

TEST_F(AppSettingsTest, EnableSdkIsFalseInTheEditorAndFollowsTheSdkTypeOnADevice) {
    struct Case {
        bool editor;
        ESdkType type;
        bool expected;
    };
    // Every SDK type is tried both in the editor and on a device. Being in the editor wins over
    // the type, and on a device only None gives false.
    const Case cases[] = {
        {true, ESdkType::None, false},          {true, ESdkType::TivarnOversea, false},
        {true, ESdkType::WunoSdk, false},       {false, ESdkType::None, false},
        {false, ESdkType::TivarnOversea, true}, {false, ESdkType::WunoSdk, true},
    };
    for (const auto& c : cases) {
        runtime().App().isEditor = c.editor;
        AppSettings::Instance().SetAppEntrySettings(Settings(c.type));
        EXPECT_EQ(AppSettings::Instance().EnableSdk(), c.expected)
            << "editor=" << c.editor << " type=" << static_cast<int>(c.type);
    }
}

// Needs an instance on which no setter has run, so settings from an earlier test must not remain.
// The flags have to treat a missing object as false and not fail on it.
TEST_F(AppSettingsTest, FlagsReadingAbsentObjectsAreFalse) {
    auto& settings = AppSettings::Instance();
    EXPECT_FALSE(settings.EnableSdk());
    EXPECT_FALSE(settings.EnableGM());
    EXPECT_FALSE(settings.SimulationCharge());
    runtime().App().isEditor = true;
    EXPECT_TRUE(settings.SimulationCharge()) << "the editor branch reads nothing";
}

TEST_F(AppSettingsTest, EnableGMPrefersTheAssetFlagThenTheWhiteList) {
    auto& settings = AppSettings::Instance();
    settings.SetAppEntrySettings(Settings(ESdkType::None, /*gm=*/true));
    EXPECT_TRUE(settings.EnableGM()) << "no server settings needed";
    // A white list value of 0 must not take away what the asset flag grants: either source is
    // enough.
    settings.SetServerSettings(Server(0));
    EXPECT_TRUE(settings.EnableGM());
    // Now the asset flag is off and the server still says 0, so both sources are false. The next
    // step changes only the server side, which proves that the white list alone can enable it.
    settings.SetAppEntrySettings(Settings(ESdkType::None, false));
    EXPECT_FALSE(settings.EnableGM());
    settings.SetServerSettings(Server(1));
    EXPECT_TRUE(settings.EnableGM());
}

TEST_F(AppSettingsTest, SimulationChargeInTheEditorIgnoresTheSetter) {
    auto& settings = AppSettings::Instance();
    settings.SetAppEntrySettings(Settings(ESdkType::None, false, false));
    runtime().App().isEditor = true;
    // In the editor the flag is true whatever is set. After leaving the editor the value comes
    // from the setter and the asset, both false at that point.
    settings.SetSimulationCharge(false);
    EXPECT_TRUE(settings.SimulationCharge());
    runtime().App().isEditor = false;
    EXPECT_FALSE(settings.SimulationCharge());
    settings.SetSimulationCharge(true);
    EXPECT_TRUE(settings.SimulationCharge());
    // Cleared before the new settings arrive, so the true below can only come from the asset's own
    // charge flag.
    settings.SetSimulationCharge(false);
    settings.SetAppEntrySettings(Settings(ESdkType::None, false, true));
    EXPECT_TRUE(settings.SimulationCharge());
}

TEST(ServerSettingsTest, AnswerMapsToTheServerSettings) {
    struct Case {
        int32_t isWhite;
        bool expected;
    };
    // Only exactly 1 counts as white. The value 2 shows that the test is not simply for non-zero.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}}) {
        Kovra::S2CFirstReq answer;
        answer.is_White = c.isWhite;
        answer.cdn_url = "a";
        answer.server_url = "login";
        answer.gm_url = "gm";
        Kovra::ServerSettings server(answer);
        EXPECT_EQ(server.IsWhite(), c.expected) << c.isWhite;
        EXPECT_EQ(server.DefaultResourceServer(), "a");
        // The answer carries a single resource address, so the default and the fallback server are
        // the same.
        EXPECT_EQ(server.FallbackResourceServer(), "a");
        EXPECT_EQ(server.LoginServer(), "login");
        EXPECT_EQ(server.GMUrl(), "gm");
    }
}

TEST(S2CFirstReqTest, MissingKeysAndOtherKindsLeaveDefaults) {
    // A value of the wrong kind is skipped like a missing key, without failing the whole parse:
    // is_White is the text "1" here and stays 0. Unknown keys are ignored.
    auto answer = Kovra::S2CFirstReq::Parse(
        R"({"code": 3, "error_msg": "bad", "is_White": "1", "cdn_url": "http://c", "extra": 1})");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->code, 3);
    EXPECT_EQ(answer->error_msg, "bad");
    EXPECT_EQ(answer->is_White, 0) << "a text is not an integer";
    EXPECT_EQ(answer->cdn_url, "http://c");
    // Missing texts stay absent and do not become empty strings, so callers can tell the two
    // apart.
    EXPECT_FALSE(answer->server_url);
    EXPECT_FALSE(answer->package_url);
    // Valid JSON that is not an object gives no answer at all, just like text that cannot be
    // parsed.
    EXPECT_FALSE(Kovra::S2CFirstReq::Parse("[1]"));
    EXPECT_FALSE(Kovra::S2CFirstReq::Parse("not json"));
    EXPECT_FALSE(Kovra::S2CFirstReq::Parse(""));
}

class AppEntrySettingsTest : public Kovra::Testing::EngineTest {};

TEST_F(AppEntrySettingsTest, LoadsFromBuiltinJsonWithDefaultsForMissingKeys) {
    auto settings = AppEntrySettings::FromJson(Engine::ParseJson(R"({
        "_versionServerDefines": [{"Name": "dev", "Url": "http://dev.example/v"},
                                  {"Name": "live", "Url": "http://live.example/v"}],
        "_serverClusterNameDefines": [{"Desc": "Dev", "ClusterName": "DevCluster"}],
        "VersionServerUrl": "http://dev.example/v", "SdkType": 2, "EnableGM": true})"));
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->SdkType, ESdkType::WunoSdk);
    EXPECT_TRUE(settings->EnableGM);
    // Channel and Uid are not in the JSON, so these are the defaults of the type. The cluster name
    // has no default and stays absent.
    EXPECT_EQ(settings->Channel, "TivarnOversea");
    EXPECT_EQ(settings->Uid, "xxx01");
    EXPECT_FALSE(settings->ServerClusterName);
    EXPECT_EQ(settings->FindVersionServerUrl(""), "http://dev.example/v");
    EXPECT_EQ(settings->FindVersionServerUrl("live"), "http://live.example/v");
    // An unknown name gives nothing and does not fall back to the current address.
    EXPECT_FALSE(settings->FindVersionServerUrl("staging"));
    ASSERT_EQ(settings->ServerClusterNameDefines().size(), 1u);
    EXPECT_EQ(settings->ServerClusterNameDefines()[0].ClusterName, "DevCluster");
}

TEST_F(AppEntrySettingsTest, NamedEntriesSelectAndReportTheirState) {
    auto settings = AppEntrySettings::FromJson(Engine::ParseJson(
        R"({"_versionServerDefines": [{"Name": "a", "Url": "u1"}, {"Name": "b", "Url": "u2"}],
            "_serverClusterNameDefines": [{"Desc": "d", "ClusterName": "c1"}]})"));
    auto servers = settings->VersionServerDefines();
    // `servers` is a copy of the list, and its entries act on the settings only through Root. It
    // must be set before Select or Enabled, and the settings must outlive the entries.
    for (auto& s : servers) s.Root = settings.get();
    // Select writes the entry's Url into the settings, and Enabled reads the state back from
    // there. Choosing "u2" therefore leaves the first entry disabled without changing it.
    servers[1].Select();
    EXPECT_EQ(settings->VersionServerUrl, "u2");
    EXPECT_FALSE(servers[0].Enabled());
    EXPECT_TRUE(servers[1].Enabled());
    auto clusters = settings->ServerClusterNameDefines();
    clusters[0].Root = settings.get();
    // No cluster name is set yet, so the only entry is not enabled until it is selected.
    EXPECT_FALSE(clusters[0].Enabled());
    clusters[0].Select();
    EXPECT_EQ(settings->ServerClusterName, "c1");
    EXPECT_TRUE(clusters[0].Enabled());
}

TEST_F(AppEntrySettingsTest, ForApkAndForEditorReadTheirOwnBuiltinAsset) {
    EXPECT_FALSE(AppEntrySettings::ForApk());
    auto apk = std::make_shared<AppEntrySettings>();
    apk->Channel = "apk";
    runtime().Builtin().Add("AppEntrySettings", apk);
    // The same object comes back, not a copy, so changes to it are seen by later readers.
    EXPECT_EQ(AppEntrySettings::ForApk(), apk);
    // Still absent after the asset for the APK was added, so the two lookups do not stand in for
    // each other.
    EXPECT_FALSE(AppEntrySettings::ForEditor());
}

}  // namespace
