/*
 * Builds packages from small source folders in temporary directories, then reads the written files
 * back from disk and compares them with the manifest that Build returned. Each test makes its own
 * PackageKit, which supplies the keys, the source folder and the application folder, so no state
 * passes between tests. The builtin list can only be written after a build, because it takes its
 * files from the server folder, while the simulated manifest needs just the source folder. Bad
 * input must end in a PackError.
 */
#include "PackTool.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "PackageKit.h"
#include "engine/Json.h"
#include "engine/Text.h"
#include "engine/assets/ContentHash.h"
#include "engine/assets/Signing.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using Kovra::Testing::PackageKit;
using Kovra::Testing::ReadText;
using Kovra::Testing::TempDir;

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The kit's four standard assets plus Code/Copy make five assets. Code/Copy and Code/GameLogic are
// both PatternBytes(3000, 1), so they share one content name and four files remain.
TEST(PackToolTest, BuildsASignedFolderOfContentNamedFiles) {
    PackageKit kit;
    kit.AddBytes("Code/Copy", 3000, 1);  // same bytes as the standard code asset
    const auto manifest = kit.Build("2.0.1");
    EXPECT_EQ(manifest.version, "2.0.1");
    EXPECT_EQ(manifest.assets.size(), 5u);
    EXPECT_EQ(manifest.files.size(), 4u) << "equal content is stored once";
    for (const auto& file : manifest.files) {
        const auto bytes = Bytes(ReadText(kit.ServerFolder() / file.name));
        // A SHA-256 digest is 32 bytes, which is 64 hex digits, so the first 64 characters of the
        // name must be the whole digest.
        EXPECT_EQ(file.name.substr(0, 64), file.sha256);
        EXPECT_EQ(Engine::Assets::Sha256::Hex(bytes), file.sha256);
        EXPECT_EQ(Engine::Assets::Crc32(bytes), file.crc32);
        EXPECT_EQ(bytes.size(), file.size);
    }
    EXPECT_EQ(ReadText(kit.ServerFolder() / "DefaultPackage.version"), "2.0.1\n");
    const auto text = ReadText(kit.ServerFolder() / "DefaultPackage_2.0.1.manifest.json");
    // The signature is stored as base64 text. It goes through ParseVersionText before decoding,
    // and Verify then gets the raw bytes.
    auto signature = Engine::Base64Decode(Engine::Assets::ParseVersionText(Bytes(ReadText(kit.ServerFolder() / "DefaultPackage_2.0.1.manifest.sig"))));
    ASSERT_TRUE(signature);
    EXPECT_EQ(Engine::Assets::Signing::Verify(ReadText(kit.PublicKey()), Bytes(text), *signature), std::nullopt);
    // Parsing and writing again must give the same bytes. This shows that Parse drops nothing and
    // that ToJson has one fixed layout, which matters because the signature covers exact bytes.
    EXPECT_EQ(Engine::Assets::PackageManifest::Parse(text).ToJson(), text);
}

TEST(PackToolTest, RefusesABadSourceWithAClearError) {
    struct Case {
        const char* what;
        std::string packageJson;
        const char* error;
    };
    // Several cases also fix the order of the checks. "no package name" has an empty asset list
    // too, yet must complain about the name first. "../a.bytes" does not exist either, yet must be
    // refused for leaving the folder, not for being missing.
    const std::vector<Case> cases = {
        {"missing file", R"({"package": "P", "version": "1", "assets": [{"location": "a", "path": "nope.bytes", "type": "bytes"}]})", "does not exist"},
        {"unknown type", R"({"package": "P", "version": "1", "assets": [{"location": "a", "path": "a.bytes", "type": "sound"}]})", "unknown type \"sound\""},
        {"duplicate location", R"({"package": "P", "version": "1", "assets": [{"location": "a", "path": "a.bytes", "type": "bytes"}, {"location": "a", "path": "a.bytes", "type": "bytes"}]})", "asset \"a\" is listed twice"},
        {"empty package", R"({"package": "P", "version": "1", "assets": []})", "lists no assets"},
        {"path leaves the folder", R"({"package": "P", "version": "1", "assets": [{"location": "a", "path": "../a.bytes", "type": "bytes"}]})", "relative path inside the source folder"},
        {"no package name", R"({"version": "1", "assets": []})", "must name the package"},
        {"bad version", R"({"package": "P", "version": "1 0", "assets": [{"location": "a", "path": "a.bytes", "type": "bytes"}]})", "is not a valid version"},
    };
    PackageKit kit;
    for (const auto& c : cases) {
        // A new folder per case, so output of one case cannot affect the next. a.bytes exists in
        // all of them, which leaves the JSON as the only thing wrong.
        TempDir dir;
        dir.Write("src/a.bytes", "x");
        dir.Write("src/package.json", c.packageJson);
        try {
            Kovra::Pack::BuildPackage(dir.Path() / "src", kit.PrivateKey(), dir.Path() / "out");
            ADD_FAILURE() << c.what << ": built";
        } catch (const Kovra::Pack::PackError& e) {
            // Compares only a part of the message, so the tool may add context such as a path
            // around it.
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.what << ": " << e.what();
        }
    }
    // A folder without package.json must be refused as well, already while reading the source.
    TempDir empty;
    EXPECT_THROW(Kovra::Pack::ReadSource(empty.Path()), Kovra::Pack::PackError);
    // The public key cannot sign.
    EXPECT_THROW(Kovra::Pack::BuildPackage(kit.SourceFolder(), kit.PublicKey(), kit.ServerFolder()), Kovra::Pack::PackError);
}

