/*
 * Ties a volume's enabled span to its place in the volume manager's list.
 */
#include "engine/pipeline/Volume.h"

#include "engine/Runtime.h"

namespace Engine {

void Volume::OnEnable() { VolumeManager::Instance().Register(this); }
void Volume::OnDisable() {
    // Disabling may run with no current runtime, and then there is no list to leave.
    if (auto* runtime = Runtime::TryCurrent()) runtime->Service<VolumeManager>().Unregister(this);
}

}  // namespace Engine
