#pragma once
// Registers the volume components of the custom post-processing with the volume
// system under their menu names ("Custom/DeepFog", "Custom/WarFog",
// "Custom/DetailBloom"). Called by the feature's Create; a second call does nothing.
namespace Package::CustomPPEffect {

void RegisterCustomPostProcessVolumes();

}  // namespace Package::CustomPPEffect
