#pragma once
// A named node of the scene: tag, layer, active flag, parent and children, components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace Engine {

class Runtime;

// A component type that needs others on its object declares
//   using RequiredComponents = Engine::Requires<A, B>;
// and Add<T>() adds the missing ones first.
template <class... Ts>
struct Requires {};

class SceneObject : public Object {
public:
    SceneObject(Runtime& runtime, std::string name);
    ~SceneObject() override;

    // Makes an active root object in the current runtime.
    static Ref<SceneObject> Create(std::string name);
    // "/A/B": by path from a root; "Name": the first active object of that name.
    static Ref<SceneObject> Find(std::string_view nameOrPath);

    Runtime& GetRuntime() const { return *runtime_; }

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int32_t Layer() const { return layer_; }
    void SetLayer(int32_t layer) { layer_ = layer; }

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    Ref<SceneObject> Parent() const;
    // Null makes it a root. Keeps the object's own active flag.
    void SetParent(const Ref<SceneObject>& parent);
    const std::vector<std::shared_ptr<SceneObject>>& Children() const { return children_; }
    Ref<SceneObject> Root() const;
    // "/Root/Child" from the root of the hierarchy.
    std::string Path() const;
    // Direct or nested child by relative path "A/B".
    Ref<SceneObject> FindChild(std::string_view relativePath) const;
    bool KeptAcrossLoads() const;

    template <class T, class... Args>
    Ref<T> Add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        AddRequired<T>();
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        Attach(component);
        return Ref<T>(component);
    }
    template <class T>
    Ref<T> Get() const {
        for (const auto& c : components_)
            if (auto t = std::dynamic_pointer_cast<T>(c); t && !t->IsDestroyed()) return Ref<T>(t);
        return {};
    }
    template <class T>
    Ref<T> GetOrAdd() {
        if (auto existing = Get<T>()) return existing;
        return Add<T>();
    }
    template <class T>
    std::vector<Ref<T>> GetAll() const {
        std::vector<Ref<T>> out;
        for (const auto& c : components_)
            if (auto t = std::dynamic_pointer_cast<T>(c); t && !t->IsDestroyed()) out.emplace_back(t);
        return out;
    }
    // Depth first: this object, then its children in order; inactive ones only when asked.
    template <class T>
    Ref<T> GetInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return {};
        if (auto own = Get<T>()) return own;
        for (const auto& child : children_)
            if (auto found = child->GetInChildren<T>(includeInactive)) return found;
        return {};
    }
    template <class T>
    std::vector<Ref<T>> GetAllInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object, then its ancestors, nearest first; active objects only.
    template <class T>
    Ref<T> GetInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_.lock().get())
            if (o->ActiveInHierarchy())
                if (auto found = o->Get<T>()) return found;
        return {};
    }
    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

private:
    friend class Runtime;
    friend class SceneBuilder;

    template <class T>
    void AddRequired() {
        if constexpr (requires { typename T::RequiredComponents; }) AddEach(typename T::RequiredComponents{});
    }
    template <class... Ts>
    void AddEach(Requires<Ts...>) {
        (GetOrAdd<Ts>(), ...);
    }
    template <class T>
    void CollectInChildren(std::vector<Ref<T>>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& c : GetAll<T>()) out.push_back(c);
        for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }
    void Attach(const std::shared_ptr<Component>& component);

    Runtime* runtime_;
    std::weak_ptr<SceneObject> parent_;
    std::vector<std::shared_ptr<SceneObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int32_t layer_ = 0;
    bool activeSelf_ = true;
    bool kept_ = false;
    bool destroying_ = false;
    Transform transform_{*this};
};

}  // namespace Engine
