/*
 * Implements the hierarchy side of a scene node: active state, parent links, paths and child
 * lookup. Questions are answered by walking the weak parent links up or the child lists down,
 * while changes that affect other objects are handed to the runtime.
 */
#include "engine/SceneObject.h"

#include "engine/Runtime.h"

namespace Engine {

SceneObject::SceneObject(Runtime& runtime, std::string name) : Object(std::move(name)), runtime_(&runtime) {}
SceneObject::~SceneObject() = default;

Ref<SceneObject> SceneObject::Create(std::string name) { return Runtime::Current().CreateObject(std::move(name)); }
Ref<SceneObject> SceneObject::Find(std::string_view nameOrPath) { return Runtime::Current().Find(nameOrPath); }

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_.lock().get())
        if (!o->activeSelf_) return false;
    return !IsDestroyed();
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    auto parent = parent_.lock();
    // Under an inactive parent only the flag changes, since the effective state stays off.
    const bool parentActive = !parent || parent->ActiveInHierarchy();
    // Set before the runtime is called, so code run by the tree walk already sees the new state.
    activeSelf_ = active;
    if (!parentActive || IsDestroyed()) return;
    if (active) runtime_->ActivateTree(*this);
    else runtime_->DeactivateTree(*this);
}

Ref<SceneObject> SceneObject::Parent() const { return Ref<SceneObject>(parent_.lock()); }

void SceneObject::SetParent(const Ref<SceneObject>& parent) { runtime_->SetParent(*this, parent ? parent.Get() : nullptr); }

Ref<SceneObject> SceneObject::Root() const {
    // Needs an object already owned by a shared_ptr, so it cannot be used during construction.
    auto self = std::const_pointer_cast<SceneObject>(std::static_pointer_cast<const SceneObject>(shared_from_this()));
    while (auto up = self->parent_.lock()) self = up;
    return Ref<SceneObject>(self);
}

std::string SceneObject::Path() const {
    std::string path = "/" + Name();
    for (auto p = parent_.lock(); p; p = p->parent_.lock()) path = "/" + p->Name() + path;
    return path;
}

Ref<SceneObject> SceneObject::FindChild(std::string_view relativePath) const {
    const SceneObject* at = this;
    std::shared_ptr<SceneObject> found;
    size_t start = 0;
    // "A/B" ends with start at 4, past its size of 3. Empty parts are skipped, so "/A//B" works
    // like "A/B" and "" finds nothing.
    while (start <= relativePath.size()) {
        size_t end = relativePath.find('/', start);
        if (end == std::string_view::npos) end = relativePath.size();
        const auto part = relativePath.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        found.reset();
        // The first match is final: if two children are named "A" and just the second holds "B",
        // "A/B" is not found.
        for (const auto& child : at->children_)
            if (!child->IsDestroyed() && child->Name() == part) {
                found = child;
                break;
            }
        if (!found) return {};
        at = found.get();
    }
    return Ref<SceneObject>(found);
}

// The root's flag decides for the whole tree.
bool SceneObject::KeptAcrossLoads() const { return Root()->kept_; }

void SceneObject::Attach(const std::shared_ptr<Component>& component) { runtime_->Attach(*this, component); }

}  // namespace Engine
