#include "update/UpdateManager.h"

#include <gtest/gtest.h>

#include "core/AppSettings.h"
#include "engine/Errors.h"
#include "support/EngineTest.h"

namespace {

using Kovra::AppSettings;
using Kovra::UpdateManager;

class UpdateManagerHostTest : public Kovra::Testing::EngineTest {
protected:
    void SetServer(const std::string& cdn) {
        Kovra::S2CFirstReq answer;
        answer.cdn_url = cdn;
        auto settings = std::make_shared<Kovra::ServerSettings>(answer);
        AppSettings::Instance().SetServerSettings(settings);
    }
};

TEST_F(UpdateManagerHostTest, HostsAreTheResourceServersFollowedByChannelPlatformAndVersion) {
    AppSettings::Instance().SetAppEntrySettings(std::make_shared<AppEntrySettings>());
    SetServer("https://cdn.example");
    AppSettings::Instance().ServerSettings()->SetFallbackResourceServer("https://backup.example");
    EXPECT_EQ(UpdateManager::Instance().GetHostServerPath(), "TivarnOversea/Android/v1.0.5");
    EXPECT_EQ(UpdateManager::Instance().GetDefaultHostServer(), "https://cdn.example/TivarnOversea/Android/v1.0.5");
    EXPECT_EQ(UpdateManager::Instance().GetFallbackHostServer(), "https://backup.example/TivarnOversea/Android/v1.0.5");
    // Computed anew on each call.
    runtime().App().version = "2.0.0";
    AppSettings::Instance().AppEntrySettings()->Channel = "Other";
    EXPECT_EQ(UpdateManager::Instance().GetDefaultHostServer(), "https://cdn.example/Other/Android/v2.0.0");
}

TEST_F(UpdateManagerHostTest, HostsNeedTheServerSettings) {
    AppSettings::Instance().SetAppEntrySettings(std::make_shared<AppEntrySettings>());
    EXPECT_THROW(UpdateManager::Instance().GetDefaultHostServer(), Engine::InvalidOperationError);
}

}  // namespace
