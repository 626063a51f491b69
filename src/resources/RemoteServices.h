#pragma once
// The remote addresses of package files: host base + "/" + file name. Nothing is
// escaped, and a base that ends in "/" gives two slashes in a row.
#include <string>

#include "engine/assets/PlayModes.h"

namespace Kovra::Resources {

class RemoteServices : public Engine::Assets::IRemoteServices {
public:
    RemoteServices(std::string defaultHostServer, std::string fallbackHostServer);

private:
    // Reached through the asset-package system's interface only.
    std::string GetRemoteMainURL(const std::string& fileName) override;
    std::string GetRemoteFallbackURL(const std::string& fileName) override;

    const std::string _defaultHostServer;
    const std::string _fallbackHostServer;
};

}  // namespace Kovra::Resources
