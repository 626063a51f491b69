/*
 * Passes the package's built-in file queries on to BuildinFileHelper, which also reads the
 * CompareFileCRC switch declared here.
 */
#include "resources/GameQueryServices.h"

#include "resources/BuildinFileHelper.h"

namespace Kovra::Resources {

bool GameQueryServices::Query(const std::string& packageName, const std::string& fileName, const std::string& fileCRC) {
    return BuildinFileHelper::FileExists(packageName, fileName, fileCRC);
}

}  // namespace Kovra::Resources
