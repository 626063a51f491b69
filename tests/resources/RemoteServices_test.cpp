/*
 * Tests how download addresses are built from a main and a fallback base, and that two definitions
 * of the builtin folder name agree.
 */
#include "resources/RemoteServices.h"

#include <gtest/gtest.h>

#include "resources/BuildinFileDefine.h"

namespace {

std::pair<std::string, std::string> Addresses(const std::string& main, const std::string& fallback, const std::string& file) {
    auto services = std::make_shared<Kovra::Resources::RemoteServices>(main, fallback);
    // Calls go through the interface, the way the package system sees the service.
    Engine::Assets::IRemoteServices& remote = *services;
    return {remote.GetRemoteMainURL(file), remote.GetRemoteFallbackURL(file)};
}

TEST(RemoteServicesTest, JoinsBaseAndFileNameWithOneSlashAndNothingElse) {
    struct Case {
        std::string main, fallback, file, expectedMain, expectedFallback;
    };
    // The base and the name are joined as they are: a base that ends in a slash yields two, and an
    // empty name leaves the address ending in one.
    const std::vector<Case> cases = {
        {"http://a/x", "http://b/x", "f.bytes", "http://a/x/f.bytes", "http://b/x/f.bytes"},
        {"http://a/", "http://b", "f", "http://a//f", "http://b/f"},  // not tidied
        {"http://a", "http://b", "", "http://a/", "http://b/"},
        {"http://a", "http://b", "a b?c", "http://a/a b?c", "http://b/a b?c"},  // not escaped
    };
    for (const auto& c : cases)
        EXPECT_EQ(Addresses(c.main, c.fallback, c.file), std::make_pair(c.expectedMain, c.expectedFallback)) << c.file;
}

TEST(BuildinFileDefineTest, NamesTheFolderThePackageSystemReadsBuiltinFilesFrom) {
    // The name is defined in two places, and a change to just one would separate the folder used
    // here from the one the package system reads.
    EXPECT_EQ(Kovra::Resources::BuildinFileDefine::RootFolderName, Engine::Assets::kBuildinFolderName);
}

}  // namespace
