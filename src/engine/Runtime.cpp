/*
 * Drives the scene one frame at a time: messages, services, component callbacks, step routines and
 * destruction run in a fixed order inside Tick. Wake enters a component in live_ and
 * pendingStart_, and a destroyed one can stay listed until CompactLists drops it. Callbacks may
 * create, destroy or move objects, so the loops that call them walk a copy of a list or an index.
 * A suspended routine leaves its resume point in its RoutineTask, and a later routine pass picks
 * it up from there.
 */
#include "engine/Runtime.h"

#include <algorithm>

#include "engine/Errors.h"
#include "engine/SceneBuilder.h"

namespace Engine {

namespace {
// The runtime last built, ticked or made current; cleared when that runtime is destroyed.
Runtime* currentRuntime = nullptr;

// Empty segments are dropped, so "/a//b/" gives "a" and "b". The views point into path and must
// not outlive it.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}
}  // namespace

Runtime::Runtime(RuntimeOptions options)
    : app_(std::move(options.app)),
      device_(options.device),
      prefs_(std::move(options.prefs)),
      wallClock_(std::move(options.wallClock)),
      timeZone_(std::move(options.timeZone)),
      random_(std::move(options.random)),
      resolver_(std::move(options.resolver)),
      appDir_(std::move(options.appDir)) {
    // Parts left null in the options get a default here, so later code such as RunQuit can use
    // them without a check.
    if (!prefs_) prefs_ = std::make_unique<MemoryPrefs>();
    if (!wallClock_) wallClock_ = std::make_unique<SystemWallClock>();
    if (!timeZone_) timeZone_ = std::make_unique<PosixZone>();
    if (!random_) random_ = MakeSystemRandom();
    if (!resolver_) resolver_ = std::make_unique<SystemResolver>();
    if (!appDir_.empty()) builtin_.SetRoot(appDir_ / "builtin");
    log_.SetCapture(options.captureLog);
    currentRuntime = this;
}

Runtime::~Runtime() {
    shuttingDown_ = true;
    // Code run during teardown may ask for Runtime::Current(), so this runtime takes the place of
    // one built since.
    currentRuntime = this;
    // Routine frames first: their locals may still talk to services.
    for (auto& task : tasks_) {
        // Set before the frame is destroyed, so that code run by its locals already sees the
        // routine as done.
        task->stopped = true;
        task->root = Routine();
        task->owner.reset();
    }
    tasks_.clear();
    // Then the scene, without callbacks; dropping the lists breaks object-component cycles.
    std::function<void(SceneObject&)> drop = [&](SceneObject& o) {
        for (auto& child : o.children_) drop(*child);
        for (auto& c : o.components_) c->MarkDestroyed();
        o.MarkDestroyed();
        o.children_.clear();
        o.components_.clear();
    };
    for (auto& root : roots_) drop(*root);
    roots_.clear();
    live_.clear();
    pendingStart_.clear();
    deferredDestroys_.clear();
    // Services with the highest order shut down first, and each OnShutdown has run before the
    // first service is freed.
    for (auto it = services_.rbegin(); it != services_.rend(); ++it) (*it)->OnShutdown();
    while (!services_.empty()) services_.pop_back();
    if (currentRuntime == this) currentRuntime = nullptr;
}

// Throws when there is none; TryCurrent is for callers that can do without a runtime.
Runtime& Runtime::Current() {
    if (!currentRuntime) throw InvalidOperationError("no engine runtime is running");
    return *currentRuntime;
}
Runtime* Runtime::TryCurrent() { return currentRuntime; }
void Runtime::MakeCurrent() { currentRuntime = this; }

// ---------------------------------------------------------------- services

RuntimeService& Runtime::AddService(std::type_index type, std::unique_ptr<RuntimeService> service) {
    if (servicesByType_.count(type)) throw InvalidOperationError("service installed twice: " + DemangledName(typeid(*service)));
    auto& ref = *service;
    // The raw pointer is taken before the unique_ptr is moved into the list.
    servicesByType_[type] = service.get();
    const int order = service->Order();
    // upper_bound puts a service after those of equal order: with orders 0, 10 and 20 present,
    // another 10 goes between 10 and 20.
    auto at = std::upper_bound(services_.begin(), services_.end(), order,
                               [](int o, const std::unique_ptr<RuntimeService>& s) { return o < s->Order(); });
    services_.insert(at, std::move(service));
    servicesChanged_ = true;
    return ref;
}

template <class F>
void Runtime::ForEachService(int phaseIndex, F&& f) {
    // Rebuilt only at the start of a call, so AddService may be called from within f without
    // disturbing the list being walked. Phases() is a bit mask: the value 5 puts a service in
    // phases 0 and 2.
    if (servicesChanged_) {
        for (int phase = 0; phase < 4; ++phase) {
            servicesByPhase_[phase].clear();
            for (auto& s : services_)
                if (s->Phases() & (1u << phase)) servicesByPhase_[phase].push_back(s.get());
        }
        servicesChanged_ = false;
    }
    // A service added during this loop takes its first turn in the next phase.
    const auto& list = servicesByPhase_[phaseIndex];
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        RuntimeService* s = list[i];
        Guarded([&] { f(*s); });
    }
}

