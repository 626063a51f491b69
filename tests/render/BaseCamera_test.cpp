/*
 * Exercises BaseCamera's static registry: AddOverlay and RemoveOverlay keep cameras sorted by
 * order in cameraStack, and a rebuild turns the lowest one into the Base and lists the others on
 * its pipeline data. The tests compare three views of that state, namely the registry, the cached
 * info of a camera, and the render type and list stored on its data. These views may differ after
 * some changes, and several tests fix where they do. The registry is static and outlives a test,
 * so the fixture empties it at the end. The last test reaches the same registry through an
 * OverlayCamera component.
 */
#include "render/BaseCamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "engine/SceneObject.h"
#include "render/OverlayCamera.h"
#include "support/RenderTest.h"

namespace {

using namespace Engine;
using Core::BaseCamera;
using Core::OverlayCamera;

class BaseCameraTest : public Kovra::Testing::RenderTest {
protected:
    ~BaseCameraTest() override {
        // Iterate over a copy, because RemoveOverlay takes entries out of cameraStack and would
        // invalidate a loop over the live container.
        auto registered = BaseCamera::cameraStack;
        for (auto& c : registered) BaseCamera::RemoveOverlay(c);
        // Reset by hand because these statics are not tied to the registry loop above; uiData, for
        // one, stays set even after the component that filled it is destroyed.
        BaseCamera::mainCamera = {};
        BaseCamera::uiCamera = {};
        BaseCamera::uiData = {};
    }

