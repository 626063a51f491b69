#pragma once
// The shell's one owner of the resource package "DefaultPackage".
#include <string>
#include <string_view>

#include "core/Singleton.h"

namespace Kovra::Resources {

class ResourceManager : public Singleton<ResourceManager> {
public:
    static constexpr std::string_view DEFAULT_PACKAGE_NAME = "DefaultPackage";

    // "0" in the editor; on a device the package's active version, else the plain
    // error line "GetDefaultPackageVersion failed!!!" and "0".
    static std::string GetDefaultPackageVersion();

private:
    static constexpr std::string_view TAG = "ResourceManager";
};

}  // namespace Kovra::Resources
