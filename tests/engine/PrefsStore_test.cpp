/*
 * Checks the preference stores: MemoryPrefs, which keeps a snapshot of what was last saved, and
 * FilePrefs, which keeps its entries in a JSON file. Values are set in memory and reach the
 * snapshot or the file through Save, so the tests look at persistence by building a second store
 * from the snapshot or the same path. FilePrefs reports trouble through a callback, and the
 * fixture gathers those lines in one list for all stores a test opens. Damaged files must be set
 * aside with a warning, while a missing file is a normal empty store.
 */
#include "engine/PrefsStore.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;

TEST(PrefsTest, TypedGetOfAnotherKindGivesTheDefault) {
    MemoryPrefs prefs;
    prefs.SetInt("int", 5);
    prefs.SetFloat("float", 2.5f);
    prefs.SetString("text", "hello");

    // An entry answers only to the getter of its own kind. Nothing is converted, so the int 5 read
    // as a float gives the caller's default of 9.5 and not 5.0.
    EXPECT_EQ(prefs.GetInt("int"), 5);
    EXPECT_EQ(prefs.GetFloat("int", 9.5f), 9.5f);
    EXPECT_EQ(prefs.GetString("int", "fallback"), "fallback");

    EXPECT_EQ(prefs.GetFloat("float"), 2.5f);
    EXPECT_EQ(prefs.GetInt("float", -3), -3);
    EXPECT_EQ(prefs.GetString("float"), "");

    EXPECT_EQ(prefs.GetString("text"), "hello");
    EXPECT_EQ(prefs.GetInt("text", 7), 7);
    EXPECT_EQ(prefs.GetFloat("text"), 0.0f);

    EXPECT_EQ(prefs.GetInt("absent", 11), 11);
    EXPECT_EQ(prefs.GetFloat("absent", 1.5f), 1.5f);
    EXPECT_EQ(prefs.GetString("absent", "d"), "d");
}

TEST(PrefsTest, HasKeyIgnoresKindAndSetOfAnotherKindReplaces) {
    MemoryPrefs prefs;
    EXPECT_FALSE(prefs.HasKey("k"));
    prefs.SetFloat("k", 1.0f);
    EXPECT_TRUE(prefs.HasKey("k"));
    // A key holds one entry whatever its kind, so storing text drops the float: GetFloat falls
    // back to -1 from here on.
    prefs.SetString("k", "now text");
    EXPECT_TRUE(prefs.HasKey("k"));
    EXPECT_EQ(prefs.GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetString("k"), "now text");
    prefs.SetInt("k", 3);
    EXPECT_EQ(prefs.GetString("k", "none"), "none");
    EXPECT_EQ(prefs.GetInt("k"), 3);

    prefs.SetInt("other", 1);
    prefs.DeleteKey("k");
    // Deleting a key that was never set must be harmless and leave the other entries alone.
    prefs.DeleteKey("never there");
    EXPECT_FALSE(prefs.HasKey("k"));
    EXPECT_TRUE(prefs.HasKey("other"));
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("other"));
}

TEST(PrefsTest, OnlySavedEntriesSurviveARestart) {
    MemoryPrefs prefs;
    prefs.SetInt("level", 3);
    EXPECT_EQ(prefs.SaveCount(), 0);
    // Until the first Save the snapshot is empty, even though the store already holds an entry.
    EXPECT_TRUE(prefs.SnapshotAtLastSave().empty());

    prefs.Save();
    prefs.SetInt("level", 4);
    prefs.SetString("unsaved", "x");
    EXPECT_EQ(prefs.SaveCount(), 1);

    // A restart is played by building a store from the snapshot. It sees level 3, since 4 was set
    // after the Save, and its own save count starts at 0 again.
    MemoryPrefs restarted(prefs.SnapshotAtLastSave());
    EXPECT_EQ(restarted.GetInt("level"), 3);
    EXPECT_FALSE(restarted.HasKey("unsaved"));
    EXPECT_EQ(restarted.SaveCount(), 0);

    prefs.DeleteAll();
    prefs.Save();
    EXPECT_EQ(prefs.SaveCount(), 2);
    EXPECT_TRUE(prefs.SnapshotAtLastSave().empty());
    // The earlier restart is a store of its own.
    EXPECT_EQ(restarted.GetInt("level"), 3);
}

