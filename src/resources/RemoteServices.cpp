/*
 * Builds the main and the fallback address of a package file from two bases fixed at construction:
 * base "a" and file "b.bin" give "a/b.bin".
 */
#include "resources/RemoteServices.h"

namespace Kovra::Resources {

RemoteServices::RemoteServices(std::string defaultHostServer, std::string fallbackHostServer)
    : _defaultHostServer(std::move(defaultHostServer)), _fallbackHostServer(std::move(fallbackHostServer)) {}

std::string RemoteServices::GetRemoteMainURL(const std::string& fileName) { return _defaultHostServer + "/" + fileName; }

std::string RemoteServices::GetRemoteFallbackURL(const std::string& fileName) {
    return _fallbackHostServer + "/" + fileName;
}

}  // namespace Kovra::Resources
