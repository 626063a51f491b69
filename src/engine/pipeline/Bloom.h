#pragma once
// The pipeline's own bloom settings. Active only while the process-wide switch
// is on and the intensity is above 0.
#include "engine/pipeline/VolumeComponent.h"

namespace Engine {

class Bloom : public VolumeComponent {
public:
    static inline bool GlobalEnable = true;

    MinFloatParameter threshold{0.9f, 0};
    MinFloatParameter intensity{0, 0};
    ClampedFloatParameter scatter{0.7f, 0, 1};
    ColorParameter tint{Color::White()};

    Bloom() { Register(threshold, intensity, scatter, tint); }
    bool IsActive() const override { return GlobalEnable && intensity.Value() > 0; }
};

}  // namespace Engine