// ---------------------------------------------------------------- frames

void Runtime::Tick(double dtSeconds) {
    currentRuntime = this;
    if (hasQuit_) return;
    clock_.Advance(dtSeconds);
    // While this is above zero CompactLists leaves the lists alone, so the indices used by the
    // passes below stay valid.
    ++iterating_;
    DeliverMessages();
    ForEachService(0, [](RuntimeService& s) { s.OnExternalInput(); });
    // Comes before the updates, so a component started here gets its first OnUpdate in the same
    // frame.
    RunStarts();
    RunUpdates(false);
    ForEachService(1, [](RuntimeService& s) { s.OnAfterUpdate(); });
    // Between the two update passes, so OnLateUpdate sees what the routines changed.
    RunRoutinePass();
    RunUpdates(true);
    ForEachService(2, [](RuntimeService& s) { s.OnRender(); });
    --iterating_;
    // While the app is playing, objects handed to Destroy by the callbacks above stay alive until
    // this point.
    RunDeferredDestroys();
    ForEachService(3, [](RuntimeService& s) { s.OnEndOfFrame(); });
    if (quitRequested_ && !hasQuit_) RunQuit();
    CompactLists();
}

void Runtime::RunFrames(int count, double dtSeconds) {
    for (int i = 0; i < count; ++i) Tick(dtSeconds);
}

// Tests before each frame and once after the last: maxFrames of 3 means up to three ticks and four
// tests, and 0 means one test and no tick.
bool Runtime::RunUntil(const std::function<bool()>& pred, int maxFrames, double dtSeconds) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        Tick(dtSeconds);
    }
    return pred();
}

void Runtime::DeliverMessages() {
    if (messages_.empty()) return;
    const int64_t frame = clock_.FrameCount();
    std::vector<PendingMessage> due;
    // Messages for later frames go to the front, and both groups keep their posting order. The due
    // ones leave messages_ before a handler runs, so a handler can post more; those wait for
    // another Tick even if their frame has already come.
    auto keep = std::stable_partition(messages_.begin(), messages_.end(),
                                      [&](const PendingMessage& m) { return m.frame > frame; });
    std::move(keep, messages_.end(), std::back_inserter(due));
    messages_.erase(keep, messages_.end());
    for (auto& m : due) {
        // Looked up at delivery, not when posted, so an object created in between can receive the
        // message. By plain name only an active object is found.
        auto target = Find(m.objectName);
        if (!target) {
            log_.Write(LogLevel::Warning, "message " + m.method + " to missing object \"" + m.objectName + "\" dropped");
            continue;
        }
        // A copy, because a handler may add or remove components.
        auto components = target->components_;
        for (auto& c : components)
            if (!c->IsDestroyed()) Guarded([&] { c->HandleMessage(m.method, m.text); }, c.get());
    }
}

