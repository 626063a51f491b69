#pragma once
// Clouds as a stack of instances of the object's own mesh: each frame one
// instanced draw of N copies of the object's matrix, N from the distance table
// against the main camera taken at enabling; the shader tells the layers apart by
// instance ("_ClipFactor" = 1/N; the process-wide "_ClipStep" table {1, ..., 20}).
// Nothing is drawn while the visibility sphere placed at enabling is outside that
// camera's view. Without instancing support, or without a mesh renderer, it does
// nothing and the mesh renderer draws the mesh as usual; with them it switches
// the renderer off and instancing on for the shared material, for good.
// N is clamped to the matrix array (LayerLimit entries); N <= 0 draws nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentTypeFwd.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/render/Bounds.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Renderer.h"
#include "engine/render/VisibilityGroup.h"

namespace Package::SceneEffect {

class Cloud3DRender : public Engine::Component {
public:
    struct Lod {
        float distance = 0;  // camera distance from which the entry applies
        int32_t layer = 0;   // layers drawn from that distance on
    };

    int32_t LayerLimit = 10;
    // In increasing distance; the walk stops at the first entry farther than the camera.
    std::vector<Lod> lod;
    float cullingSphereRadius = 10;

    // Refills the instance matrices from the object's current transform.
    void InitMatrixAry();

    const Engine::VisibilityGroup* CullingGroup() const { return _cullingGroup.get(); }
    bool IsCulling() const { return _isCulling; }

    static void DescribeType(Engine::ComponentType<Cloud3DRender>& type);

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void InitCulling();
    void OnStateChanged(const Engine::VisibilityEvent& evt);
    int32_t GetLayer() const;
    static void GenStepPropertyArray();

    std::vector<Engine::Matrix4x4> _matrixAry;
    std::optional<Engine::MaterialPropertyBlock> _matProperty;
    Engine::Ref<Engine::Mesh> _mesh;
    Engine::Ref<Engine::Material> _material;
    Engine::Ref<Engine::MeshRenderer> _mr;
    Engine::BoundingSphere _bs;
    bool _isCulling = false;
    std::unique_ptr<Engine::VisibilityGroup> _cullingGroup;
    Engine::Ref<Engine::SceneObject> _cameraTrans;  // the main camera's object at enabling
};

}  // namespace Package::SceneEffect
