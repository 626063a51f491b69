/*
 * Converts between local and world values by recursing through the parents up to the root. Nothing
 * is cached, so each read reflects the current hierarchy.
 */
#include "engine/Transform.h"

#include "engine/SceneObject.h"

namespace Engine {

Transform* Transform::Parent() const {
    auto parent = owner_.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* parent = Parent();
    // Stores the local point that the parent's matrix maps back to `world`.
    localPosition_ = parent ? parent->WorldToLocalMatrix().MultiplyPoint3x4(world) : world;
}

Quaternion Transform::Rotation() const {
    const Transform* parent = Parent();
    // Order matters: the local rotation applies first, then the parent's.
    return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
    const Transform* parent = Parent();
    // Multiplying by the parent's rotation again cancels the inverse and leaves `world`.
    localRotation_ = parent ? parent->Rotation().Inverse() * world : world;
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? Vector3::Scale(parent->LossyScale(), localScale_) : localScale_;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    const Transform* parent = Parent();
    return parent ? parent->LocalToWorldMatrix() * local : local;
}

}  // namespace Engine
