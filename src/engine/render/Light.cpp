/*
 * Adds the light to the service's list on enabling and removes it on disabling, if a runtime still
 * exists.
 */
#include "engine/render/Light.h"

#include "engine/render/GraphicsService.h"

namespace Engine {

void Light::OnEnable() { GraphicsService::Current().RegisterLight(this); }
void Light::OnDisable() {
    if (auto* graphics = GraphicsService::TryCurrent()) graphics->UnregisterLight(this);
}

}  // namespace Engine
