/*
 * Checks that the analytics helper does nothing by itself and follows values through the adapter
 * into the API component. The adapter makes an object of its own, yet its setters write to a
 * second component of the same type on the shared singleton host, and the client start form is
 * built from that second one. Object names, preferences, the log and the count of running routines
 * serve as evidence of side effects.
 */
#include <gtest/gtest.h>

#include "analytics/AnalyticsSDKHelper.h"
#include "analytics/KovraAnalyticsAPI.h"
#include "analytics/KovraAnalyticsAdapter.h"
#include "engine/Assets.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "support/EngineTest.h"

namespace {

using Kovra::KovraAnalyticsAPI;
using Kovra::SDK::AnalyticsSDKHelper;
using Kovra::SDK::KovraAnalyticsAdapter;

class KovraAnalyticsTest : public Kovra::Testing::EngineTest {
protected:
    // Names come in the runtime's object order, so comparing whole lists also checks the order in
    // which the objects were made.
    std::vector<std::string> ObjectNames() const {
        std::vector<std::string> names;
        for (const auto& object : runtime_->AllObjects()) names.push_back(object->Name());
        return names;
    }

    // Loading a scene without objects removes whatever is not kept across loads and adds nothing
    // in its place.
    void LoadEmptyScene() { runtime().LoadScene(Engine::SceneAsset("Next", Engine::Json::parse(R"({"objects":[]})"))); }
};

TEST_F(KovraAnalyticsTest, TheHelperHasNoAdaptersAndDoesNothing) {
    auto& helper = AnalyticsSDKHelper::Instance();
    helper.ClientStartEvent("1001", "GameStart");
    helper.Login("id");
    helper.SetSuperProperties("c", "n", "cps");
    // The argument types choose the overload: an unsigned number with one text sets the server, a
    // 64-bit number with a text and three levels sets the role.
    helper.SetSuperProperties(1u, "server");
    helper.SetSuperProperties(uint64_t{2}, "role", 1, 2, 3);
    helper.HeartbeatEvent();
    // Creating the adapter would leave an object named "KovraAnalyticsAPI", so an empty list shows
    // that the helper never reached it.
    EXPECT_TRUE(ObjectNames().empty());
    EXPECT_TRUE(log().Lines().empty());
    EXPECT_EQ(prefs().SaveCount(), 0);
}

TEST_F(KovraAnalyticsTest, TheAdapterMakesItsOwnObjectThenUsesASecondComponentOnTheSharedHost) {
    auto& adapter = KovraAnalyticsAdapter::Instance();
    // The shared host does not exist yet; it appears with the first setter call below.
    EXPECT_EQ(ObjectNames(), std::vector<std::string>{"KovraAnalyticsAPI"});
    auto own = Engine::SceneObject::Find("KovraAnalyticsAPI");
    ASSERT_TRUE(own && own->Get<KovraAnalyticsAPI>());
    EXPECT_TRUE(own->KeptAcrossLoads());

    adapter.SetSuperProperties("ch1", "Channel One", "cps9");
    adapter.SetSuperProperties(7u, "Sea-7");
    // The role id needs more than 32 bits, so a narrowing anywhere on the way would change it.
    adapter.SetSuperProperties(uint64_t{1} << 40, "Kai", 3, 4, 5);
    EXPECT_EQ(ObjectNames(), (std::vector<std::string>{"KovraAnalyticsAPI", "SingletonComponent"}));
    auto api = Kovra::SingletonComponent<KovraAnalyticsAPI>::Instance();
    EXPECT_EQ(api->GetSceneObject()->Name(), "SingletonComponent");
    EXPECT_EQ(api->ChannelId(), "ch1");
    EXPECT_EQ(api->ChannelName(), "Channel One");
    EXPECT_EQ(api->CpsChannelId(), "cps9");
    EXPECT_EQ(api->ServerId(), 7u);
    EXPECT_EQ(api->ServerName(), "Sea-7");
    EXPECT_EQ(api->RoleId(), uint64_t{1} << 40);
    EXPECT_EQ(api->RoleName(), "Kai");
    EXPECT_EQ(api->MachineLevel(), 3);
    EXPECT_EQ(api->BiochemicalLevel(), 4);
    EXPECT_EQ(api->VipLevel(), 5);
    EXPECT_EQ(own->Get<KovraAnalyticsAPI>()->ChannelId(), "") << "the adapter's own component is not used";
}

// A component that shares the singleton host, the way the HTTP component does.
class HostNeighbour : public Kovra::SingletonComponent<HostNeighbour> {};

TEST_F(KovraAnalyticsTest, OnceTheApiIsUsedTheSharedHostAndItsNeighboursSurviveSceneLoads) {
    // Asking for the neighbour first creates the shared host before the adapter's own object,
    // which is why the host leads the list at the end.
    auto neighbour = Kovra::SingletonComponent<HostNeighbour>::Instance();
    EXPECT_FALSE(neighbour->GetSceneObject()->KeptAcrossLoads());
    // This first use of the API through the adapter is what marks the host as kept. The mark
    // belongs to the whole object, so it covers the neighbour too.
    KovraAnalyticsAdapter::Instance().SetSuperProperties(1u, "s");
    LoadEmptyScene();
    EXPECT_TRUE(neighbour) << "kept with the host";
    EXPECT_EQ(Kovra::SingletonComponent<KovraAnalyticsAPI>::Instance()->ServerName(), "s");
    EXPECT_EQ(ObjectNames(), (std::vector<std::string>{"SingletonComponent", "KovraAnalyticsAPI"}));
}

TEST_F(KovraAnalyticsTest, TheClientStartFormHasTheSetPropertiesOnlyAndIsNotSent) {
    KovraAnalyticsAdapter::Instance();
    auto api = Kovra::SingletonComponent<KovraAnalyticsAPI>::Instance();
    // The form takes "tempUid" from this preference, so it has to be written before the form is
    // built.
    prefs().SetString("Kovra_Device_Id", "dev-1");

    auto form = KovraAnalyticsAdapter::BuildClientStartForm("1001", "GameStart");
    using Row = std::pair<std::string, std::optional<std::string>>;
    // Properties that were never set give no row at all, rather than an empty one; the fail code
    // and message are present even for a plain start.
    EXPECT_EQ(std::vector<Row>(form.begin(), form.end()),
              (std::vector<Row>{{"tempUid", "dev-1"},
                                {"client_event_id", "1001"},
                                {"client_event_name", "GameStart"},
                                {"client_event_fail_code", "0"},
                                {"client_event_fail_msg", "OK"}}));

    api->SetChannelName("Channel One");
    api->SetAccount("acc");
    // A name without an id adds just the name row. Set properties follow the fixed rows, the
    // channel name ahead of the account.
    form = KovraAnalyticsAdapter::BuildClientStartForm("1002", "DownloadServerConfig");
    EXPECT_FALSE(form.ContainsKey("channel_id"));
    EXPECT_EQ(form.Keys().back(), "account");
    EXPECT_EQ(form.Keys()[form.Count() - 2], "channel_name");

    // Saves made during the setup are counted here first, so that the later comparison sees only
    // what sending would add.
    const size_t saves = static_cast<size_t>(prefs().SaveCount());
    log().Clear();
    KovraAnalyticsAdapter::Instance().ClientStartEvent("1001", "GameStart");
    // The form is moved into the call and must not be read afterwards.
    api->TrackEvent(std::move(form));
    RunFrames(2);
    EXPECT_TRUE(log().Lines().empty());
    EXPECT_EQ(runtime().RunningRoutineCount(), 0u) << "the track routine ends at its first step";
    EXPECT_EQ(static_cast<size_t>(prefs().SaveCount()), saves);
}

}  // namespace
