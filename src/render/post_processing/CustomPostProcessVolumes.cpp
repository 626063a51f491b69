/*
 * Links each custom effect's type to a menu name and a way to build it: the fogs are registered by
 * type alone, while the bloom supplies its own factory and type id.
 */
#include "render/post_processing/CustomPostProcessVolumes.h"

#include <memory>

#include "engine/pipeline/VolumeManager.h"
#include "render/post_processing/DeepFog.h"
#include "render/post_processing/DetailBloom.h"
#include "render/post_processing/WarFog.h"

namespace Package::CustomPPEffect {

using namespace Engine;

void RegisterCustomPostProcessVolumes() {
    VolumeManager::RegisterComponentType<DeepFog>("Custom/DeepFog");
    VolumeManager::RegisterComponentType<WarFog>("Custom/WarFog");
    // Only the volume system makes a DetailBloom.
    VolumeManager::RegisterComponentType(typeid(DetailBloom), "Custom/DetailBloom",
                                         [] { return std::unique_ptr<VolumeComponent>(new DetailBloom()); });
}

}  // namespace Package::CustomPPEffect