    // Names are in registry order. The name of a destroyed camera must still be readable here,
    // since a destroyed camera can remain registered.
    std::vector<std::string> Registered() const {
        std::vector<std::string> out;
        for (const auto& c : BaseCamera::cameraStack) out.push_back(c->Owner().Name());
        return out;
    }
    static std::vector<std::string> Names(const std::vector<Ref<Camera>>& cams) {
        std::vector<std::string> out;
        for (const auto& c : cams) out.push_back(c->Owner().Name());
        return out;
    }
};

// The insertion order 2, 0, 1 covers three cases: into an empty registry, in front of everything,
// and between two entries.
TEST_F(BaseCameraTest, OrdersTwoZeroOneBuildTheStackOnTheLowest) {
    auto c2 = MakeCamera("Two");
    auto c0 = MakeCamera("Zero");
    auto c1 = MakeCamera("One");

    BaseCamera::AddOverlay(c2.camera, 2);
    EXPECT_EQ(Registered(), (std::vector<std::string>{"Two"}));
    EXPECT_EQ(c2.data->RenderType(), CameraRenderType::Base);
    EXPECT_TRUE(c2.data->CameraStack()->empty());

    BaseCamera::AddOverlay(c0.camera, 0);
    EXPECT_EQ(Registered(), (std::vector<std::string>{"Zero", "Two"}));
    EXPECT_EQ(c0.data->RenderType(), CameraRenderType::Base);
    // "Two" was the Base a moment ago. A lower order must demote it, or two registered cameras
    // would both render as Base.
    EXPECT_EQ(c2.data->RenderType(), CameraRenderType::Overlay);
    EXPECT_EQ(Names(*c0.data->CameraStack()), (std::vector<std::string>{"Two"}));

    BaseCamera::AddOverlay(c1.camera, 1);
    EXPECT_EQ(Registered(), (std::vector<std::string>{"Zero", "One", "Two"}));
    EXPECT_EQ(Names(*c0.data->CameraStack()), (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(c1.data->RenderType(), CameraRenderType::Overlay);

    // The pipeline draws the stack in that order.
    Tick();
    // Fatal on a mismatch, because the lines below index the first three entries.
    ASSERT_EQ(capture().Cameras().size(), 3u);
    EXPECT_EQ(capture().Cameras()[0].cameraName, "Zero");
    EXPECT_EQ(capture().Cameras()[1].cameraName, "One");
    EXPECT_EQ(capture().Cameras()[2].cameraName, "Two");
}

TEST_F(BaseCameraTest, ReAddingWithANewOrderOnlyUpdatesTheCacheUntilTheNextChange) {
    auto a = MakeCamera("A");
    auto b = MakeCamera("B");
    auto c = MakeCamera("C");
    BaseCamera::AddOverlay(a.camera, 0);
    BaseCamera::AddOverlay(b.camera, 1);
    // A is already registered, so this call stores 5 in its cached info and does not sort or
    // rebuild. A therefore stays in front as the Base, although its order is now higher than B's.
    BaseCamera::AddOverlay(a.camera, 5);
    EXPECT_EQ(BaseCamera::CachedInfo(a.camera)->index, 5);
    EXPECT_EQ(Registered(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(a.data->RenderType(), CameraRenderType::Base);
    EXPECT_EQ(Names(*a.data->CameraStack()), (std::vector<std::string>{"B"}));

    // Adding a new camera sorts by the cached orders, B=1, C=2 and A=5. The earlier change takes
    // effect here: A drops from Base to the last overlay.
    BaseCamera::AddOverlay(c.camera, 2);
    EXPECT_EQ(Registered(), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(b.data->RenderType(), CameraRenderType::Base);
    EXPECT_EQ(Names(*b.data->CameraStack()), (std::vector<std::string>{"C", "A"}));
}

TEST_F(BaseCameraTest, RemovingTheBasePromotesTheNextAndTheRemovedKeepsItsTypeAndList) {
    auto a = MakeCamera("A");
    auto b = MakeCamera("B");
    auto c = MakeCamera("C");
    BaseCamera::AddOverlay(a.camera, 0);
    BaseCamera::AddOverlay(b.camera, 1);
    BaseCamera::AddOverlay(c.camera, 2);
    BaseCamera::RemoveOverlay(a.camera);
    EXPECT_EQ(Registered(), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(b.data->RenderType(), CameraRenderType::Base);
    EXPECT_EQ(Names(*b.data->CameraStack()), (std::vector<std::string>{"C"}));
    // The rebuild writes to the cameras that are still registered, and A is no longer one of them.
    // Its data keeps the Base type and the old list, so A and B both report Base at this point.
    EXPECT_EQ(a.data->RenderType(), CameraRenderType::Base);
    EXPECT_EQ(Names(*a.data->CameraStack()), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(BaseCamera::CachedInfo(a.camera), nullptr);
}

TEST_F(BaseCameraTest, NoCameraIsIgnoredByAddAndOnlyRebuildsAtRemove) {
    auto a = MakeCamera("A");
    BaseCamera::AddOverlay(a.camera, 1);
    // Order 0 is below A's 1, so an accepted empty reference would show up at the front of the
    // registry.
    BaseCamera::AddOverlay(Ref<Camera>(), 0);
    EXPECT_EQ(Registered(), (std::vector<std::string>{"A"}));
    // A marker for the rebuild: the type is set wrong by hand, and it turns back to Base when the
    // stack is built again, even though the removal itself has nothing to remove.
    a.data->SetRenderType(CameraRenderType::Overlay);
    BaseCamera::RemoveOverlay(Ref<Camera>());
    EXPECT_EQ(a.data->RenderType(), CameraRenderType::Base) << "the stack was rebuilt";
}

TEST_F(BaseCameraTest, StackOfOneIsABaseWithAnEmptyList) {
    auto a = MakeCamera("A");
    // Starting from Overlay proves that the Base type comes from the rebuild and is not just the
    // value the camera was created with.
    a.data->SetRenderType(CameraRenderType::Overlay);
    BaseCamera::AddOverlay(a.camera, 3);
    EXPECT_EQ(a.data->RenderType(), CameraRenderType::Base);
    EXPECT_TRUE(a.data->CameraStack()->empty());
}

TEST_F(BaseCameraTest, MainDataFollowsTheRegisteredMainCameraAndFallsBackWithoutStoring) {
    auto registered = MakeCamera("Registered", "MainCamera");
    BaseCamera::AddOverlay(registered.camera, 0);
    auto other = MakeCamera("Other", "MainCamera");  // enabled later: not the engine's main camera
    EXPECT_EQ(BaseCamera::mainCamera, registered.camera);
    EXPECT_EQ(BaseCamera::MainData(), registered.data);

    BaseCamera::RemoveOverlay(registered.camera);
    // Removing the camera clears mainCamera, yet MainData still returns the same data: it now asks
    // the engine, whose first enabled camera with the tag happens to be the same one.
    EXPECT_TRUE(BaseCamera::mainCamera.IsNone());
    EXPECT_EQ(BaseCamera::MainData(), registered.data) << "the engine's main camera is the first enabled one tagged";
    // Disabling it makes "Other" the first enabled tagged camera. MainData has to follow, which
    // shows that the previous fallback result was not kept.
    registered.camera->SetEnabled(false);
    EXPECT_EQ(BaseCamera::MainData(), other.data);
    registered.camera->SetEnabled(true);
    EXPECT_EQ(BaseCamera::MainData(), other.data) << "re-enabled cameras come last; the fallback was not stored";
}

TEST_F(BaseCameraTest, MainDataFallsBackOnceTheRegisteredMainCameraIsDestroyed) {
    auto registered = MakeCamera("Registered", "MainCamera");
    BaseCamera::AddOverlay(registered.camera, 0);
    auto fallback = MakeCamera("Fallback", "MainCamera");
    // The registry is not told about this. mainCamera now refers to a destroyed camera, and
    // MainData has to treat that like no camera and use the fallback.
    runtime().DestroyNow(registered.object);
    EXPECT_EQ(BaseCamera::MainData(), fallback.data);
    EXPECT_EQ(Registered(), (std::vector<std::string>{"Registered"})) << "a directly added camera stays registered";
}

TEST_F(BaseCameraTest, NoMainCameraAnywhereGivesNone) {
    MakeCamera("Plain");
    EXPECT_TRUE(BaseCamera::MainData().IsNone());
}

TEST_F(BaseCameraTest, ACameraWithoutDataIsCachedButLeftOutOfTheStack) {
    auto base = MakeCamera("Base");
    // The last argument creates the camera without pipeline data.
    auto bare = MakeCamera("Bare", "Untagged", false);
    auto top = MakeCamera("Top");
    BaseCamera::AddOverlay(base.camera, 0);
    BaseCamera::AddOverlay(bare.camera, 1);
    BaseCamera::AddOverlay(top.camera, 2);
    EXPECT_EQ(Registered(), (std::vector<std::string>{"Base", "Bare", "Top"}));
    // The entry must exist before its data member is read on the next line; being cached and
    // having data are separate facts.
    ASSERT_NE(BaseCamera::CachedInfo(bare.camera), nullptr);
    EXPECT_TRUE(BaseCamera::CachedInfo(bare.camera)->data.IsNone());
    // "Bare" sits between the two in the registry, but it has no data to mark as Overlay, so the
    // list goes straight from "Base" to "Top".
    EXPECT_EQ(Names(*base.data->CameraStack()), (std::vector<std::string>{"Top"}));
}

TEST_F(BaseCameraTest, ALowestCameraWithoutDataLeavesTheStackAlone) {
    auto bare = MakeCamera("Bare", "Untagged", false);
    auto other = MakeCamera("Other");
    BaseCamera::AddOverlay(other.camera, 1);
    // "Bare" has the lowest order but no data that could become the Base. The rebuild changes
    // nothing, and "Other" keeps the Base type from when it was alone instead of being demoted.
    BaseCamera::AddOverlay(bare.camera, 0);
    EXPECT_EQ(other.data->RenderType(), CameraRenderType::Base);
}

TEST_F(BaseCameraTest, ARendererThatCannotStackStopsAfterTheBase) {
    PipelineRendererData stacking;
    PipelineRendererData flat;
    flat.name = "Flat";
    flat.supportsCameraStacking = false;
    // The position in this list is what rendererIndex refers to: 0 can stack, 1 cannot.
    asset().renderers = {std::make_shared<PipelineRenderer>(std::move(stacking)),
                         std::make_shared<PipelineRenderer>(std::move(flat))};
    auto base = MakeCamera("Base");
    base.data->rendererIndex = 1;
    auto over = MakeCamera("Over");
    // Preset to Base so that the check below can tell the cases apart: a rebuild that went on to
    // the overlays would have changed it to Overlay.
    over.data->SetRenderType(CameraRenderType::Base);
    BaseCamera::AddOverlay(base.camera, 0);
    BaseCamera::AddOverlay(over.camera, 1);
    EXPECT_EQ(base.data->RenderType(), CameraRenderType::Base);
    EXPECT_EQ(over.data->RenderType(), CameraRenderType::Base) << "stopped before the overlays";
    EXPECT_TRUE(log().Contains("does not support camera stacking"));
}

TEST_F(BaseCameraTest, DestroyingBaseCameraEmptiesTheListButKeepsTheCacheAndThePipelineLists) {
    auto ui = MakeCamera("UI", "UICamera");
    // Adding the component to a camera tagged "UICamera" is what fills uiCamera and uiData.
    auto uiComponent = ui.object->Add<BaseCamera>();
    EXPECT_EQ(BaseCamera::uiCamera, ui.camera);
    EXPECT_EQ(BaseCamera::uiData, ui.data);
    auto scene = MakeCamera("Scene");
    BaseCamera::AddOverlay(scene.camera, 0);
    BaseCamera::AddOverlay(ui.camera, 1);

    // Destroying the component empties the registry and uiCamera, while uiData, the cached infos
    // and the lists on the pipeline data all stay as they were.
    runtime().DestroyNow(Ref<Component>(uiComponent));
    EXPECT_TRUE(BaseCamera::cameraStack.empty());
    EXPECT_TRUE(BaseCamera::uiCamera.IsNone());
    EXPECT_EQ(BaseCamera::uiData, ui.data);
    EXPECT_EQ(Names(*scene.data->CameraStack()), (std::vector<std::string>{"UI"})) << "the pipeline's list is untouched";
    ASSERT_NE(BaseCamera::CachedInfo(scene.camera), nullptr);

    // "Scene" still has a cached entry but is not in the registry. The add must register it again
    // and rebuild, so the cache cannot serve as the test for membership; the rebuild also drops
    // the stale "UI" from its list.
    BaseCamera::AddOverlay(scene.camera, 0);
    EXPECT_EQ(Registered(), (std::vector<std::string>{"Scene"}));
    EXPECT_TRUE(scene.data->CameraStack()->empty());
}

TEST_F(BaseCameraTest, ManyEqualOrdersAllRegisterWithExactlyOneBaseAndAnOrderedList) {
    std::vector<CameraRig> rigs;
    // The fixed seed gives the same orders on every run. Forty cameras share the three orders 0 to
    // 2, so ties are certain.
    std::mt19937 random(7);
    std::vector<int32_t> orders;
    for (int i = 0; i < 40; ++i) {
        rigs.push_back(MakeCamera("C" + std::to_string(i)));
        orders.push_back(static_cast<int32_t>(random() % 3));
        BaseCamera::AddOverlay(rigs.back().camera, orders.back());
    }
    ASSERT_EQ(BaseCamera::cameraStack.size(), rigs.size());
    std::vector<int32_t> sorted;
    for (const auto& c : BaseCamera::cameraStack) sorted.push_back(BaseCamera::CachedInfo(c)->index);
    // Equal neighbours count as sorted, so this leaves open how cameras with the same order are
    // arranged among themselves.
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
    int bases = 0;
    // The comparison adds 1 for a Base camera and 0 otherwise.
    for (const auto& r : rigs) bases += r.data->RenderType() == CameraRenderType::Base;
    EXPECT_EQ(bases, 1);
    EXPECT_EQ(BaseCamera::CachedInfo(BaseCamera::cameraStack.front())->index, 0);
    // Forty cameras are registered, so the Base lists the other 39.
    EXPECT_EQ(BaseCamera::cameraStack.front()->Owner().Get<PipelineCameraData>()->CameraStack()->size(), rigs.size() - 1);
}

TEST_F(BaseCameraTest, DistinctOrdersInRandomSequenceMatchAStableSortByOrder) {
    std::vector<int32_t> orders(50);
    // Fills in -10 to 39, so negative orders are covered as well. All values differ, which leaves
    // exactly one correct result whatever permutation the shuffle produces.
    std::iota(orders.begin(), orders.end(), -10);
    std::mt19937 random(2026);
    std::shuffle(orders.begin(), orders.end(), random);
    std::vector<std::pair<int32_t, std::string>> expected;
    for (size_t i = 0; i < orders.size(); ++i) {
        const std::string name = "Cam" + std::to_string(i);
        BaseCamera::AddOverlay(MakeCamera(name).camera, orders[i]);
        expected.emplace_back(orders[i], name);
    }
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<std::string> names;
    for (const auto& e : expected) names.push_back(e.second);
    EXPECT_EQ(Registered(), names);
}

TEST_F(BaseCameraTest, OverlayCameraRegistersWhileEnabledAndPassesShotInUIOn) {
    auto scene = MakeCamera("Scene");
    // Keeps the component from being enabled while its fields are set; otherwise it would register
    // at once with the default order.
    scene.object->SetActive(false);
    auto overlay = scene.object->Add<OverlayCamera>();
    overlay->order = 4;
    overlay->shotInUI = true;
    scene.object->SetActive(true);
    EXPECT_TRUE(scene.data->ShotInUI);
    ASSERT_NE(BaseCamera::CachedInfo(scene.camera), nullptr);
    EXPECT_EQ(BaseCamera::CachedInfo(scene.camera)->index, 4);
    // Disabling goes through a removal, so both the registry entry and the cached info disappear.
    overlay->SetEnabled(false);
    EXPECT_TRUE(BaseCamera::cameraStack.empty());
    EXPECT_EQ(BaseCamera::CachedInfo(scene.camera), nullptr);

    auto bare = MakeCamera("Bare", "Untagged", false);
    bare.object->Add<OverlayCamera>()->shotInUI = true;  // nothing to pass it on to
    EXPECT_EQ(Registered(), (std::vector<std::string>{"Bare"}));
}

}  // namespace
