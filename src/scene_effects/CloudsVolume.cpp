/*
 * Stacks instanced copies of a quad vertically and submits them in one draw call per late update.
 * Enabling computes the matrices and sends the material its height values; late updates reuse the
 * stored matrices, so nothing is drawn until an enabling has filled them.
 */
#include "scene_effects/CloudsVolume.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/render/SystemInfo.h"

namespace Package::SceneEffect {

using namespace Engine;

namespace {

int32_t CloudsPositionId() {
    static const int32_t id = Shader::PropertyIdOf("_cloudsPosition");
    return id;
}

int32_t CloudsHeightId() {
    static const int32_t id = Shader::PropertyIdOf("_cloudsHeight");
    return id;
}

}  // namespace

void CloudsVolume::DescribeType(ComponentType<CloudsVolume>& type) {
    type.Field("volumeSamples", &CloudsVolume::volumeSamples).Field("volumeSize", &CloudsVolume::volumeSize);
}

void CloudsVolume::OnEnable() {
    if (SystemInfo::SupportsInstancing()) InitClouds();
}

void CloudsVolume::InitClouds() {
    const auto& t = Owner().GetTransform();
    const Vector3 p = t.Position();
    const Quaternion r = t.Rotation();
    const Vector3 s = t.LocalScale();
    if (cloudsMaterial) {
        cloudsMaterial->SetFloat(CloudsPositionId(), p.y);
        cloudsMaterial->SetFloat(CloudsHeightId(), volumeSize);
    }
    // Clamping to 0 keeps a negative count from turning into a huge size_t. The list grows when
    // needed but does not shrink.
    if (_matrices.size() < static_cast<size_t>(std::max(volumeSamples, 0)))
        _matrices.assign(static_cast<size_t>(volumeSamples), Matrix4x4::Identity());
    if (volumeSamples < 1) return;
    const Vector3 up = Vector3::Up();
    // With 10 samples and size 100 the step is 5, so the quads run from p.y + 25 down to p.y - 20,
    // the last one 9 steps below the first.
    const float step = (volumeSize / static_cast<float>(volumeSamples)) * 0.5f;
    const Vector3 start = p + up * (step * static_cast<float>(volumeSamples) * 0.5f);
    for (int32_t i = 0; i < volumeSamples; ++i)
        _matrices[static_cast<size_t>(i)] = Matrix4x4::TRS(start - up * (step * static_cast<float>(i)), r, s);
}

void CloudsVolume::OnLateUpdate() {
    if (!SystemInfo::SupportsInstancing()) return;
    // After the count is lowered, the surplus matrices at the end of the list stay undrawn.
    const int32_t count = std::min(volumeSamples, static_cast<int32_t>(_matrices.size()));
    if (count <= 0 || !quadMesh || !cloudsMaterial) return;
    Graphics::DrawMeshInstanced(quadMesh, 0, cloudsMaterial, _matrices, count);
}

}  // namespace Package::SceneEffect

KOVRA_REGISTER_COMPONENT(Package::SceneEffect::CloudsVolume, "CloudsVolume")
