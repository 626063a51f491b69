#pragma once
// The engine: owns the scene, the clock, the log, the stored preferences, the
// built-in resources, the application values, the routines and the services.
// One per process in the host and one per test; shell code reaches it through
// Runtime::Current() and the static facades (Time, App, Prefs, EngineLog, ...).
//
// One frame (Tick), in this fixed order:
//   0. frame count + 1; time advances
//   1. external input: messages to named objects that are due, then the services'
//      input (finished HTTP transfers, package operations and their callbacks)
//   2. start: components that woke before this frame and have not started, in wake order
//   3. update; then the services' after-update step (tweens)
//   4. routines: one pass in start order, resuming each whose wait is met
//   5. late update; then the services' render step
//   6. end of frame: deferred destroys; the services' end of frame; a pending quit
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/AppInfo.h"
#include "engine/Assets.h"
#include "engine/BuiltinStore.h"
#include "engine/Component.h"
#include "engine/EngineClock.h"
#include "engine/HostResolver.h"
#include "engine/Logger.h"
#include "engine/PrefsStore.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/RuntimeService.h"
#include "engine/SceneObject.h"
#include "engine/TimeZone.h"
#include "engine/WallClock.h"

namespace Engine {

struct RuntimeOptions {
    AppInfo app;
    DeviceInfo device;
    // Defaults: memory preferences, system wall clock and zone, a randomly seeded source.
    std::unique_ptr<PrefsStore> prefs;
    std::unique_ptr<WallClock> wallClock;
    std::unique_ptr<TimeZoneSource> timeZone;
    std::unique_ptr<RandomSource> random;
    // Default: the system resolver (local hosts database only).
    std::unique_ptr<HostResolver> resolver;
    // The application folder: builtin/ holds the built-in resources, raw/ the raw files.
    std::filesystem::path appDir;
    bool captureLog = true;
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The newest runtime is current until it is destroyed or another is made current.
    static Runtime& Current();
    static Runtime* TryCurrent();
    void MakeCurrent();

    // --- frames ---
    void Tick(double dtSeconds = 1.0 / 60);
    void RunFrames(int count, double dtSeconds = 1.0 / 60);
    // Ticks until pred() holds (tested before each frame); false when maxFrames pass first.
    bool RunUntil(const std::function<bool()>& pred, int maxFrames, double dtSeconds = 1.0 / 60);
    EngineClock& Clock() { return clock_; }
    const EngineClock& Clock() const { return clock_; }

    // --- services of the engine ---
    Logger& Log() { return log_; }
    PrefsStore& Prefs() { return *prefs_; }
    BuiltinStore& Builtin() { return builtin_; }
    AppInfo& App() { return app_; }
    DeviceInfo& Device() { return device_; }
    WallClock& Wall() { return *wallClock_; }
    TimeZoneSource& Zone() { return *timeZone_; }
    RandomSource& Random() { return *random_; }
    HostResolver& Resolver() { return *resolver_; }
    const std::filesystem::path& AppDir() const { return appDir_; }
    void ReplacePrefs(std::unique_ptr<PrefsStore> prefs) { prefs_ = std::move(prefs); }
    void ReplaceWallClock(std::unique_ptr<WallClock> clock) { wallClock_ = std::move(clock); }
    void ReplaceTimeZone(std::unique_ptr<TimeZoneSource> zone) { timeZone_ = std::move(zone); }
    void ReplaceRandom(std::unique_ptr<RandomSource> random) { random_ = std::move(random); }
    void ReplaceResolver(std::unique_ptr<HostResolver> resolver) { resolver_ = std::move(resolver); }

    // A service of type S (constructible from Runtime&), made on first use.
    template <class S>
    S& Service() {
        if (auto* existing = TryService<S>()) return *existing;
        return static_cast<S&>(AddService(typeid(S), std::make_unique<S>(*this)));
    }
    template <class S>
    S* TryService() const {
        auto it = servicesByType_.find(typeid(S));
        return it == servicesByType_.end() ? nullptr : static_cast<S*>(it->second);
    }
    // Installs a service made by the caller (e.g. a scripted transport in tests).
    template <class S>
    S& InstallService(std::unique_ptr<S> service) {
        return static_cast<S&>(AddService(typeid(S), std::move(service)));
    }

    // --- scene ---
    Ref<SceneObject> CreateObject(std::string name);
    // "/A/B": by path from a root; "Name": the first active object of that name in creation order.
    Ref<SceneObject> Find(std::string_view nameOrPath) const;
    Ref<SceneObject> FindWithTag(std::string_view tag) const;
    std::vector<Ref<SceneObject>> FindAllWithTag(std::string_view tag) const;
    const std::vector<std::shared_ptr<SceneObject>>& RootObjects() const { return roots_; }
    // Every live object in creation order.
    std::vector<Ref<SceneObject>> AllObjects() const;

    // Deferred to the end of the frame while playing, immediate while editing.
    void Destroy(const Ref<SceneObject>& object);
    void Destroy(const Ref<Component>& component);
    void DestroyNow(const Ref<SceneObject>& object);
    void DestroyNow(const Ref<Component>& component);
    // Assets (materials, meshes, textures, buffers): the same timing as Destroy, no callbacks.
    void DestroyAsset(const Ref<Object>& asset);
    void DestroyAssetNow(const Ref<Object>& asset);

