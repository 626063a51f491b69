#pragma once
// Lookup tables over the built-in file manifest, built once on first use.
#include <string>
#include <unordered_map>

#include "resources/BuildinFileManifest.h"

namespace Kovra::Resources {

class BuildinFileHelper final {
public:
    // Builds the tables once. The flag is set before the manifest is read, so a
    // missing manifest is never looked for again.
    static void Init();
    static bool FileExists(const std::string& packageName, const std::string& fileName, const std::string& fileCRC32);

private:
    class PackageQuery {
    public:
        PackageQuery() { Elements.reserve(1000); }
        std::unordered_map<std::string, BuildinFileManifest::Element> Elements;
    };

    static std::unordered_map<std::string, PackageQuery>& Packages();

    inline static bool _isInit = false;
};

}  // namespace Kovra::Resources