void Runtime::RunStarts() {
    const int64_t frame = clock_.FrameCount();
    const size_t count = pendingStart_.size();
    bool started = false;
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Component> c = pendingStart_[i];
        if (!c) continue;
        if (c->IsDestroyed() || c->started_) {
            pendingStart_[i] = nullptr;
            started = true;
            continue;
        }
        // A component waits until a frame after the one it woke in: with wakeFrame_ 10, OnStart
        // can run from frame 11. Disabled or inactive components keep their place and are tried
        // again each frame.
        if (c->wakeFrame_ >= frame || !c->enabled_ || !c->Owner().ActiveInHierarchy()) continue;
        c->started_ = true;
        // Emptied and not erased, so the entries still to be visited keep their positions until
        // the loop is over.
        pendingStart_[i] = nullptr;
        started = true;
        Guarded(
            [&] {
                // When OnStart is a coroutine, this call only creates it. StartRoutine then runs
                // its first stretch and ties it to the component.
                Routine routine = c->OnStart();
                if (!routine.IsEmpty()) StartRoutine(std::move(routine), c.get());
            },
            c.get());
    }
    if (started) std::erase(pendingStart_, nullptr);
}

void Runtime::RunUpdates(bool late) {
    // Components woken during the pass are appended beyond count and wait for the next pass. Each
    // is copied out as a shared_ptr, since an append may move the vector's storage.
    const size_t count = live_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Component> c = live_[i];
        if (c->IsDestroyed() || !c->started_ || !c->enabled_ || !c->Owner().ActiveInHierarchy()) continue;
        Guarded([&] { late ? c->OnLateUpdate() : c->OnUpdate(); }, c.get());
    }
}

void Runtime::RunRoutinePass() {
    const size_t count = tasks_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<RoutineTask> task = tasks_[i];
        // running is above zero when the routine is on the call stack, as when it calls Tick
        // itself; resuming it then would be undefined behaviour.
        if (task->finished || task->stopped || task->running > 0 || !WaitMet(*task)) continue;
        Resume(task);
    }
}

void Runtime::RunDeferredDestroys() {
    while (!deferredDestroys_.empty()) {
        // The queue is taken over first, so OnDestroy callbacks can add to it; the outer loop
        // handles those additions in the same frame.
        auto batch = std::move(deferredDestroys_);
        deferredDestroys_.clear();
        for (auto& object : batch) {
            if (auto o = std::dynamic_pointer_cast<SceneObject>(object)) DestroyNow(Ref<SceneObject>(o));
            else if (auto c = std::dynamic_pointer_cast<Component>(object)) DestroyNow(Ref<Component>(c));
            else if (object) object->MarkDestroyed();
        }
    }
}

void Runtime::RunQuit() {
    auto components = live_;
    for (auto& c : components)
        if (!c->IsDestroyed() && c->enabled_ && c->Owner().ActiveInHierarchy()) Guarded([&] { c->OnQuit(); }, c.get());
    // Saved after OnQuit, so preferences set there are included, and before the scene is
    // destroyed. Roots marked kept are destroyed as well.
    Guarded([&] { prefs_->Save(); });
    auto roots = roots_;
    for (auto& r : roots) DestroyNow(Ref<SceneObject>(r));
    hasQuit_ = true;
}

void Runtime::CompactLists() {
    // A Tick nested inside another gets here with iterating_ still above zero; the dirty flag then
    // stays set for the outer one.
    if (!listsDirty_ || iterating_ > 0) return;
    listsDirty_ = false;
    std::erase_if(live_, [](const std::shared_ptr<Component>& c) { return c->IsDestroyed(); });
    std::erase_if(pendingStart_, [](const std::shared_ptr<Component>& c) { return !c || c->IsDestroyed(); });
    // A stopped task whose routine is still on the stack must stay until it suspends or ends.
    std::erase_if(tasks_, [](const std::shared_ptr<RoutineTask>& t) { return (t->finished || t->stopped) && t->running == 0; });
    // The scan over all objects is skipped unless one has died since the last time.
    if (deadObjects_ > 0) {
        std::erase_if(creationOrder_, [](const std::weak_ptr<SceneObject>& w) {
            auto o = w.lock();
            return !o || o->IsDestroyed();
        });
        deadObjects_ = 0;
    }
}

// ---------------------------------------------------------------- scene

