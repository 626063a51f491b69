#pragma once
// The installation's own lasting identifier, kept in the stored preferences. Only
// the analytics form sends it; the wire elsewhere carries the engine's device id.
#include <string>
#include <string_view>

#include "core/Singleton.h"

namespace Kovra {

class KovraDeviceInfo : public Singleton<KovraDeviceInfo> {
public:
    // The stored identifier, unchanged (even when empty); else a new lower-case UUID,
    // stored without forcing a save.
    std::string DeviceId() const;

private:
    static constexpr std::string_view DEVICE_ID_KEY = "Kovra_Device_Id";
};

}  // namespace Kovra
