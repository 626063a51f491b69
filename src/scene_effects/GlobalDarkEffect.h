#pragma once
// Darkens the whole scene through the global keyword "GLOBAL_DARK" and the global
// values "_GlobalDark" and "_LocalDark", and exempts chosen light objects through
// the per-renderer value "_ImmuneGlobalDark" (1 exempt, 0 darkened). A renderer is
// marked through property blocks while editing, when its object has a property
// block cache, or for a particle renderer; otherwise through its own material
// instances (empty slots skipped). The enabled effects are listed process-wide,
// oldest first; disabling the last one turns everything off, disabling another
// applies nothing again (the values last set stay).
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"

namespace Engine {
template <class T>
class ComponentType;
}  // namespace Engine

namespace Package::SceneEffect {

class GlobalDarkEffect : public Engine::Component {
public:
    static int32_t GlobalDarkId();
    static int32_t ImmuneDarkId();
    static int32_t LocalDarkId();

    float g_dark = 0;
    bool localDark = false;

    void SetDarkValue(float v);
    // Exempts every renderer of the object and its descendants, inactive ones included.
    void AddLightObj(const Engine::Ref<Engine::SceneObject>& obj);
    // Ends the exemption of the renderers of the object and its active descendants.
    void RemoveLightObj(const Engine::Ref<Engine::SceneObject>& obj);
    // Ends the exemption of every remembered renderer that still exists.
    void ClearRender();
    void Clear() { ClearRender(); }

    const std::vector<Engine::Ref<Engine::Renderer>>& LightRenderers() const { return _mList; }
    // The enabled effects, oldest first.
    static const std::vector<Engine::Ref<GlobalDarkEffect>>& DarkList();

    static void DescribeType(Engine::ComponentType<GlobalDarkEffect>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetRenderValue(const Engine::Ref<Engine::Renderer>& renderer, float value);

    // A scratch block; before the first enabling one is made when first needed.
    std::optional<Engine::MaterialPropertyBlock> _mpb;
    std::vector<Engine::Ref<Engine::Renderer>> _mList;
};

}  // namespace Package::SceneEffect