std::shared_ptr<SceneObject> Runtime::RegisterObject(std::string name, SceneObject* parent) {
    // Ownership runs downwards: a parent's list owns its children and roots_ owns the roots.
    // parent_ and creationOrder_ are weak and keep nothing alive.
    auto object = std::make_shared<SceneObject>(*this, std::move(name));
    if (parent) {
        object->parent_ = std::static_pointer_cast<SceneObject>(parent->shared_from_this());
        parent->children_.push_back(object);
    } else {
        roots_.push_back(object);
    }
    creationOrder_.push_back(object);
    return object;
}

Ref<SceneObject> Runtime::CreateObject(std::string name) { return Ref<SceneObject>(RegisterObject(std::move(name), nullptr)); }

// A leading "/" walks names down from the roots and also finds inactive objects; a plain name
// gives the first active match in creation order. On a path, each level follows the first living
// child with the right name, and if that leads nowhere the next root of the same name is tried.
Ref<SceneObject> Runtime::Find(std::string_view nameOrPath) const {
    if (nameOrPath.starts_with('/')) {
        const auto parts = SplitPath(nameOrPath);
        if (parts.empty()) return {};
        for (const auto& root : roots_) {
            if (root->IsDestroyed() || root->Name() != parts[0]) continue;
            std::shared_ptr<SceneObject> at = root;
            for (size_t i = 1; at && i < parts.size(); ++i) {
                std::shared_ptr<SceneObject> next;
                for (const auto& child : at->children_)
                    if (!child->IsDestroyed() && child->Name() == parts[i]) {
                        next = child;
                        break;
                    }
                at = next;
            }
            if (at) return Ref<SceneObject>(at);
        }
        return {};
    }
    for (const auto& w : creationOrder_) {
        auto o = w.lock();
        if (o && !o->IsDestroyed() && o->Name() == nameOrPath && o->ActiveInHierarchy()) return Ref<SceneObject>(o);
    }
    return {};
}

Ref<SceneObject> Runtime::FindWithTag(std::string_view tag) const {
    for (const auto& w : creationOrder_) {
        auto o = w.lock();
        if (o && !o->IsDestroyed() && o->Tag() == tag && o->ActiveInHierarchy()) return Ref<SceneObject>(o);
    }
    return {};
}

std::vector<Ref<SceneObject>> Runtime::FindAllWithTag(std::string_view tag) const {
    std::vector<Ref<SceneObject>> out;
    for (const auto& w : creationOrder_) {
        auto o = w.lock();
        if (o && !o->IsDestroyed() && o->Tag() == tag && o->ActiveInHierarchy()) out.emplace_back(o);
    }
    return out;
}

// Includes inactive objects, unlike the tag searches.
std::vector<Ref<SceneObject>> Runtime::AllObjects() const {
    std::vector<Ref<SceneObject>> out;
    for (const auto& w : creationOrder_)
        if (auto o = w.lock(); o && !o->IsDestroyed()) out.emplace_back(o);
    return out;
}

void Runtime::SetParent(SceneObject& child, SceneObject* parent) {
    if (child.IsDestroyed()) throw MissingObjectError("cannot move a destroyed object");
    if (parent && parent->IsDestroyed()) throw MissingObjectError("cannot move an object under a destroyed one");
    // Walking up from the new parent, itself included, must not meet child, or the hierarchy would
    // become a loop.
    for (SceneObject* p = parent; p; p = p->parent_.lock().get())
        if (p == &child) throw ArgumentError("an object cannot be moved under itself");
    auto current = child.parent_.lock();
    if (current.get() == parent) return;
    // Activity depends on the parents, so it is read before and after the move; enable or disable
    // callbacks run only if it changed.
    const bool wasActive = child.ActiveInHierarchy();
    // Keeps the object alive between leaving one list and joining the other.
    auto self = std::static_pointer_cast<SceneObject>(child.shared_from_this());
    auto& from = current ? current->children_ : roots_;
    std::erase(from, self);
    if (parent) {
        child.parent_ = std::static_pointer_cast<SceneObject>(parent->shared_from_this());
        parent->children_.push_back(self);
    } else {
        child.parent_.reset();
        roots_.push_back(self);
    }
    const bool isActive = child.ActiveInHierarchy();
    if (wasActive != isActive) isActive ? ActivateTree(child) : DeactivateTree(child);
    // Parents hear of the move before their children, and components that have not woken are
    // skipped. The lists are copied because OnParentChanged may alter them.
    std::function<void(SceneObject&)> notify = [&](SceneObject& o) {
        auto components = o.components_;
        for (auto& c : components)
            if (c->woken_ && !c->IsDestroyed()) Guarded([&] { c->OnParentChanged(); }, c.get());
        auto children = o.children_;
        for (auto& ch : children) notify(*ch);
    };
    notify(child);
}

