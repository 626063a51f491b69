#pragma once
// A shown pass that must agree to run: the registry calls Setup once per camera
// and frame, before enqueuing the pass, and enqueues it only when Setup is true.
#include "engine/pipeline/RenderingData.h"

namespace Package::RenderExtension {

class ISetupAble {
public:
    virtual ~ISetupAble() = default;
    virtual bool Setup(Engine::RenderingData& renderingData) = 0;
};

}  // namespace Package::RenderExtension
