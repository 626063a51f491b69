/*
 * Turns the manifest's JSON into a flat list of elements, in file order and with duplicates kept.
 */
#include "resources/BuildinFileManifest.h"

#include "engine/Errors.h"

namespace Kovra::Resources {

std::shared_ptr<BuildinFileManifest> BuildinFileManifest::FromJson(const Engine::Json& json) {
    if (!json.is_object()) throw Engine::JsonError("the built-in file manifest is not an object");
    auto manifest = std::make_shared<BuildinFileManifest>();
    auto files = json.find("BuildinFiles");
    // A missing list, or one that is not an array, gives an empty manifest, whereas a root that is
    // not an object throws.
    if (files == json.end() || !files->is_array()) return manifest;
    for (const auto& e : *files) {
        if (!e.is_object()) continue;
        Element element;
        Engine::JsonRead(e, "PackageName", element.PackageName);
        Engine::JsonRead(e, "FileName", element.FileName);
        Engine::JsonRead(e, "FileCRC32", element.FileCRC32);
        manifest->BuildinFiles.push_back(std::move(element));
    }
    return manifest;
}

}  // namespace Kovra::Resources
