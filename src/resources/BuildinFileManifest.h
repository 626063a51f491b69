#pragma once
// The built-in file manifest: which package files ship inside the application.
// Written by `kovra-pack builtin` as builtin/BuildinFileManifest.json:
//   {"BuildinFiles": [{"PackageName": "DefaultPackage", "FileName": "...", "FileCRC32": "3735928559"}]}
// FileCRC32 is the decimal text of the file's unsigned CRC-32.
#include <memory>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Object.h"

namespace Kovra::Resources {

class BuildinFileManifest : public Engine::Object {
public:
    struct Element {
        std::string PackageName;
        std::string FileName;
        std::string FileCRC32;
    };

    std::vector<Element> BuildinFiles;

    // Elements that are not objects are skipped; a missing field reads as empty text.
    static std::shared_ptr<BuildinFileManifest> FromJson(const Engine::Json& json);
};

}  // namespace Kovra::Resources
