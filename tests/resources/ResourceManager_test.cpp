#include "resources/ResourceManager.h"

#include <gtest/gtest.h>

#include "engine/assets/PackageSystem.h"
#include "support/EngineTest.h"

namespace {

using Kovra::Resources::ResourceManager;

class DefaultPackageVersionTest : public Kovra::Testing::EngineTest {};

TEST_F(DefaultPackageVersionTest, EditorReportsZeroAndLogsNothing) {
    runtime().App().isEditor = true;
    EXPECT_EQ(ResourceManager::GetDefaultPackageVersion(), "0");
    EXPECT_TRUE(log().Lines().empty());
}

TEST_F(DefaultPackageVersionTest, DeviceWithoutAVersionLogsOncePerCall) {
    EXPECT_EQ(ResourceManager::GetDefaultPackageVersion(), "0");
    auto& system = runtime().Service<Engine::Assets::PackageSystem>();
    system.Initialize();
    EXPECT_EQ(ResourceManager::GetDefaultPackageVersion(), "0");
    system.CreatePackage("DefaultPackage");
    EXPECT_EQ(ResourceManager::GetDefaultPackageVersion(), "0");
    EXPECT_EQ(log().Texts(Engine::LogLevel::Error),
              (std::vector<std::string>(3, "GetDefaultPackageVersion failed!!!")));
}

}  // namespace
