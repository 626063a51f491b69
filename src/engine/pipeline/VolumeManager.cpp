/*
 * Holds a process-wide list of component types and a per-runtime list of volumes, and blends the
 * volumes into a stack. Volumes enter and leave the list through their enable and disable hooks,
 * while profiles and stacks build their components from the type list. Update filters the volumes
 * into a scratch list ordered by priority, then walks it once, writing into the stack components
 * whose types match.
 */
#include "engine/pipeline/VolumeManager.h"

#include <algorithm>

#include "engine/Errors.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/pipeline/Volume.h"
#include "engine/render/Mathf.h"

namespace Engine {

namespace {
// The list is built on first use, so a registration running during static initialisation in
// another source file still finds it constructed.
std::vector<VolumeComponentType>& Types() {
    static std::vector<VolumeComponentType> types;
    return types;
}
}  // namespace

VolumeManager::VolumeManager(Runtime& runtime) : RuntimeService(runtime) {}
VolumeManager::~VolumeManager() = default;

VolumeManager& VolumeManager::Instance() { return Runtime::Current().Service<VolumeManager>(); }

void VolumeManager::RegisterComponentType(std::type_index type, std::string menuName, Factory factory) {
    if (FindType(type)) return;
    Types().push_back({type, std::move(menuName), std::move(factory)});
}

const std::vector<VolumeComponentType>& VolumeManager::ComponentTypes() { return Types(); }

const VolumeComponentType* VolumeManager::FindType(std::type_index type) {
    for (const auto& t : Types())
        if (t.type == type) return &t;
    return nullptr;
}

std::unique_ptr<VolumeComponent> VolumeManager::Make(std::type_index type) {
    const auto* t = FindType(type);
    if (!t) throw InvalidOperationError("volume component type not registered: " + std::string(type.name()));
    return t->factory();
}

VolumeStack& VolumeManager::DefaultStack() {
    if (!default_) default_ = std::make_unique<VolumeStack>();
    return *default_;
}

// A volume is listed at most once, so a repeated call cannot make it blend twice.
void VolumeManager::Register(Volume* volume) {
    if (std::find(volumes_.begin(), volumes_.end(), volume) == volumes_.end()) volumes_.push_back(volume);
}

void VolumeManager::Unregister(Volume* volume) { std::erase(volumes_, volume); }

void VolumeManager::Update(VolumeStack& stack, const Transform* /*trigger*/, int32_t layerMask) {
    for (const auto& e : stack.Components())
        for (auto* p : e.component->Parameters()) p->SetToDefault();
    sorted_.clear();
    for (Volume* v : volumes_) {
        if (!v->IsActiveAndEnabled() || !v->isGlobal || !v->sharedProfile || v->weight <= 0) continue;
        // Layer 5 gives bit 32, so a mask of 33 (layers 0 and 5) accepts it. Masking with 31 keeps
        // the shift below the width of the integer.
        const uint32_t bit = 1u << (static_cast<uint32_t>(v->Owner().Layer()) & 31u);
        if ((static_cast<uint32_t>(layerMask) & bit) == 0) continue;
        // Insertion keeps the enabling order among equal priorities.
        auto at = std::upper_bound(sorted_.begin(), sorted_.end(), v->priority,
                                   [](float p, const Volume* o) { return p < o->priority; });
        // Volumes enabled with priorities 1, 0, 1 end up as 0, first 1, second 1, so the last
        // enabled of the equals blends last.
        sorted_.insert(at, v);
    }
    for (Volume* v : sorted_) {
        const float w = Mathf::Clamp01(v->weight);
        for (const auto& e : v->sharedProfile->Components()) {
            if (!e.component->active) continue;
            VolumeComponent* target = stack.GetComponent(e.type);
            if (!target) continue;
            const auto& from = e.component->Parameters();
            const auto& to = target->Parameters();
            // Parameters pair up by index. Both components come from the same type's factory, so
            // index i is the same kind on both sides, as the cast inside InterpFrom requires.
            for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
                if (!from[i]->overrideState) continue;
                // Each volume blends from the result so far: a float at 0 taken towards 10 at
                // weight 0.5 gives 5, and a later volume with 20 at 0.5 gives 12.5.
                to[i]->InterpFrom(*from[i], w);
                to[i]->overrideState = true;
            }
        }
    }
}

}  // namespace Engine