// A fresh folder per test, and the warnings the store wrote.
class FilePrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place with a unique name, so it needs a writable buffer;
        // the pattern string holds the real path afterwards.
        std::string pattern = (fs::temp_directory_path() / "prefs_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        file_ = folder_ / "prefs.json";
    }
    void TearDown() override { fs::remove_all(folder_); }

    FilePrefs Open() { return Open(file_); }
    // The callback keeps a pointer to the fixture, so a store must not outlive the test that
    // opened it. Lines from every store opened in a test are appended to the same list, which lets
    // a test count warnings across reopenings.
    FilePrefs Open(const fs::path& file) {
        return FilePrefs(file, [this](const std::string& line) { warnings_.push_back(line); });
    }

    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an
    // empty string, so existence has to be checked separately.
    static std::string ReadFile(const fs::path& file) {
        std::ifstream stream(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }
    static void WriteFile(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    // Directory iteration has no defined order, so the names are sorted before they are compared.
    // Subfolders are listed but not entered.
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
    fs::path file_;
    std::vector<std::string> warnings_;
};

TEST_F(FilePrefsTest, EveryKindRoundTripsThroughTheFile) {
    // These are values that a careless decimal form would lose: the sign of zero, the smallest
    // denormal, the largest finite value. 16777217 is 2^24 + 1, which a float cannot hold, so the
    // literal is already rounded to 16777216. JSON has no number for infinity or NaN, so those
    // need another form in the file.
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       1.0f / 3.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       -std::numeric_limits<float>::lowest(),
                                       16777217.0f,
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::quiet_NaN()};
    {
        // The inner scope ends this store before the next one opens, so the values read below have
        // to come from the file.
        FilePrefs prefs = Open();
        prefs.SetInt("min", std::numeric_limits<int32_t>::min());
        prefs.SetInt("max", std::numeric_limits<int32_t>::max());
        for (size_t i = 0; i < floats.size(); ++i) prefs.SetFloat("f" + std::to_string(i), floats[i]);
        prefs.SetString("unicode", "Grüße, 世界 😀");
        prefs.SetString("escapes", "quote \" backslash \\ newline \n tab \t nul");
        prefs.SetString("empty", "");
        prefs.SetString("ключ 鍵", "value under a non-ASCII key");
        prefs.Save();
    }
    FilePrefs reloaded = Open();
    EXPECT_EQ(reloaded.GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(reloaded.GetInt("max"), std::numeric_limits<int32_t>::max());
    for (size_t i = 0; i < floats.size(); ++i) {
        const std::string key = "f" + std::to_string(i);
        ASSERT_TRUE(reloaded.HasKey(key));
        // The default is not in the list, so an entry that came back as another kind would show up
        // as 12345.
        const float read = reloaded.GetFloat(key, 12345.0f);
        if (std::isnan(floats[i])) {
            EXPECT_TRUE(std::isnan(read)) << key;
        } else {
            // Comparing bits tells -0.0 from 0.0, which == treats as equal. NaN is handled apart
            // because it is unequal even to itself.
            EXPECT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(floats[i])) << key;
        }
    }
    EXPECT_EQ(reloaded.GetString("unicode"), "Grüße, 世界 😀");
    EXPECT_EQ(reloaded.GetString("escapes"), "quote \" backslash \\ newline \n tab \t nul");
    EXPECT_TRUE(reloaded.HasKey("empty"));
    // An empty string is a stored value and must not be taken for an absent one.
    EXPECT_EQ(reloaded.GetString("empty", "default"), "");
    EXPECT_EQ(reloaded.GetString("ключ 鍵"), "value under a non-ASCII key");
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(FilePrefsTest, FileHoldsOneKindedObjectPerKey) {
    FilePrefs prefs = Open();
    prefs.SetInt("key", 1);
    prefs.SetFloat("k2", 0.5f);
    prefs.SetString("k3", "a");
    prefs.Save();
    // Both sides are parsed, so spacing and key order in the file do not matter. 0.5 is exact in
    // binary, which keeps the float comparison exact.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(file_)),
              nlohmann::json::parse(R"({"key": {"int": 1}, "k2": {"float": 0.5}, "k3": {"text": "a"}})"));
}

