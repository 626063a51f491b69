/*
 * Draws a cloud as several instances of one mesh, with fewer or more layers depending on the
 * camera's distance. OnEnable gathers all that OnUpdate needs: the culling group, the matrices,
 * the property block, the mesh and the material. The visibility callback only flips _isCulling,
 * which OnUpdate tests before it draws. Matrices and culling sphere are taken from the transform
 * at enabling; after a move, InitMatrixAry refreshes the matrices but not the sphere.
 */
#include "scene_effects/Cloud3DRender.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/RecordReader.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/render/SystemInfo.h"

namespace Engine {

// Reads one entry of the lod table, such as {"distance": 30, "layer": 6}, and reports problems as
// text.
template <>
struct FieldCodec<Package::SceneEffect::Cloud3DRender::Lod> {
    static std::string Read(const Json& v, Package::SceneEffect::Cloud3DRender::Lod& out, const FieldContext& context) {
        if (!v.is_object()) return "expects {\"distance\": d, \"layer\": n}";
        return RecordReader(v, context).Field("distance", out.distance).Field("layer", out.layer).Error();
    }
};

}  // namespace Engine

namespace Package::SceneEffect {

using namespace Engine;

namespace {

constexpr int32_t kStepCount = 20;

int32_t ClipFactorId() {
    // Looked up on the first call and kept, so the per-frame update does not search by name.
    static const int32_t id = Shader::PropertyIdOf("_ClipFactor");
    return id;
}

int32_t ClipStepId() {
    static const int32_t id = Shader::PropertyIdOf("_ClipStep");
    return id;
}

}  // namespace

void Cloud3DRender::DescribeType(ComponentType<Cloud3DRender>& type) {
    type.Field("LayerLimit", &Cloud3DRender::LayerLimit)
        .Field("lod", &Cloud3DRender::lod)
        .Field("cullingSphereRadius", &Cloud3DRender::cullingSphereRadius);
}

void Cloud3DRender::OnEnable() {
    if (!SystemInfo::SupportsInstancing()) return;
    _mr = Owner().Get<MeshRenderer>();
    if (!_mr) return;
    InitCulling();
    // A negative LayerLimit counts as 0; cast directly to size_t, -1 would become a huge size.
    _matrixAry.assign(static_cast<size_t>(std::max(LayerLimit, 0)), Matrix4x4::Identity());
    InitMatrixAry();
    // OnUpdate dereferences this block without a test, so it must be filled whenever _mr is set
    // and updates can run.
    _matProperty.emplace();
    GenStepPropertyArray();
    // The instanced draw replaces the renderer's own; left on, it would draw the mesh a second
    // time.
    _mr->SetEnabled(false);
    _material = _mr->SharedMaterial();
    if (_material) _material->SetEnableInstancing(true);
    auto filter = Owner().Get<MeshFilter>();
    _mesh = filter ? filter->SharedMesh() : Ref<Mesh>();
}

void Cloud3DRender::InitCulling() {
    // The group and its callback are made once, while the sphere and the camera below are taken
    // anew at each enabling.
    if (!_cullingGroup) {
        _cullingGroup = std::make_unique<VisibilityGroup>();
        _cullingGroup->onStateChanged = [this](const VisibilityEvent& evt) { OnStateChanged(evt); };
    }
    _bs = BoundingSphere(Owner().GetTransform().Position(), cullingSphereRadius);
    _cullingGroup->SetBoundingSpheres(std::span<const BoundingSphere>(&_bs, 1));
    _cullingGroup->SetBoundingSphereCount(1);
    auto camera = Camera::Main();
    _cullingGroup->targetCamera = camera;
    _cameraTrans = camera ? camera->GetSceneObject() : Ref<SceneObject>();
}

void Cloud3DRender::InitMatrixAry() {
    const size_t limit = static_cast<size_t>(std::max(LayerLimit, 0));
    // Grows the array when LayerLimit was raised after enabling. It is not shrunk when the limit
    // falls; only the first LayerLimit entries are refilled.
    if (_matrixAry.size() < limit) _matrixAry.assign(limit, Matrix4x4::Identity());
    const Matrix4x4 m = Owner().GetTransform().LocalToWorldMatrix();
    std::fill_n(_matrixAry.begin(), limit, m);
}

void Cloud3DRender::OnStateChanged(const VisibilityEvent& evt) { _isCulling = !evt.isVisible; }

void Cloud3DRender::OnUpdate() {
    if (!_mr || _isCulling) return;
    // A table entry may ask for more layers than there are matrices: 12 layers with 10 matrices
    // draw 10.
    const int32_t n = std::min(GetLayer(), static_cast<int32_t>(_matrixAry.size()));
    if (n <= 0 || !_mesh || !_material) return;
    // The check above guarantees n is at least 1 here; 4 layers give a factor of 0.25.
    _matProperty->SetFloat(ClipFactorId(), 1.0f / static_cast<float>(n));
    Graphics::DrawMeshInstanced(_mesh, 0, _material, _matrixAry, n, &*_matProperty);
}

int32_t Cloud3DRender::GetLayer() const {
    // With no table or no camera to measure from, the full LayerLimit is used.
    if (lod.empty() || !_cameraTrans || Owner().IsDestroyed()) return LayerLimit;
    const float d = Vector3::Distance(Owner().GetTransform().Position(), _cameraTrans->GetTransform().Position());
    int32_t n = LayerLimit;
    // With LayerLimit 10 and entries (20, 6) and (50, 3), a distance of 10 stops at once and gives
    // 10, 30 passes the first entry and gives 6, and 60 passes both and gives 3. A distance equal
    // to an entry's already takes that entry.
    for (const Lod& entry : lod) {
        if (d < entry.distance) break;
        n = entry.layer;
    }
    return n;
}

void Cloud3DRender::GenStepPropertyArray() {
    // Once per process, for every cloud.
    static const bool made = [] {
        std::vector<float> steps(kStepCount);
        for (int32_t i = 0; i < kStepCount; ++i) steps[static_cast<size_t>(i)] = static_cast<float>(i + 1);
        Shader::SetGlobalFloatArray(ClipStepId(), steps);
        return true;
    }();
    (void)made;
}

void Cloud3DRender::OnDestroy() {
    if (_mr.IsNone()) return;
    if (_cullingGroup) _cullingGroup->Dispose();
}

}  // namespace Package::SceneEffect

KOVRA_REGISTER_COMPONENT(Package::SceneEffect::Cloud3DRender, "Cloud3DRender")