    // Applies to the object's root, with everything under it.
    void KeepAcrossLoads(const Ref<SceneObject>& object);
    // Single mode: destroys every object not kept, then builds and wakes the scene.
    void LoadScene(const SceneAsset& scene);
    // Builds a template under `parent` (or as a root) and wakes it inside the call.
    Ref<SceneObject> Instantiate(const SceneAsset& templ, const Ref<SceneObject>& parent = {});
    const std::string& ActiveSceneName() const { return activeScene_; }

    // --- routines ---
    // Runs the first stretch now; an exception thrown there reaches the caller.
    RoutineHandle StartRoutine(Routine routine, Component* owner = nullptr);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines(const Component& owner);
    size_t RunningRoutineCount() const;

    // --- messages to named objects (reports from native code) ---
    // Delivered in phase 1 of frame `deliverAtFrame` (or the next frame when that has passed).
    void PostMessage(std::string objectName, std::string method, std::string text, int64_t deliverAtFrame);

    // --- application ---
    void SetFocus(bool hasFocus);
    void OpenURL(const std::string& address);
    const std::vector<std::string>& OpenedURLs() const { return openedUrls_; }
    void SetOpenURLHook(std::function<void(const std::string&)> hook) { openUrlHook_ = std::move(hook); }
    void RequestQuit();
    bool QuitRequested() const { return quitRequested_; }
    bool HasQuit() const { return hasQuit_; }

    // Runs an engine callback, logging an exception that escapes it.
    template <class F>
    void Guarded(F&& f, const Object* context = nullptr) {
        try {
            f();
        } catch (const std::exception& e) {
            LogException(e, context);
        } catch (...) {
            LogUnknownException(context);
        }
    }
    void LogException(const std::exception& e, const Object* context);
    void LogUnknownException(const Object* context);

private:
    friend class SceneObject;
    friend class Component;
    friend void detail::SuspendOn(RoutineTask*, std::coroutine_handle<>, WaitKind, double);
    friend void detail::SuspendOnOperation(RoutineTask*, std::coroutine_handle<>, const void*,
                                           bool (*)(const void*), std::shared_ptr<const void>);
    friend class SceneBuilder;

    RuntimeService& AddService(std::type_index type, std::unique_ptr<RuntimeService> service);

    // lifecycle
    void Attach(SceneObject& object, const std::shared_ptr<Component>& component);
    void Wake(Component& component);
    void ActivateTree(SceneObject& object);
    void DeactivateTree(SceneObject& object);
    void CallEnable(Component& c);
    void CallDisable(Component& c);
    void SetComponentEnabled(Component& c, bool enabled);
    void DestroyObjectTree(SceneObject& object);
    void DestroyComponentCallbacks(Component& c);
    void DetachObject(SceneObject& object);
    void SetParent(SceneObject& child, SceneObject* parent);
    std::shared_ptr<SceneObject> RegisterObject(std::string name, SceneObject* parent);
    std::vector<std::shared_ptr<SceneObject>> BuildAndWake(const SceneAsset& asset, SceneObject* parent,
                                                           std::string_view rootSuffix);

    // frame phases
    void DeliverMessages();
    void RunStarts();
    void RunUpdates(bool late);
    void RunRoutinePass();
    void RunDeferredDestroys();
    void RunQuit();
    void CompactLists();
    template <class F>
    void ForEachService(int phaseIndex, F&& f);

    // routines
    bool WaitMet(const RoutineTask& task) const;
    void Resume(const std::shared_ptr<RoutineTask>& task);
    void FinishTask(RoutineTask& task);
    void StopTask(RoutineTask& task);

    struct PendingMessage {
        std::string objectName;
        std::string method;
        std::string text;
        int64_t frame;
    };

    EngineClock clock_;
    Logger log_;
    AppInfo app_;
    DeviceInfo device_;
    std::unique_ptr<PrefsStore> prefs_;
    std::unique_ptr<WallClock> wallClock_;
    std::unique_ptr<TimeZoneSource> timeZone_;
    std::unique_ptr<RandomSource> random_;
    std::unique_ptr<HostResolver> resolver_;
    std::filesystem::path appDir_;
    BuiltinStore builtin_;

    std::vector<std::shared_ptr<SceneObject>> roots_;
    std::vector<std::weak_ptr<SceneObject>> creationOrder_;
    std::vector<std::shared_ptr<Component>> live_;          // woken, in wake order
    std::vector<std::shared_ptr<Component>> pendingStart_;  // woken, not started
    std::vector<std::shared_ptr<RoutineTask>> tasks_;       // in start order
    std::vector<std::shared_ptr<Object>> deferredDestroys_;
    std::vector<PendingMessage> messages_;
    std::vector<std::unique_ptr<RuntimeService>> services_;  // sorted by Order()
    std::unordered_map<std::type_index, RuntimeService*> servicesByType_;
    // Per phase, in order; rebuilt before a phase when services were added.
    std::vector<RuntimeService*> servicesByPhase_[4];
    bool servicesChanged_ = false;
    std::vector<std::string> openedUrls_;
    std::function<void(const std::string&)> openUrlHook_;
    std::string activeScene_;
    int iterating_ = 0;
    int building_ = 0;  // scene building attaches components without waking them
    size_t deadObjects_ = 0;
    bool listsDirty_ = false;
    bool quitRequested_ = false;
    bool hasQuit_ = false;
    bool shuttingDown_ = false;
};

}  // namespace Engine
