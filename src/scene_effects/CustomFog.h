#pragma once
// A distance-and-height fog drawn by the game's own shaders. Enabling a fog with a
// lookup texture publishes its values as global shader values and, while the
// process-wide switch is on, turns "PP_DEEP_FOG_ON" on; disabling one turns the
// keyword off. The keyword's state follows a last-writer flag shared by all fogs
// (not a count): disabling any fog turns it off, even with another still enabled.
// A fog without a lookup texture neither sends values nor touches the keyword.
#include <cstdint>

#include "engine/Component.h"
#include "engine/ComponentTypeFwd.h"
#include "engine/Ref.h"
#include "engine/render/Gradient.h"
#include "engine/render/Texture.h"

namespace Package::SceneEffect {

class CustomFog : public Engine::Component {
public:
    CustomFog();

    Engine::Ref<Engine::Texture2D> FogLut;
    float StartDis = 10;
    float EndDis = 100;
    // Kept with the scene; not read.
    Engine::Gradient GradientColor;
    float StartY = 0;
    float SmoothY = 0;
    bool EnableFogY = false;

    // The process-wide fog switch.
    static void SetGlobalState(bool isOpen);
    static bool GlobalState();
    // True after a fog with a lookup texture was enabled, false after one was disabled.
    static bool CurState();

    // Sends the shader values again (with the black texture when there is no lookup texture).
    void UpdateShaderParam() { SetShaderParam(); }

    static void DescribeType(Engine::ComponentType<CustomFog>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetShaderParam();

    int32_t _fogLutID;
    int32_t _fogParamID;
    int32_t _enableFogY;
};

}  // namespace Package::SceneEffect
