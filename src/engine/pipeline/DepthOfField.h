#pragma once
// The pipeline's own depth-of-field settings. Active only while the process-wide
// switch is on and a mode other than Off is chosen.
#include <cstdint>

#include "engine/pipeline/VolumeComponent.h"

namespace Engine {

enum class DepthOfFieldMode : int32_t { Off, Gaussian, Bokeh };

class DepthOfField : public VolumeComponent {
public:
    static inline bool GlobalEnable = true;

    VolumeParameter<DepthOfFieldMode> mode{DepthOfFieldMode::Off};
    MinFloatParameter gaussianStart{10, 0};
    MinFloatParameter gaussianEnd{30, 0};
    MinFloatParameter focusDistance{10, 0.1f};

    DepthOfField() { Register(mode, gaussianStart, gaussianEnd, focusDistance); }
    bool IsActive() const override { return GlobalEnable && mode.Value() != DepthOfFieldMode::Off; }
};

}  // namespace Engine
