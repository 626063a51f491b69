#include "resources/AssetWatcher.h"

#include <gtest/gtest.h>

#include "ResourceTest.h"

namespace {

using Kovra::Resources::IAssetReference;

// Logs every Release call without guarding against repeats, and its destructor logs nothing. An
// entry therefore proves that the watcher called Release, not merely that it dropped its pointer.
struct Recorded final : IAssetReference {
    Recorded(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    void Release() override { log.push_back(name); }
    // Held by reference, so the vector must outlive the watcher's last release.
    std::vector<std::string>& log;
    std::string name;
};

class AssetWatcherTest : public Kovra::Testing::ResourceTest {};

TEST_F(AssetWatcherTest, DestroyingItsObjectReleasesEveryReferenceInTheOrderOfAddition) {
    std::vector<std::string> released;
    auto object = runtime().CreateObject("Holder");
    auto watcher = object->Add<AssetWatcher>();
    for (const char* name : {"first", "second", "third"}) watcher->Add(std::make_shared<Recorded>(released, name));
    runtime().DestroyNow(object);
    EXPECT_EQ(released, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(AssetWatcherTest, AReferenceHeldTwiceReleasesItsHandleOnceAndTheListEndsEmpty) {
    InitializeResources();
    auto reference = Load<Engine::Sprite>("Icons/a");
    auto other = Load<Engine::Sprite>("Icons/a");
    auto watcher = runtime().CreateObject("Holder")->Add<AssetWatcher>();
    watcher->Add(reference);
    watcher->Add(reference);
    watcher->Add(other);
    EXPECT_EQ(LoadCount("Icons/a"), 2);
    watcher->Release();
    // The first reference was added twice but tolerates a repeated release, so the two loads are
    // given back exactly once each and the count ends at 0.
    EXPECT_EQ(LoadCount("Icons/a"), 0);
    EXPECT_TRUE(watcher->References().empty());
    // Empty, and it takes new references.
    watcher->Add(Load<Engine::Sprite>("Icons/b"));
    EXPECT_EQ(watcher->References().size(), 1u);
}

TEST_F(AssetWatcherTest, RemoveGivesUpOneReferenceWithoutReleasingIt) {
    std::vector<std::string> released;
    auto watcher = runtime().CreateObject("Holder")->Add<AssetWatcher>();
    auto a = std::make_shared<Recorded>(released, "a");
    auto b = std::make_shared<Recorded>(released, "b");
    watcher->Add(a);
    watcher->Add(b);
    watcher->Add(a);
    // One removal is enough even though this reference was added twice: the next attempt finds
    // nothing, and the final release reaches just the other one.
    EXPECT_TRUE(watcher->Remove(a));
    EXPECT_FALSE(watcher->Remove(a));
    EXPECT_TRUE(released.empty());
    watcher->Release();
    EXPECT_EQ(released, (std::vector<std::string>{"b"}));
}

}  // namespace
