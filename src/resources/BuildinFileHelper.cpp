/*
 * Answers whether a package's file is listed in the built-in manifest. Init turns the manifest's
 * flat list into one map per package, keyed by file name, and FileExists runs it on the first
 * query. After that each query is two map lookups, package first and file second, on tables that
 * are not rebuilt.
 */
#include "resources/BuildinFileHelper.h"

#include "engine/BuiltinResources.h"
#include "engine/EngineLog.h"
#include "resources/GameQueryServices.h"

namespace Kovra::Resources {

std::unordered_map<std::string, BuildinFileHelper::PackageQuery>& BuildinFileHelper::Packages() {
    static std::unordered_map<std::string, PackageQuery> _packages(10);
    return _packages;
}

void BuildinFileHelper::Init() {
    if (_isInit) return;
    _isInit = true;
    auto manifest = Engine::BuiltinResources::Load<BuildinFileManifest>("BuildinFileManifest");
    if (!manifest) return;
    auto& packages = Packages();
    for (const auto& element : manifest->BuildinFiles) {
        // The package's table is created on its first element, so a package without elements has
        // none and FileExists stops at the package lookup.
        auto& query = packages[element.PackageName];
        // A repeated name keeps its first entry: a faulty build must not stop the start-up.
        if (!query.Elements.emplace(element.FileName, element).second)
            Engine::EngineLog::Error("BuildinFileManifest lists \"" + element.FileName + "\" twice in package \"" +
                                     element.PackageName + "\"; the first entry is kept");
    }
}

bool BuildinFileHelper::FileExists(const std::string& packageName, const std::string& fileName,
                                   const std::string& fileCRC32) {
    if (!_isInit) Init();
    auto& packages = Packages();
    auto package = packages.find(packageName);
    if (package == packages.end()) return false;
    auto element = package->second.Elements.find(fileName);
    if (element == package->second.Elements.end()) return false;
    if (!GameQueryServices::CompareFileCRC) return true;
    // Compared as text, not as numbers: "0123" does not match "123".
    return element->second.FileCRC32 == fileCRC32;
}

}  // namespace Kovra::Resources
