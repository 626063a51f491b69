/*
 * Loads assets from a package that was built, published, updated and downloaded in the fixture,
 * and checks how handles behave over their life. A load gives a handle that normally completes in
 * the next frame, and the store counts the handles that use each asset. Releasing lowers that
 * count, and unloading removes what has reached zero. Types, unknown locations, priorities, scene
 * loads and a package without a manifest are covered as well.
 */
#include "engine/assets/AssetStore.h"

#include <gtest/gtest.h>

#include <thread>

#include "PackageTest.h"

namespace {

using Engine::Assets::EOperationStatus;
using Kovra::Testing::PackageKit;

class AssetStoreTest : public Kovra::Testing::PackageTest {
protected:
    AssetStoreTest() : package(Prepare()) {}
    // The order matters: the content has to be published before the package can update to its
    // manifest, and the manifest is needed to know what to download.
    Engine::Assets::Package& Prepare() {
        manifest = kit.Build("1.0.0");
        kit.Publish(*content, kMain);
        auto& p = HostPackage();
        // An empty text means no error. EXPECT is used because the fatal ASSERT macros cannot
        // stand in a function that returns a value.
        EXPECT_EQ(Update(p), "");
        EXPECT_EQ(Download(p), "");
        return p;
    }
    template <class T>
    std::shared_ptr<Engine::Assets::AssetHandle> Loaded(const char* location) {
        // The handle is returned whether the load succeeded or failed, so callers check its status
        // or its asset before using it.
        auto handle = package.LoadAssetAsync<T>(location);
        Await(handle);
        return handle;
    }
    // Must stay declared before the package reference: members are initialised in this order, and
    // Prepare assigns the manifest while the reference is being set up.
    Engine::Assets::PackageManifest manifest;
    Engine::Assets::Package& package;
};

TEST_F(AssetStoreTest, LoadsEachTypeOfAsset) {
    auto code = Loaded<Engine::BytesAsset>(PackageKit::kCode);
    ASSERT_EQ(code->Status(), EOperationStatus::Succeed) << code->Error();
    EXPECT_EQ(code->AssetAs<Engine::BytesAsset>()->Bytes(), kit.ContentOf(PackageKit::kCode));
    EXPECT_EQ(code->AssetObject()->Name(), "GameLogic");

    auto icon = Loaded<Engine::Sprite>(PackageKit::kIcon);
    ASSERT_TRUE(icon->AssetAs<Engine::Sprite>()) << icon->Error();
    EXPECT_EQ(icon->AssetAs<Engine::Sprite>()->Width(), 40);
    EXPECT_EQ(icon->AssetAs<Engine::Sprite>()->Height(), 20);

    auto box = Loaded<Engine::SceneAsset>(PackageKit::kTemplate);
    ASSERT_TRUE(box->AssetAs<Engine::SceneAsset>()) << box->Error();
    EXPECT_EQ(box->AssetAs<Engine::SceneAsset>()->Data()["objects"][0]["name"], "Box");

    // Any type through the base class.
    auto any = Loaded<Engine::Object>(PackageKit::kIcon);
    EXPECT_TRUE(any->AssetAs<Engine::Sprite>());
}

TEST_F(AssetStoreTest, ALoadedAssetCompletesInsideTheCallOthersInTheNextFrame) {
    auto first = package.LoadAssetAsync<Engine::Sprite>(PackageKit::kIcon);
    bool firstDone = false;
    // There is time to register the callback, since a first load does not finish before the next
    // frame.
    first->OnCompleted([&](Engine::Assets::AsyncOperation&) { firstDone = true; });
    EXPECT_FALSE(firstDone);
    Tick();
    EXPECT_TRUE(firstDone);

    auto second = package.LoadAssetAsync<Engine::Sprite>(PackageKit::kIcon);
    bool secondDone = false;
    // The operation is already done, so the callback runs during registration, without another
    // frame.
    second->OnCompleted([&](Engine::Assets::AsyncOperation&) { secondDone = true; });
    EXPECT_TRUE(secondDone) << "already loaded: ends inside the call";
    EXPECT_EQ(second->AssetObject(), first->AssetObject());
}

TEST_F(AssetStoreTest, RefusesAWrongTypeOrAnUnknownLocation) {
    auto wrong = Loaded<Engine::BytesAsset>(PackageKit::kIcon);
    EXPECT_EQ(wrong->Status(), EOperationStatus::Failed);
    EXPECT_EQ(wrong->LastError(), "asset \"AppNameIcon/en\" is of type sprite and cannot be loaded as Engine::BytesAsset");
    EXPECT_EQ(wrong->AssetObject(), nullptr);
    auto missing = Loaded<Engine::Sprite>("AppNameIcon/xx");
    EXPECT_EQ(missing->LastError(), "package \"DefaultPackage\" has no asset at \"AppNameIcon/xx\"");
    // Scene loads check the type as well, so a sprite's location is refused although it exists.
    auto sceneAsSprite = package.LoadSceneAsync(PackageKit::kIcon);
    Await(sceneAsSprite);
    EXPECT_EQ(sceneAsSprite->Status(), EOperationStatus::Failed);
}

TEST_F(AssetStoreTest, CountsLoadsReleasesOnceAndUnloadsOnlyUnusedAssets) {
    auto a = Loaded<Engine::Sprite>(PackageKit::kIcon);
    auto b = Loaded<Engine::Sprite>(PackageKit::kIcon);
    const auto& store = package.Assets();
    EXPECT_EQ(store.LoadCount(PackageKit::kIcon), 2);
    a->Release();
    // A handle gives up its share once. Without that, this call would take away the count held by
    // the other handle.
    a->Release();
    EXPECT_EQ(store.LoadCount(PackageKit::kIcon), 1) << "a second release does nothing";
    EXPECT_EQ(a->AssetObject(), nullptr);
    EXPECT_FALSE(a->IsValid());
    Await(package.UnloadUnusedAssetsAsync());
    EXPECT_EQ(store.LoadCount(PackageKit::kIcon), 1) << "still used";
    b->Release();
    Await(package.UnloadUnusedAssetsAsync());
    // -1 means that the asset is no longer in the store, unlike 0, which stands for loaded but
    // unused.
    EXPECT_EQ(store.LoadCount(PackageKit::kIcon), -1);
    // Loaded again from its file, so not inside the call.
    auto c = package.LoadAssetAsync<Engine::Sprite>(PackageKit::kIcon);
    EXPECT_FALSE(c->IsDone());
}

TEST_F(AssetStoreTest, AReleaseOffTheMainThreadTakesEffectInTheNextFrame) {
    auto handle = Loaded<Engine::Sprite>(PackageKit::kIcon);
    // The thread is joined before the count is read, so the unchanged 1 is a rule of the store and
    // not a matter of timing.
    std::thread([handle] { handle->Release(); }).join();
    EXPECT_EQ(package.Assets().LoadCount(PackageKit::kIcon), 1) << "not from the other thread";
    Tick();
    EXPECT_EQ(package.Assets().LoadCount(PackageKit::kIcon), 0);
}

TEST_F(AssetStoreTest, LoadsOfOneFrameEndByPriority) {
    std::vector<std::string> order;
    // The loads start with priorities 0, 100 and 5 and end as 100, 5, 0, so the higher number goes
    // first whatever the starting order.
    for (auto [location, priority] : {std::pair{PackageKit::kCode, 0u}, std::pair{PackageKit::kIcon, 100u}, std::pair{PackageKit::kTemplate, 5u}}) {
        auto handle = package.LoadAssetAsync(location, ~0u, "any", priority);
        // The location is captured by value because the callback runs after this pass of the loop
        // has ended. The handle goes out of scope too, and the load still completes.
        handle->OnCompleted([&order, location](Engine::Assets::AsyncOperation&) { order.push_back(location); });
    }
    Tick();
    EXPECT_EQ(order, (std::vector<std::string>{PackageKit::kIcon, PackageKit::kTemplate, PackageKit::kCode}));
}

TEST_F(AssetStoreTest, ASceneLoadReplacesTheLoadedScene) {
    auto kept = runtime().CreateObject("Kept");
    // The mark has to be set before the load; the otherwise similar "Old" object lacks it and is
    // destroyed with the previous scene.
    runtime().KeepAcrossLoads(kept);
    auto old = runtime().CreateObject("Old");
    auto scene = package.LoadSceneAsync(PackageKit::kScene, Engine::Assets::LoadSceneMode::Single, false, 100);
    Await(scene);
    ASSERT_EQ(scene->Status(), EOperationStatus::Succeed) << scene->Error();
    EXPECT_TRUE(runtime().Find("/EntryRoot"));
    EXPECT_TRUE(kept);
    EXPECT_FALSE(old);
}

TEST_F(AssetStoreTest, LoadsBeforeAnyManifestFailWithAClearError) {
    // This package never went through an update. The location is valid in the main package, but
    // packages do not share manifests.
    auto& other = system().CreatePackage("Other");
    auto handle = other.LoadAssetAsync<Engine::Sprite>(PackageKit::kIcon);
    Await(handle);
    EXPECT_EQ(handle->LastError(), "package \"Other\" has no active manifest");
}

}  // namespace
