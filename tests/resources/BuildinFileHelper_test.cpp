/*
 * Tests the lookup of files shipped with the build, which is answered from a JSON manifest under
 * the builtin root. The manifest is read at the first query and its result kept, so a test has to
 * write it before asking anything. Queries go through the helper or the query service, and a
 * static flag decides whether the CRC text counts as well as package and file name.
 */
#include "resources/BuildinFileHelper.h"

#include <gtest/gtest.h>

#include "resources/GameQueryServices.h"
#include "support/EngineTest.h"
#include "support/TestFiles.h"

namespace {

using Kovra::Resources::BuildinFileHelper;
using Kovra::Resources::GameQueryServices;

class BuildinFileHelperTest : public Kovra::Testing::EngineTest {
protected:
    void WriteManifest(const std::string& json) {
        dir.Write("builtin/BuildinFileManifest.json", json);
        // Points the runtime at the folder just written; without this the manifest would not be
        // found.
        runtime().Builtin().SetRoot(dir.Path() / "builtin");
    }
    Kovra::Testing::TempDir dir;
};

// The same file name appears in two packages with different CRCs, so a lookup keyed by file name
// alone would give wrong answers.
constexpr const char* kTwoPackages = R"({"BuildinFiles": [
    {"PackageName": "DefaultPackage", "FileName": "a.bytes", "FileCRC32": "3421780262"},
    {"PackageName": "Other", "FileName": "a.bytes", "FileCRC32": "1"},
    {"PackageName": "DefaultPackage", "FileName": "b.png", "FileCRC32": "7"}]})";

TEST_F(BuildinFileHelperTest, WithoutAManifestEveryQueryIsFalseAndItIsNotLookedForAgain) {
    EXPECT_FALSE(BuildinFileHelper::FileExists("DefaultPackage", "a.bytes", "3421780262"));
    WriteManifest(kTwoPackages);
    // The first query has already settled that there is no manifest, so one written afterwards
    // changes nothing. A missing manifest is also not logged.
    EXPECT_FALSE(BuildinFileHelper::FileExists("DefaultPackage", "a.bytes", "3421780262"));
    EXPECT_TRUE(log().Lines().empty());
}

TEST_F(BuildinFileHelperTest, TheNameDecidesUnlessTheCrcIsCompared) {
    WriteManifest(kTwoPackages);
    GameQueryServices query;
    struct Case {
        const char* package;
        const char* file;
        const char* crc;
        bool byName;
        bool byCrc;
    };
    const std::vector<Case> cases = {
        {"DefaultPackage", "a.bytes", "3421780262", true, true},
        {"DefaultPackage", "a.bytes", "0", true, false},
        {"DefaultPackage", "A.BYTES", "3421780262", false, false},
        {"Other", "a.bytes", "1", true, true},  // the same name, stored once per package
        {"Other", "b.png", "7", false, false},
        {"Missing", "a.bytes", "3421780262", false, false},
        {"DefaultPackage", "b.png", "7", true, true},
    };
    // Relies on the static flag still being off, so the CRC in the second row is ignored.
    for (const auto& c : cases) EXPECT_EQ(query.Query(c.package, c.file, c.crc), c.byName) << c.package << "/" << c.file;
    GameQueryServices::CompareFileCRC = true;
    for (const auto& c : cases) EXPECT_EQ(query.Query(c.package, c.file, c.crc), c.byCrc) << c.package << "/" << c.file;
}

TEST_F(BuildinFileHelperTest, CrcTextIsComparedExactly) {
    WriteManifest(R"({"BuildinFiles": [{"PackageName": "P", "FileName": "f", "FileCRC32": "abc"}]})");
    GameQueryServices::CompareFileCRC = true;
    EXPECT_TRUE(BuildinFileHelper::FileExists("P", "f", "abc"));
    // The CRC is compared as text, not as a number: letter case and a trailing space both make it
    // differ.
    EXPECT_FALSE(BuildinFileHelper::FileExists("P", "f", "ABC"));
    EXPECT_FALSE(BuildinFileHelper::FileExists("P", "f", "abc "));
}

TEST_F(BuildinFileHelperTest, ARepeatedNameKeepsItsFirstEntryAndIsNamedInAnErrorLine) {
    WriteManifest(R"({"BuildinFiles": [
        {"PackageName": "P", "FileName": "f", "FileCRC32": "1"},
        {"PackageName": "P", "FileName": "f", "FileCRC32": "2"}]})");
    // By name alone both entries would answer true; comparing the CRC reveals which one was kept.
    GameQueryServices::CompareFileCRC = true;
    EXPECT_TRUE(BuildinFileHelper::FileExists("P", "f", "1"));
    EXPECT_FALSE(BuildinFileHelper::FileExists("P", "f", "2"));
    EXPECT_EQ(log().Texts(Engine::LogLevel::Error),
              (std::vector<std::string>{"BuildinFileManifest lists \"f\" twice in package \"P\"; the first entry is kept"}));
}

}  // namespace