void Runtime::KeepAcrossLoads(const Ref<SceneObject>& object) {
    if (!object) return;
    // LoadScene decides root by root, so keeping any object keeps the whole tree it belongs to.
    object->Root()->kept_ = true;
}

std::vector<std::shared_ptr<SceneObject>> Runtime::BuildAndWake(const SceneAsset& asset, SceneObject* parent,
                                                                std::string_view rootSuffix) {
    std::vector<std::shared_ptr<SceneObject>> built;
    {
        // Above zero, this stops Attach from waking components as they are added. The guard below
        // lowers it again even when Build throws.
        ++building_;
        struct Done {
            int& counter;
            ~Done() { --counter; }
        } done{building_};
        built = SceneBuilder::Build(*this, asset, parent);
    }
    // Done before the first wake, so OnWake already sees the final name: "Coin" becomes
    // "Coin(Clone)".
    if (!built.empty() && !rootSuffix.empty()) built.front()->SetName(built.front()->Name() + std::string(rootSuffix));
    // Everything exists and is wired before the first wake, in file order.
    for (auto& object : built)
        if (!object->IsDestroyed() && object->ActiveInHierarchy()) {
            // An earlier OnWake may have activated this object and woken its components, hence the
            // woken_ test. Components on inactive objects are left for ActivateTree.
            auto components = object->components_;
            for (auto& c : components)
                if (!c->woken_ && !c->IsDestroyed()) Wake(*c);
        }
    return built;
}

void Runtime::LoadScene(const SceneAsset& scene) {
    auto roots = roots_;
    // Destroyed at once and not queued, so the old scene's OnDestroy calls finish before
    // activeScene_ changes and the new objects are built.
    for (auto& root : roots)
        if (!root->kept_ && !root->IsDestroyed()) DestroyNow(Ref<SceneObject>(root));
    activeScene_ = scene.Name();
    BuildAndWake(scene, nullptr, {});
}

Ref<SceneObject> Runtime::Instantiate(const SceneAsset& templ, const Ref<SceneObject>& parent) {
    // A destroyed parent tests false and is passed as null, just like one that was not set.
    auto built = BuildAndWake(templ, parent ? parent.Get() : nullptr, "(Clone)");
    if (built.empty()) return {};
    return Ref<SceneObject>(built.front());
}

// ---------------------------------------------------------------- lifecycle

void Runtime::Attach(SceneObject& object, const std::shared_ptr<Component>& component) {
    if (object.IsDestroyed()) throw MissingObjectError("cannot add a component to a destroyed object");
    // Owner and component now hold each other by shared_ptr; the cycle lasts until destruction
    // removes the component from the object's list.
    component->owner_ = std::static_pointer_cast<SceneObject>(object.shared_from_this());
    object.components_.push_back(component);
    if (building_ == 0 && object.ActiveInHierarchy()) Wake(*component);
}

void Runtime::Wake(Component& c) {
    // Set before OnWake, so that activation changes made inside it do not wake the component a
    // second time.
    c.woken_ = true;
    c.wakeFrame_ = clock_.FrameCount();
    auto self = std::static_pointer_cast<Component>(c.shared_from_this());
    live_.push_back(self);
    pendingStart_.push_back(self);
    Guarded([&] { c.OnWake(); }, &c);
    // Tested after OnWake, which may have destroyed, disabled or deactivated the component.
    if (!c.IsDestroyed() && c.enabled_ && c.Owner().ActiveInHierarchy()) CallEnable(c);
}

