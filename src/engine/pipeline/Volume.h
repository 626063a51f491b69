#pragma once
// A scene component that applies a volume profile. Only global volumes are
// modelled; they apply to every camera whose volume mask has the object's layer.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/pipeline/VolumeProfile.h"

namespace Engine {

class Volume : public Component {
public:
    bool isGlobal = true;
    float weight = 1;
    float priority = 0;
    Ref<VolumeProfile> sharedProfile;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
