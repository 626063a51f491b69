/*
 * Follows a sprite from ImageExtension::SetSprite to the image on screen and the reference that
 * keeps it loaded. The call puts a SpriteAsyncLoader on the image's object when there is none, and
 * the loaded reference is held by the object's AssetWatcher. Tests read the sprite's width to see
 * which image won, and the load counts and the watcher's list to see that replaced or late results
 * are let go.
 */
#include "resources/SpriteAsyncLoader.h"

#include <gtest/gtest.h>

#include "ResourceTest.h"
#include "resources/ImageExtension.h"

namespace {

using Kovra::ImageExtension;
using Kovra::Resources::ResourceManager;

class SpriteAsyncLoaderTest : public Kovra::Testing::ResourceTest {
protected:
    // The base constructor has already built the runtime, so the package can be initialized here
    // and the image made on an object of its own.
    SpriteAsyncLoaderTest() {
        InitializeResources();
        image = runtime().CreateObject("Icon")->Add<Engine::UI::Image>();
    }
    // Meant for use after a SetSprite call, when the object has been given its watcher.
    Engine::Ref<AssetWatcher> Watcher() { return image->Owner().Get<AssetWatcher>(); }
    Engine::Ref<Engine::UI::Image> image;
};

// One watcher holds references from two sources here. Replacing sprite A by B may release A's
// reference but must leave the template's, so the list ends with two entries.
TEST_F(SpriteAsyncLoaderTest, SetSpriteOnATemplatesImageKeepsTheTemplateLoaded) {
    Engine::Ref<Engine::SceneObject> instance;
    ResourceManager::Instance().InstantiateAsync("Prefabs/Icon", [&](Engine::Ref<Engine::SceneObject> o) { instance = o; });
    RunUntil([&] { return !instance.IsNone(); }, 10);
    ASSERT_TRUE(instance);
    auto icon = instance->Get<Engine::UI::Image>();
    ImageExtension::SetSprite(icon, "Icons/a");
    RunUntil([&] { return icon->GetSprite() != nullptr; }, 10);
    ImageExtension::SetSprite(icon, "Icons/b");
    // Sprite A is already shown at this point, so the wait has to look for B's width of 8 and not
    // just for a sprite.
    RunUntil([&] { return icon->GetSprite() && icon->GetSprite()->Width() == 8; }, 10);

    EXPECT_EQ(LoadCount("Prefabs/Icon"), 1) << "the template's reference is still held";
    EXPECT_EQ(LoadCount("Icons/a"), 0);
    EXPECT_EQ(LoadCount("Icons/b"), 1);
    EXPECT_EQ(instance->Get<AssetWatcher>()->References().size(), 2u) << "the template's and B's, not A's";
    ResourceManager::Instance().DestroyPrefab(instance);
    Tick();
    EXPECT_EQ(LoadCount("Prefabs/Icon"), 0);
    EXPECT_EQ(LoadCount("Icons/b"), 0);
}

TEST_F(SpriteAsyncLoaderTest, OnlyTheLatestKeyIsShown) {
    ImageExtension::SetSprite(image, "Icons/a");
    ImageExtension::SetSprite(image, "Icons/b");  // before A arrives
    // Neither sprite was loaded beforehand, so nothing can be shown before a frame has run.
    EXPECT_EQ(image->GetSprite(), nullptr);
    RunUntil([&] { return image->GetSprite() != nullptr; }, 10);
    EXPECT_EQ(image->GetSprite()->Width(), 8);
    // Extra frames give A's slower result the chance to arrive and wrongly replace B.
    RunFrames(2);
    EXPECT_EQ(image->GetSprite()->Width(), 8) << "A was never shown";
    EXPECT_EQ(LoadCount("Icons/a"), 0) << "A's reference was released on arrival";
    EXPECT_EQ(LoadCount("Icons/b"), 1);
    EXPECT_EQ(Watcher()->References().size(), 1u);
}

TEST_F(SpriteAsyncLoaderTest, TheSameKeyIsNotLoadedAgainEvenAfterAFailure) {
    ImageExtension::SetSprite(image, "Icons/none");
    RunFrames(3);
    EXPECT_EQ(image->GetSprite(), nullptr);
    EXPECT_EQ(Watcher()->References().size(), 1u) << "a failed load's reference is held like any other";
    auto other = Load<Engine::Sprite>("Icons/a");
    // A known sprite is put on the image behind the loader's back. If the failed key were loaded
    // again, its empty result could replace this sprite, so finding it unchanged shows that the
    // key was remembered.
    image->SetSprite(other->Asset());
    ImageExtension::SetSprite(image, "Icons/none");
    RunFrames(3);
    EXPECT_EQ(image->GetSprite(), other->Asset()) << "nothing happened";
    EXPECT_EQ(Watcher()->References().size(), 1u);
}

TEST_F(SpriteAsyncLoaderTest, AnEmptyKeyChangesNothing) {
    ImageExtension::SetSprite(image, "Icons/a");
    RunUntil([&] { return image->GetSprite() != nullptr; }, 10);
    const auto shown = image->GetSprite();
    // Both forms of an empty key leave the shown sprite and its reference alone; they do not clear
    // the image.
    ImageExtension::SetSprite(image, "");
    ImageExtension::SetSprite(image, std::nullopt);
    RunFrames(2);
    EXPECT_EQ(image->GetSprite(), shown);
    EXPECT_EQ(LoadCount("Icons/a"), 1);
}

TEST_F(SpriteAsyncLoaderTest, ALoadedSpriteIsSetBeforeSetSpriteReturnsWithItsNativeSize) {
    // Holding the sprite keeps it loaded, so the SetSprite below can finish inside the call,
    // without a frame.
    auto held = Load<Engine::Sprite>("Icons/a");
    EXPECT_FALSE(image->Owner().Get<SpriteAsyncLoader>());
    ImageExtension::SetSprite(image, "Icons/a", true);
    EXPECT_TRUE(image->Owner().Get<SpriteAsyncLoader>());
    ASSERT_EQ(image->GetSprite(), held->Asset());
    EXPECT_EQ(image->Width(), 30.0f);
    EXPECT_EQ(image->Height(), 10.0f);
    // Sprite B is 8 wide, so a width that stays at 30 shows that the size was left alone.
    ImageExtension::SetSprite(image, "Icons/b");
    RunUntil([&] { return image->GetSprite() != held->Asset(); }, 10);
    EXPECT_EQ(image->Width(), 30.0f) << "without nativeSize the size stays";
}

TEST_F(SpriteAsyncLoaderTest, AbsentImagesAndDestroyedLoadersTouchNothing) {
    // An empty handle and the handle of a destroyed image are both ignored before a load starts,
    // as the loaded count of 0 shows.
    ImageExtension::SetSprite(Engine::Ref<Engine::UI::Image>(), "Icons/a");
    auto gone = runtime().CreateObject("Gone")->Add<Engine::UI::Image>();
    runtime().DestroyNow(gone->GetSceneObject());
    ImageExtension::SetSprite(gone, "Icons/a");
    EXPECT_EQ(Package().Assets().LoadedCount(), 0u);

    // The object goes away while its load is still under way. The result then has no image to go
    // to, and its reference must be released or the sprite would stay held.
    ImageExtension::SetSprite(image, "Icons/b");
    runtime().DestroyNow(image->GetSceneObject());
    RunFrames(3);
    EXPECT_EQ(image->GetSprite(), nullptr);
    EXPECT_EQ(LoadCount("Icons/b"), 0) << "released on arrival";
}

}  // namespace
