/*
 * Tests how a reference to a loaded asset gives up its handle: by an explicit release, by being
 * destroyed, or by being dropped on another thread. The load count of the asset's path shows when
 * a release has really arrived.
 */
#include "resources/AssetReference.h"

#include <gtest/gtest.h>

#include <thread>

#include "ResourceTest.h"

namespace {

using Kovra::Resources::AssetReference;

class AssetReferenceTest : public Kovra::Testing::ResourceTest {
protected:
    AssetReferenceTest() { InitializeResources(); }
};

TEST_F(AssetReferenceTest, ReleasesItsHandleOnceAndThenGivesNoAsset) {
    auto reference = Load<Engine::Sprite>("Icons/a");
    ASSERT_TRUE(reference->Asset());
    EXPECT_EQ(reference->Asset()->Width(), 30);
    EXPECT_EQ(LoadCount("Icons/a"), 1);
    reference->Release();
    // The repeated call must do nothing; a second release of the same handle would take away a
    // count that belongs to another holder.
    reference->Release();
    EXPECT_EQ(LoadCount("Icons/a"), 0);
    EXPECT_EQ(reference->Asset(), nullptr);
    reference.reset();
    EXPECT_EQ(LoadCount("Icons/a"), 0) << "destroying a released reference releases nothing more";
}

TEST_F(AssetReferenceTest, AReferenceWithoutAHandleOrOfAnotherTypeGivesNoAsset) {
    AssetReference<Engine::Sprite> empty(nullptr);
    EXPECT_EQ(empty.Asset(), nullptr);
    empty.Release();
    EXPECT_TRUE(empty.IsReleased());
    auto sprite = Load<Engine::Sprite>("Icons/a");
    // Wraps the sprite's own handle under a different asset type, so the mismatch shows up as null
    // and not as a wrongly typed object.
    AssetReference<Engine::BytesAsset> other(sprite->Handle());
    EXPECT_EQ(other.Asset(), nullptr);
    other.Release();
}

TEST_F(AssetReferenceTest, ADroppedReferenceReleasesItsHandle) {
    auto reference = Load<Engine::Sprite>("Icons/a");
    auto kept = Load<Engine::Sprite>("Icons/a");
    // Two loads of one path count separately, so dropping one reference leaves the asset held by
    // the other.
    EXPECT_EQ(LoadCount("Icons/a"), 2);
    reference.reset();
    EXPECT_EQ(LoadCount("Icons/a"), 1);
    // Dropped on another thread: the release reaches the package in the next frame.
    std::thread([r = std::move(kept)]() mutable { r.reset(); }).join();
    EXPECT_EQ(LoadCount("Icons/a"), 1);
    Tick();
    EXPECT_EQ(LoadCount("Icons/a"), 0);
}

}  // namespace