// enableCalled_ makes OnEnable and OnDisable alternate, whichever caller comes first. It changes
// before the callback, so a repeated request from inside returns at once.
void Runtime::CallEnable(Component& c) {
    if (c.enableCalled_) return;
    c.enableCalled_ = true;
    Guarded([&] { c.OnEnable(); }, &c);
}

void Runtime::CallDisable(Component& c) {
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    Guarded([&] { c.OnDisable(); }, &c);
}

// Wakes components that have not been active before and enables the others, parents before
// children. Activity is tested again for each component because a callback may switch the object
// off midway.
void Runtime::ActivateTree(SceneObject& object) {
    auto components = object.components_;
    for (auto& c : components) {
        if (c->IsDestroyed() || !object.ActiveInHierarchy()) continue;
        if (!c->woken_) Wake(*c);
        else if (c->enabled_) CallEnable(*c);
    }
    auto children = object.children_;
    for (auto& child : children)
        if (child->activeSelf_ && !child->IsDestroyed() && child->ActiveInHierarchy()) ActivateTree(*child);
}

void Runtime::DeactivateTree(SceneObject& object) {
    auto components = object.components_;
    for (auto& c : components)
        if (!c->IsDestroyed() && c->woken_) CallDisable(*c);
    auto children = object.children_;
    // A child with activeSelf_ false was inactive already, along with all below it, so its branch
    // needs no callbacks.
    for (auto& child : children)
        if (child->activeSelf_ && !child->IsDestroyed()) DeactivateTree(*child);
}

void Runtime::SetComponentEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    // Stored even when no callback follows, because Wake and ActivateTree consult it later.
    c.enabled_ = enabled;
    if (!c.woken_ || c.IsDestroyed() || !c.Owner().ActiveInHierarchy()) return;
    enabled ? CallEnable(c) : CallDisable(c);
}

void Runtime::Destroy(const Ref<SceneObject>& object) {
    if (!object) return;
    // Outside play nothing is queued and the object goes at once. Queuing it twice during play
    // does no harm, as DestroyNow ignores an object already destroyed.
    if (!app_.isPlaying) return DestroyNow(object);
    deferredDestroys_.push_back(object.Shared());
}

void Runtime::Destroy(const Ref<Component>& component) {
    if (!component) return;
    if (!app_.isPlaying) return DestroyNow(component);
    deferredDestroys_.push_back(component.Shared());
}

void Runtime::DestroyNow(const Ref<SceneObject>& object) {
    if (!object || object->destroying_) return;
    // Holds the object through its callbacks and the final erase, even if they reset the handle
    // that was passed in.
    auto keep = object.Shared();
    auto parent = keep->parent_.lock();
    DestroyObjectTree(*keep);
    auto& list = parent ? parent->children_ : roots_;
    std::erase(list, keep);
}

void Runtime::DestroyObjectTree(SceneObject& object) {
    if (object.IsDestroyed() || object.destroying_) return;
    // Turns away an OnDestroy callback that tries to destroy the same object again.
    object.destroying_ = true;
    // Children go completely first, then all components here are disabled, and only then does each
    // get OnDestroy. The object is marked destroyed last, so the callbacks still see it as alive.
    auto children = object.children_;
    for (auto& child : children) DestroyObjectTree(*child);
    auto components = object.components_;
    for (auto& c : components)
        if (!c->IsDestroyed() && c->woken_) CallDisable(*c);
    for (auto& c : components)
        if (!c->IsDestroyed()) DestroyComponentCallbacks(*c);
    object.MarkDestroyed();
    object.components_.clear();
    object.children_.clear();
    ++deadObjects_;
    listsDirty_ = true;
}

void Runtime::DestroyComponentCallbacks(Component& c) {
    if (c.destroying_) return;
    c.destroying_ = true;
    // A component that has not woken gets no OnDestroy.
    if (c.woken_) {
        CallDisable(c);
        Guarded([&] { c.OnDestroy(); }, &c);
    }
    // Follows OnDestroy, so routines started there are stopped too.
    StopAllRoutines(c);
    c.MarkDestroyed();
    listsDirty_ = true;
}

void Runtime::DestroyNow(const Ref<Component>& component) {
    if (!component || component->destroying_) return;
    auto keep = component.Shared();
    DestroyComponentCallbacks(*keep);
    if (keep->owner_) std::erase(keep->owner_->components_, keep);
}

