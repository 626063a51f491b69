#include "ui/VignetteParticleScaler.h"

#include "engine/AppInfo.h"
#include "engine/ComponentRegistry.h"

using namespace Engine;

void VignetteParticleScaler::DescribeType(ComponentType<VignetteParticleScaler>& type) {
    type.Field("_refResolution", &VignetteParticleScaler::_refResolution)
        .Field("_localScale", &VignetteParticleScaler::_localScale)
        .Field("_swapXY", &VignetteParticleScaler::_swapXY);
}

Vector3 VignetteParticleScaler::ScaleFor(int32_t width, int32_t height) const {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float rx = _refResolution.x, ry = _refResolution.y;
    Vector3 scale = _localScale;
    if (w / h > rx / ry) {
        const float f = (w / rx) / (h / ry);
        (_swapXY ? scale.y : scale.x) *= f;
    } else {
        const float f = (h / ry) / (w / rx);
        (_swapXY ? scale.x : scale.y) *= f;
    }
    return scale;
}

void VignetteParticleScaler::OnUpdate() {
    Owner().GetTransform().SetLocalScale(ScaleFor(Device::ScreenWidth(), Device::ScreenHeight()));
}

KOVRA_REGISTER_COMPONENT(VignetteParticleScaler, "VignetteParticleScaler")
