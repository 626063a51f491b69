/*
 * Writes a small application into a temporary folder, then replaces the base fixture's runtime
 * with one that runs over it as an editor. The constructor stops short of initializing the
 * resources, so a test can still change settings before it calls InitializeResources. Package,
 * LoadCount and Load work on the default package and need that call to have finished.
 */
#pragma once
// A runtime over an application folder whose editor simulation lists a few assets:
// sprites "Icons/a" and "Icons/b", bytes "Data/x", templates "Prefabs/Box" (with no
// components), "Prefabs/Watched" (whose root carries an AssetWatcher) and
// "Prefabs/Icon" (whose root carries a UI image).
#include <memory>
#include <string>

#include "engine/Assets.h"
#include "engine/Json.h"
#include "engine/Runtime.h"
#include "engine/assets/PackageSystem.h"
#include "resources/ResourceManager.h"
#include "support/EngineTest.h"
#include "support/TestFiles.h"

namespace Kovra::Testing {

class ResourceTest : public EngineTest {
public:
    ResourceTest() {
        // The two images differ in size, so tests can tell from the width which one is shown: 30
        // for "Icons/a" and 8 for "Icons/b".
        dir.Write("source/a.png", MakePng(30, 10));
        dir.Write("source/b.png", MakePng(8, 6));
        dir.Write("source/x.bytes", "payload");
        dir.Write("source/Box.scene.json", R"({"objects": [{"name": "Box", "parent": null, "components": []}]})");
        dir.Write("source/Watched.scene.json",
                  R"({"objects": [{"name": "Watched", "parent": null, "components": [{"type": "AssetWatcher"}]}]})");
        dir.Write("source/Icon.scene.json",
                  R"({"objects": [{"name": "Icon", "parent": null, "components": [{"type": "Image"}]}]})");
        // An entry ties the location used by the code to a file in the source folder; the type
        // decides what the file is loaded as.
        Engine::Json assets = Engine::Json::array({
            Engine::Json{{"location", "Prefabs/Icon"}, {"path", "Icon.scene.json"}, {"type", "template"}},
            Engine::Json{{"location", "Icons/a"}, {"path", "a.png"}, {"type", "sprite"}},
            Engine::Json{{"location", "Icons/b"}, {"path", "b.png"}, {"type", "sprite"}},
            Engine::Json{{"location", "Data/x"}, {"path", "x.bytes"}, {"type", "bytes"}},
            Engine::Json{{"location", "Prefabs/Box"}, {"path", "Box.scene.json"}, {"type", "template"}},
            Engine::Json{{"location", "Prefabs/Watched"}, {"path", "Watched.scene.json"}, {"type", "template"}},
        });
        // The source folder is given as a full path, and the entries' paths are relative to it.
        Engine::Json simulated{{"format", 1}, {"package", "DefaultPackage"}, {"version", "Simulate"},
                               {"source", (dir.Path() / "source").string()}, {"assets", assets}};
        dir.Write("app/editor/DefaultPackage.simulate.json", simulated.dump());
        Engine::RuntimeOptions options;
        options.appDir = dir.Path() / "app";
        options.app.isEditor = true;
        // The old runtime is destroyed first. Assigning directly would build the new one while the
        // old one still existed.
        runtime_.reset();
        runtime_ = std::make_unique<Engine::Runtime>(std::move(options));
    }

    // Runs ResourceManager::Initialize to its end.
    void InitializeResources() {
        // Initialize is a routine that may span frames, so it is started and then pumped until it
        // reports its end.
        auto routine = runtime().StartRoutine(Resources::ResourceManager::Instance().Initialize());
        RunUntil([&] { return routine.IsDone(); }, 10);
    }
    // Dereferences the default package without a check, so the resources must be initialized
    // before the call.
    Engine::Assets::Package& Package() { return *Engine::Assets::PackageSystem::Current().DefaultPackage(); }
    int LoadCount(const std::string& location) { return Package().Assets().LoadCount(location); }

    // Bridges the callback of LoadAsync to a plain return value by running frames until the
    // reference arrives. A failed load ends the wait too, with a reference that has no asset. An
    // empty location brings no callback, so it does not suit this helper.
    template <class T>
    std::shared_ptr<Resources::AssetReference<T>> Load(const std::string& location) {
        std::shared_ptr<Resources::AssetReference<T>> out;
        Resources::ResourceManager::Instance().LoadAsync<T>(
            location, [&out](std::shared_ptr<Resources::AssetReference<T>> r) { out = std::move(r); });
        RunUntil([&] { return out != nullptr; }, 10);
        return out;
    }

    // Holds "source" with the asset files and "app" with the application folder; derived fixtures
    // may add folders of their own.
    TempDir dir;
};

}  // namespace Kovra::Testing