void Runtime::DestroyAsset(const Ref<Object>& asset) {
    if (!asset) return;
    if (!app_.isPlaying) return DestroyAssetNow(asset);
    deferredDestroys_.push_back(asset.Shared());
}

// Scene objects and components passed as plain Object still take their full destroy path with
// callbacks; other objects are only marked.
void Runtime::DestroyAssetNow(const Ref<Object>& asset) {
    if (!asset) return;
    if (auto o = std::dynamic_pointer_cast<SceneObject>(asset.Shared())) return DestroyNow(Ref<SceneObject>(o));
    if (auto c = std::dynamic_pointer_cast<Component>(asset.Shared())) return DestroyNow(Ref<Component>(c));
    asset->MarkDestroyed();
}

// ---------------------------------------------------------------- routines

RoutineHandle Runtime::StartRoutine(Routine routine, Component* owner) {
    // With nothing to run, or a destroyed owner, the caller gets an empty handle, which reports
    // IsDone.
    if (routine.IsEmpty() || routine.IsDone()) return {};
    if (owner && owner->IsDestroyed()) return {};
    auto task = std::make_shared<RoutineTask>();
    task->root = std::move(routine);
    // The coroutine keeps a plain pointer to the task. The task has its own heap block, so the
    // address holds when tasks_ grows; awaited child routines copy it from their parent.
    task->root.handle_.promise().task = task.get();
    if (owner) task->owner = std::static_pointer_cast<Component>(owner->shared_from_this());
    tasks_.push_back(task);
    // Keeps the routine pass from resuming, and StopTask from destroying, a frame that is
    // executing.
    ++task->running;
    task->root.handle_.resume();
    --task->running;
    if (task->stopped) {
        FinishTask(*task);
        return RoutineHandle(task);
    }
    if (task->root.IsDone()) {
        auto error = task->root.handle_.promise().exception;
        // Cleared so that FinishTask does not log the exception; it is rethrown to the caller
        // instead.
        task->root.handle_.promise().exception = nullptr;
        FinishTask(*task);
        if (error) std::rethrow_exception(error);
    }
    return RoutineHandle(task);
}

void Runtime::Resume(const std::shared_ptr<RoutineTask>& task) {
    auto point = task->resumePoint;
    // Cleared before resuming, because the routine's next co_await fills these fields in again.
    task->wait = WaitKind::None;
    task->resumePoint = {};
    if (!point) return;
    ++task->running;
    // When a child ends, control passes straight to its parent inside this call, so several
    // routines of a chain may run before it returns.
    point.resume();
    --task->running;
    if (task->stopped || task->root.IsDone()) FinishTask(*task);
}

void Runtime::FinishTask(RoutineTask& task) {
    if (task.running > 0) return;
    std::exception_ptr error;
    // Read while the frame exists, since the promise that holds the exception lives in it.
    if (!task.stopped && !task.root.IsEmpty() && task.root.IsDone()) error = task.root.handle_.promise().exception;
    task.finished = true;
    // Moved out first, so code run by the frame's locals finds the task already finished. The
    // frame is then destroyed before owner is released, as those locals may still use the
    // component.
    Routine dropped = std::move(task.root);
    auto owner = std::move(task.owner);
    dropped = Routine();
    listsDirty_ = true;
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            LogException(e, owner.get());
        } catch (...) {
            LogUnknownException(owner.get());
        }
    }
}

void Runtime::StopTask(RoutineTask& task) {
    if (task.finished || task.stopped) return;
    task.stopped = true;
    // A routine that is running now is dropped when it next suspends.
    if (task.running == 0) FinishTask(task);
}

void Runtime::StopRoutine(const RoutineHandle& handle) {
    if (auto task = handle.Task()) StopTask(*task);
}

void Runtime::StopAllRoutines(const Component& owner) {
    // Indexed, with the size read each turn, because destroying a frame may run code that starts
    // more routines.
    for (size_t i = 0; i < tasks_.size(); ++i) {
        auto task = tasks_[i];
        if (task->owner.get() == &owner) StopTask(*task);
    }
}

