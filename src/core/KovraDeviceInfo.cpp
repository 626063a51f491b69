/*
 * Looks the identifier up in the runtime's preferences and, only when the key is absent, draws a
 * UUID from the runtime's random source and stores it.
 */
#include "core/KovraDeviceInfo.h"

#include "engine/Runtime.h"
#include "engine/Text.h"

namespace Kovra {

std::string KovraDeviceInfo::DeviceId() const {
    auto& runtime = Engine::Runtime::Current();
    auto& prefs = runtime.Prefs();
    if (prefs.HasKey(DEVICE_ID_KEY)) return prefs.GetString(DEVICE_ID_KEY);
    std::string id = Engine::NewUuid(runtime.Random());
    prefs.SetString(DEVICE_ID_KEY, id);
    return id;
}

}  // namespace Kovra
