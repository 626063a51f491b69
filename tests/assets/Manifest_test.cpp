/*
 * Feeds manifest text to the parser and checks what it takes in, what it refuses and with which
 * words, along with the version and file-name helpers. One good manifest is built afresh for each
 * use, and a faulty one is that manifest with one fault put in, so an error can be traced to its
 * cause.
 */
#include "engine/assets/Manifest.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/Errors.h"
#include "engine/Json.h"

namespace {

using Engine::Assets::PackageManifest;

// 64 hex digits, the length of a SHA-256 in hex, so it passes as a digest.
const std::string kSha(64, 'a');

Engine::Json GoodManifest() {
    // The CRC is 2^32 - 1, the largest 32-bit value; the "crc too large" case uses 4294967296, one
    // more.
    return Engine::Json{{"format", 1},
                        {"package", "DefaultPackage"},
                        {"version", "1.2.3"},
                        {"files", Engine::Json::array({Engine::Json{{"name", kSha + ".png"}, {"size", 10}, {"crc32", 4294967295u}, {"sha256", kSha}}})},
                        {"assets", Engine::Json::array({Engine::Json{{"location", "Icons/a"}, {"file", kSha + ".png"}, {"type", "sprite"}}})}};
}

TEST(ManifestTest, WritesAndReadsBackTheSameManifest) {
    const auto parsed = PackageManifest::Parse(GoodManifest().dump());
    const auto again = PackageManifest::Parse(parsed.ToJson());
    // Compared with the parsed form rather than the input text, so key order and spacing in the
    // input do not matter.
    EXPECT_EQ(again.ToJson(), parsed.ToJson());
    ASSERT_EQ(again.files.size(), 1u);
    EXPECT_EQ(again.files[0].crc32, 4294967295u);
    EXPECT_EQ(again.assets[0].type, Engine::Assets::AssetType::Sprite);
    EXPECT_NE(again.FindAsset("Icons/a"), nullptr);
    EXPECT_EQ(again.FindAsset("Icons/b"), nullptr);
}

TEST(ManifestTest, RefusesFaultyManifestsNamingTheFault) {
    struct Case {
        const char* what;
        std::function<void(Engine::Json&)> change;
        const char* error;
    };
    // The first five cases rename the asset's file too, so the fault is not an unlisted file.
    // Their messages also fix which fault is named first: "/tmp/x" counts as absolute although it
    // holds separators, and "../../etc/passwd" is refused for its separators, not its "..".
    const std::vector<Case> cases = {
        {"parent reference", [](auto& j) { j["files"][0]["name"] = "../../etc/passwd"; j["assets"][0]["file"] = "../../etc/passwd"; }, "holds a path separator"},
        {"dot-dot alone", [](auto& j) { j["files"][0]["name"] = ".."; j["assets"][0]["file"] = ".."; }, "holds \"..\""},
        {"separator", [](auto& j) { j["files"][0]["name"] = "a/b"; j["assets"][0]["file"] = "a/b"; }, "holds a path separator"},
        {"back slash", [](auto& j) { j["files"][0]["name"] = "a\\b"; j["assets"][0]["file"] = "a\\b"; }, "holds a path separator"},
        {"absolute", [](auto& j) { j["files"][0]["name"] = "/tmp/x"; j["assets"][0]["file"] = "/tmp/x"; }, "is an absolute path"},
        {"empty name", [](auto& j) { j["files"][0]["name"] = ""; }, "is empty"},
        {"file twice", [](auto& j) { j["files"].push_back(j["files"][0]); }, "is listed twice"},
        {"bad digest", [](auto& j) { j["files"][0]["sha256"] = "ABC"; }, "has no valid SHA-256"},
        {"negative size", [](auto& j) { j["files"][0]["size"] = -1; }, "is not a whole number"},
        {"crc too large", [](auto& j) { j["files"][0]["crc32"] = 4294967296u; }, "is out of range"},
        {"unknown type", [](auto& j) { j["assets"][0]["type"] = "sound"; }, "unknown type \"sound\""},
        {"unlisted file", [](auto& j) { j["assets"][0]["file"] = "other"; }, "unlisted file \"other\""},
        {"location twice", [](auto& j) { j["assets"].push_back(j["assets"][0]); }, "is listed twice"},
        {"other format", [](auto& j) { j["format"] = 2; }, "format 2 is not supported"},
        {"bad version", [](auto& j) { j["version"] = "1/2"; }, "is not a valid version"},
        {"no files", [](auto& j) { j.erase("files"); }, "has no \"files\""},
    };
    for (const auto& c : cases) {
        auto json = GoodManifest();
        c.change(json);
        // Caught by hand because the message matters as well as the type. An exception of another
        // type is not caught here and fails the test.
        try {
            PackageManifest::Parse(json.dump());
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const Engine::PackageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.what << ": " << e.what();
        }
    }
    // Text that is not JSON must surface as the same error type as a faulty manifest.
    EXPECT_THROW(PackageManifest::Parse("{nope"), Engine::PackageError);
}

TEST(ManifestTest, VersionsAndVersionFiles) {
    for (const char* good : {"1.0.5", "2027-01-01_3", "Simulate"}) EXPECT_TRUE(Engine::Assets::IsValidVersion(good)) << good;
    // A version becomes part of file names, as in "P_1.0.manifest.json"; empty text, a leading
    // dot, spaces, slashes and query characters are refused.
    for (const char* bad : {"", ".hidden", "1 0", "a/b", "..", "v?t=1"}) EXPECT_FALSE(Engine::Assets::IsValidVersion(bad)) << bad;
    const std::string text = "  1.0.7\r\n";
    EXPECT_EQ(Engine::Assets::ParseVersionText({reinterpret_cast<const uint8_t*>(text.data()), text.size()}), "1.0.7");
    EXPECT_EQ(Engine::Assets::ManifestFileName("P", "1.0"), "P_1.0.manifest.json");
    EXPECT_EQ(Engine::Assets::SignatureFileName("P", "1.0"), "P_1.0.manifest.sig");
    EXPECT_EQ(Engine::Assets::VersionFileName("P"), "P.version");
}

}  // namespace