// Ended tasks can remain in tasks_ until CompactLists, so they are filtered out here.
size_t Runtime::RunningRoutineCount() const {
    return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) {
        return !t->finished && !t->stopped;
    }));
}

bool Runtime::WaitMet(const RoutineTask& task) const {
    // Timed waits also need a later frame, so WaitScaled(0) still pauses until the next one. An
    // operation has no frame test and can resume in the same frame's routine pass.
    switch (task.wait) {
        case WaitKind::NextFrame: return clock_.FrameCount() > task.waitFrame;
        case WaitKind::Scaled:
            return clock_.FrameCount() > task.waitFrame && clock_.ScaledMicros() >= task.targetMicros;
        case WaitKind::Realtime:
            return clock_.FrameCount() > task.waitFrame && clock_.UnscaledMicros() >= task.targetMicros;
        case WaitKind::Operation: return task.operationDone(task.operation);
        case WaitKind::None: return false;
    }
    return false;
}

namespace detail {

void SuspendOn(RoutineTask* task, std::coroutine_handle<> h, WaitKind kind, double seconds) {
    if (!task) throw InvalidOperationError("a routine must be started before it can wait");
    auto& clock = Runtime::Current().Clock();
    // h is the routine that reached the co_await, possibly a nested child. A whole chain shares
    // one task, since only its innermost routine can be waiting.
    task->resumePoint = h;
    task->wait = kind;
    task->waitFrame = clock.FrameCount();
    // The target is absolute: with ScaledMicros() at 1000000 and a wait converted to 2000000, it
    // becomes 3000000.
    if (kind == WaitKind::Scaled) task->targetMicros = clock.ScaledMicros() + EngineClock::ToMicros(seconds);
    if (kind == WaitKind::Realtime) task->targetMicros = clock.UnscaledMicros() + EngineClock::ToMicros(seconds);
    task->operation = nullptr;
    task->operationDone = nullptr;
    task->operationKeepAlive.reset();
}

void SuspendOnOperation(RoutineTask* task, std::coroutine_handle<> h, const void* op, bool (*done)(const void*),
                        std::shared_ptr<const void> keepAlive) {
    if (!task) throw InvalidOperationError("a routine must be started before it can wait");
    task->resumePoint = h;
    task->wait = WaitKind::Operation;
    task->waitFrame = Runtime::Current().Clock().FrameCount();
    // A plain pointer. keepAlive holds its target when a shared_ptr was awaited, and is null when
    // the operation lives in the routine's frame or belongs to the caller.
    task->operation = op;
    task->operationDone = done;
    task->operationKeepAlive = std::move(keepAlive);
}

}  // namespace detail

// ---------------------------------------------------------------- messages, application

void Runtime::PostMessage(std::string objectName, std::string method, std::string text, int64_t deliverAtFrame) {
    // Goes out in the first Tick whose frame number has reached deliverAtFrame; a number already
    // past means the next Tick.
    messages_.push_back({std::move(objectName), std::move(method), std::move(text), deliverAtFrame});
}

void Runtime::SetFocus(bool hasFocus) {
    // Stored first, so OnFocus handlers that read the application state see the new value.
    app_.hasFocus = hasFocus;
    auto components = live_;
    for (auto& c : components)
        if (!c->IsDestroyed() && c->enabled_ && c->Owner().ActiveInHierarchy())
            Guarded([&] { c->OnFocus(hasFocus); }, c.get());
}

void Runtime::OpenURL(const std::string& address) {
    // Recorded whether or not a hook is set.
    openedUrls_.push_back(address);
    if (openUrlHook_) openUrlHook_(address);
}

// Only raises a flag; Tick acts on it at the end, so the current frame completes first.
void Runtime::RequestQuit() { quitRequested_ = true; }

void Runtime::LogException(const std::exception& e, const Object* context) {
    log_.Write(LogLevel::Exception, ExceptionTypeName(e) + ": " + e.what(), context);
}

// For thrown values that are not a std::exception and so carry no message to log.
void Runtime::LogUnknownException(const Object* context) {
    log_.Write(LogLevel::Exception, "unknown exception", context);
}

}  // namespace Engine
