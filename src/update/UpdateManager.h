#pragma once
// Brings the resource package up to date before the game logic loads. For now it
// carries the three operations that compute the resource hosts the package
// downloads from.
#include <string>

#include "core/Singleton.h"

namespace Kovra {

class UpdateManager : public Singleton<UpdateManager> {
public:
    // "{channel}/{platform}/v{application version}", e.g. "TivarnOversea/Android/v1.0.5".
    std::string GetHostServerPath();
    // The server settings' resource servers + "/" + the host path; the settings must exist.
    std::string GetDefaultHostServer();
    std::string GetFallbackHostServer();
};

}  // namespace Kovra