TEST_F(FilePrefsTest, BytesThatAreNotUtf8DoNotBreakTheFile) {
    {
        FilePrefs prefs = Open();
        // 0xFF and 0xFE cannot occur in UTF-8, and 0xC3 below opens a two-byte character that
        // never gets its second byte. Each such byte is saved as U+FFFD, the bytes EF BF BD.
        prefs.SetString("text", "ok \xFF\xFE end");
        prefs.SetInt("key \xC3", 9);
        prefs.Save();
    }
    ASSERT_NO_THROW(nlohmann::json::parse(ReadFile(file_)));
    FilePrefs reloaded = Open();
    EXPECT_EQ(reloaded.GetString("text"), "ok \xEF\xBF\xBD\xEF\xBF\xBD end");
    // Keys are repaired like values, so after a reload the entry answers to the repaired key.
    EXPECT_EQ(reloaded.GetInt("key \xEF\xBF\xBD"), 9);
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(FilePrefsTest, SaveReplacesTheFileAndLeavesNoTemporaryFile) {
    FilePrefs prefs = Open();
    prefs.SetInt("n", 1);
    prefs.Save();
    prefs.SetInt("n", 2);
    prefs.Save();
    // The whole folder is listed so that a leftover temporary file would be noticed under any
    // name.
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(Open().GetInt("n"), 2);
    EXPECT_EQ(prefs.SaveCount(), 2);
}

TEST_F(FilePrefsTest, FailedSaveWarnsAndLeavesNoTemporaryFile) {
    // A folder in the file's place: nothing can be renamed over it.
    fs::create_directories(file_ / "occupied");
    FilePrefs prefs = Open();
    // Opening already warns, because a folder cannot be read as a preferences file; the failed
    // Save adds the second line.
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find(file_.string()), std::string::npos) << warnings_[0];
    prefs.SetInt("n", 1);
    prefs.Save();
    ASSERT_EQ(warnings_.size(), 2u);
    EXPECT_NE(warnings_[1].find("not saved"), std::string::npos) << warnings_[1];
    // The folder also stays under its own name: it is not moved aside the way a corrupt file is.
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"prefs.json"});
    EXPECT_TRUE(fs::is_directory(file_ / "occupied"));
}

TEST_F(FilePrefsTest, MissingFileIsAnEmptyStoreAndSaveCreatesItsFolders) {
    const fs::path nested = folder_ / "a" / "b" / "prefs.json";
    FilePrefs prefs = Open(nested);
    EXPECT_FALSE(prefs.HasKey("anything"));
    // Opening a store must not create folders; a and b appear with the first Save.
    EXPECT_FALSE(fs::exists(nested.parent_path()));
    prefs.SetString("s", "v");
    prefs.Save();
    EXPECT_EQ(Open(nested).GetString("s"), "v");
    EXPECT_TRUE(warnings_.empty());
}

// The name becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores. The contents are a C string and end at the first zero byte.
struct CorruptCase {
    const char* name;
    const char* contents;
};

class CorruptFilePrefsTest : public FilePrefsTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptFilePrefsTest, IsMovedAsideWithOneWarningAndTheStoreStartsEmpty) {
    const fs::path aside = folder_ / "prefs.json.corrupt";
    // An older set-aside file is planted first, to show that the newer corrupt one replaces it.
    WriteFile(aside, "an older corrupt file");
    WriteFile(file_, GetParam().contents);

    FilePrefs prefs = Open();
    EXPECT_FALSE(prefs.HasKey("a"));
    // One case has a valid entry "b" ahead of a bad "a". It must vanish as well: a single bad
    // entry discards the whole file instead of leaving half of it loaded.
    EXPECT_FALSE(prefs.HasKey("b"));
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find(file_.string()), std::string::npos) << warnings_[0];
    EXPECT_NE(warnings_[0].find("corrupt"), std::string::npos) << warnings_[0];
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_EQ(ReadFile(aside), GetParam().contents);

    // The store works normally from there on.
    prefs.SetInt("a", 1);
    prefs.Save();
    EXPECT_EQ(Open().GetInt("a"), 1);
    // The count is still 1, so reopening the rewritten file brought no new warning.
    EXPECT_EQ(warnings_.size(), 1u);
}

// The cases go from text that is not JSON, through JSON that is not an object, to entries that
// break the one-kind rule. 2147483648 is one past the largest int32_t, and 1e300 is far above the
// largest float, about 3.4e38. A file of zero length counts as corrupt, unlike a missing one.
INSTANTIATE_TEST_SUITE_P(
    Contents, CorruptFilePrefsTest,
    ::testing::Values(CorruptCase{"Garbage", "this is not json {"},
                      CorruptCase{"Empty", ""},
                      CorruptCase{"Array", R"([{"a": {"int": 1}}])"},
                      CorruptCase{"Number", "42"},
                      CorruptCase{"InvalidUtf8", "{\"a\": {\"text\": \"\xFF\"}}"},
                      CorruptCase{"IntOfText", R"({"b": {"int": 2}, "a": {"int": "x"}})"},
                      CorruptCase{"UnknownKind", R"({"a": {"bool": true}})"},
                      CorruptCase{"BareValue", R"({"a": 5})"},
                      CorruptCase{"TwoKinds", R"({"a": {"int": 1, "float": 1.0}})"},
                      CorruptCase{"EmptyEntry", R"({"a": {}})"},
                      CorruptCase{"IntWithFraction", R"({"a": {"int": 1.5}})"},
                      CorruptCase{"IntOutOfRange", R"({"a": {"int": 2147483648}})"},
                      CorruptCase{"FloatOutOfRange", R"({"a": {"float": 1e300}})"},
                      CorruptCase{"FloatOfUnknownText", R"({"a": {"float": "big"}})"},
                      CorruptCase{"TextOfNumber", R"({"a": {"text": 3}})"}),
    [](const ::testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Engine
