#pragma once
// Names of the built-in package files.
#include <string_view>

namespace Kovra::Resources {

class BuildinFileDefine {
public:
    // The folder of the raw-file area under which the asset-package system keeps
    // built-in package files (raw/BuildinFiles/<package>/<file>).
    static constexpr std::string_view RootFolderName = "BuildinFiles";
};

}  // namespace Kovra::Resources
