/*
 * Writes a small but complete package source to a temporary folder and keeps it in step with a
 * list of extra assets. The constructor makes the keys and the first source, AddBytes extends the
 * list and rewrites the source, Build signs it into the server folder, and Publish copies that
 * folder into memory content. Build must therefore run before Publish.
 */
#include "PackageKit.h"

#include <algorithm>

#include "PackTool.h"
#include "engine/Json.h"

namespace Kovra::Testing {

namespace fs = std::filesystem;

// Only the file name decides the answer. Package and CRC are just recorded in `asked`, so a test
// can check what was passed.
bool TestQuery::Query(const std::string& packageName, const std::string& fileName, const std::string& fileCRC) {
    asked.push_back(packageName + "/" + fileName + "/" + fileCRC);
    return std::find(names.begin(), names.end(), fileName) != names.end();
}

// The key pair must exist before its public half is copied to the application's trust key. The
// second pair is not trusted there, so its private key gives signatures that the application must
// refuse.
PackageKit::PackageKit() {
    Pack::WriteKeyPair(PrivateKey(), PublicKey());
    Pack::WriteKeyPair(OtherPrivateKey(), dir_.Path() / "keys" / "other-public.pem");
    dir_.Write("app/builtin/PackageTrustKey.pem", ReadText(PublicKey()));
    WriteSource();
}

// Rewrites everything from the constants and extras_, so it can be called again after each change.
void PackageKit::WriteSource() const {
    dir_.Write("source/code/GameLogic.bytes", ContentOf(kCode));
    dir_.Write("source/icons/en.png", MakePng(40, 20));
    dir_.Write("source/prefabs/Box.scene.json",
               R"({"objects": [{"name": "Box", "active": true, "parent": null, "components": []}]})");
    dir_.Write("source/scenes/HotfixEntry.scene.json",
               R"({"objects": [{"name": "EntryRoot", "active": true, "parent": null, "components": []}]})");
    Engine::Json assets = Engine::Json::array({
        Engine::Json{{"location", kCode}, {"path", "code/GameLogic.bytes"}, {"type", "bytes"}},
        Engine::Json{{"location", kIcon}, {"path", "icons/en.png"}, {"type", "sprite"}},
        Engine::Json{{"location", kTemplate}, {"path", "prefabs/Box.scene.json"}, {"type", "template"}},
        Engine::Json{{"location", kScene}, {"path", "scenes/HotfixEntry.scene.json"}, {"type", "scene"}},
    });
    for (const auto& e : extras_) {
        dir_.Write("source/" + e.path, e.bytes);
        assets.push_back(Engine::Json{{"location", e.location}, {"path", e.path}, {"type", "bytes"}});
    }
    // The version here is only the source's own. Build passes its argument to BuildPackage, so
    // Build("2.0.1") gives 2.0.1 without touching this file.
    Engine::Json root{{"package", kPackage}, {"version", "1.0.0"}, {"assets", assets}};
    dir_.Write("source/package.json", root.dump(2));
}

void PackageKit::AddBytes(const std::string& location, size_t size, int seed) {
    std::string path = "extra/" + location + ".bytes";
    // Starts after the six characters of "extra/", so that slash stays: "Code/Copy" becomes
    // "extra/Code_Copy.bytes". A location may be added only once, since BuildPackage refuses
    // duplicates.
    std::replace(path.begin() + 6, path.end(), '/', '_');
    extras_.push_back({location, path, PatternBytes(size, seed)});
    WriteSource();
}

std::vector<uint8_t> PackageKit::ContentOf(const std::string& location) const {
    if (location == kCode) return PatternBytes(3000, 1);
    for (const auto& e : extras_)
        if (e.location == location) return e.bytes;
    // Also reached for the icon, template and scene, whose content is not kept here.
    return {};
}

Engine::Assets::PackageManifest PackageKit::Build(const std::string& version) {
    return Pack::BuildPackage(SourceFolder(), PrivateKey(), ServerFolder(), version);
}

// Copies the files as they are now, so a later Build needs another Publish. The iterator throws if
// the server folder does not exist.
void PackageKit::Publish(Engine::Assets::MemoryContent& content, const std::string& base) const {
    for (const auto& entry : fs::directory_iterator(ServerFolder())) {
        const auto text = ReadText(entry.path());
        content.Put(base + "/" + entry.path().filename().string(), std::vector<uint8_t>(text.begin(), text.end()));
    }
}

}  // namespace Kovra::Testing