TEST(PackToolTest, KeepsThePrivateKeyFromOtherUsers) {
    PackageKit kit;
    const auto perms = fs::status(kit.PrivateKey()).permissions();
    // Only the group and others bits are tested: mode 0600 masked with 0077 gives 0, while 0640
    // would leave 0040 and fail.
    EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

TEST(PackToolTest, WritesTheSimulatedManifestBesideTheApplication) {
    PackageKit kit;
    const auto file = Kovra::Pack::WriteSimulatedManifest(kit.SourceFolder(), kit.AppDir());
    EXPECT_EQ(file, kit.AppDir() / "editor" / "DefaultPackage.simulate.json");
    const auto json = Engine::ParseJson(ReadText(file));
    // The version is the fixed word "Simulate", not the 1.0.0 that package.json names.
    EXPECT_EQ(json["version"], "Simulate");
    EXPECT_EQ(fs::path(json["source"].get<std::string>()), fs::absolute(kit.SourceFolder()).lexically_normal());
    EXPECT_EQ(json["assets"].size(), 4u);
}

TEST(PackToolTest, ListsBuiltinFilesWithTheirDecimalCrcAndKeepsOtherPackages) {
    PackageKit kit;
    const auto manifest = kit.Build();
    const auto list = kit.AppDir() / "builtin" / "BuildinFileManifest.json";
    fs::create_directories(list.parent_path());
    // The temporary stream closes at the end of this statement, so the list is fully on disk
    // before WriteBuiltinFiles reads it. The stale DefaultPackage entry must be replaced and the
    // entry of Other must survive, which leaves two entries once the icon is added.
    std::ofstream(list) << R"({"BuildinFiles": [{"PackageName": "Other", "FileName": "x", "FileCRC32": "1"},
                                                  {"PackageName": "DefaultPackage", "FileName": "stale", "FileCRC32": "2"}]})";
    Kovra::Pack::WriteBuiltinFiles(kit.ServerFolder(), kit.AppDir(), {PackageKit::kIcon});
    const auto json = Engine::ParseJson(ReadText(list))["BuildinFiles"];
    ASSERT_EQ(json.size(), 2u);
    EXPECT_EQ(json[0]["PackageName"], "Other");
    // An asset refers to its content by file, so finding the stored name takes two lookups:
    // location to asset, then asset to file.
    const auto* icon = manifest.FindFile(manifest.FindAsset(PackageKit::kIcon)->file);
    EXPECT_EQ(json[1]["FileName"], icon->name);
    EXPECT_EQ(json[1]["FileCRC32"], std::to_string(icon->crc32));
    EXPECT_TRUE(fs::exists(kit.AppDir() / "raw" / "BuildinFiles" / "DefaultPackage" / icon->name));
    EXPECT_TRUE(fs::exists(kit.AppDir() / "raw" / "BuildinFiles" / "DefaultPackage" / "DefaultPackage_1.0.0.manifest.sig"));
    EXPECT_THROW(Kovra::Pack::WriteBuiltinFiles(kit.ServerFolder(), kit.AppDir(), {"No/Such"}), Kovra::Pack::PackError);
}

}  // namespace
