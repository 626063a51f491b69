#pragma once
// Post-processing settings held by volume profiles and blended per camera into a
// volume stack. A component lists its parameters once, in declaration order, in
// its constructor (Register(a, b, ...)). Only the volume system makes
// components (VolumeManager::RegisterComponentType gives it the factory), and it
// calls OnEnable on each one it makes.
#include <string>
#include <vector>

#include "engine/pipeline/VolumeParameter.h"

namespace Engine {

class VolumeComponent {
public:
    virtual ~VolumeComponent() = default;
    VolumeComponent(const VolumeComponent&) = delete;
    VolumeComponent& operator=(const VolumeComponent&) = delete;

    // A profile's component contributes to blending only while active.
    bool active = true;

    virtual bool IsActive() const { return active; }
    virtual bool IsTileCompatible() const { return false; }
    virtual void OnEnable() {}
    virtual void OnDisable() {}

    const std::vector<VolumeParameterBase*>& Parameters() const { return params_; }
    void SetAllOverridesTo(bool state) {
        for (auto* p : params_) p->overrideState = state;
    }

protected:
    VolumeComponent() = default;
    template <class... P>
    void Register(P&... params) {
        (params_.push_back(&params), ...);
    }

private:
    std::vector<VolumeParameterBase*> params_;
};

}  // namespace Engine
