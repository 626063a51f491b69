#pragma once
// A cloud layer of `volumeSamples` instanced quads stacked along the world's up
// axis through half of `volumeSize` around the object: from p.y + size/4 down in
// steps of size / (2 x samples), each with the object's rotation and local scale.
// The matrices and the material's "_cloudsPosition" and "_cloudsHeight" are set
// at enabling, so moving the object shows only at the next enabling; every late
// frame draws them. Without instancing support it does nothing. Without a quad
// mesh or material nothing is drawn; a count grown while enabled is drawn up to
// the matrices made at enabling.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentTypeFwd.h"
#include "engine/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Mesh.h"

namespace Package::SceneEffect {

class CloudsVolume : public Engine::Component {
public:
    int32_t volumeSamples = 10;
    float volumeSize = 100;
    Engine::Ref<Engine::Mesh> quadMesh;
    Engine::Ref<Engine::Material> cloudsMaterial;

    const std::vector<Engine::Matrix4x4>& Matrices() const { return _matrices; }

    static void DescribeType(Engine::ComponentType<CloudsVolume>& type);

protected:
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    void InitClouds();

    std::vector<Engine::Matrix4x4> _matrices;
};

}  // namespace Package::SceneEffect
