// kovra-langtable: JSON sources in, the language table's bytes out, clear errors.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "engine/ByteBuffer.h"
#include "localization/LanguageConfig.h"
#include "support/TestFiles.h"

namespace {

using Kovra::Testing::TempDir;

struct Run {
    int exitCode;
    std::string output;  // standard output and error
};

Run RunTool(const std::vector<std::string>& args) {
    std::string command = "'" + std::string(KOVRA_LANGTABLE) + "'";
    for (const auto& arg : args) command += " '" + arg + "'";
    command += " 2>&1";
    Run run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> chunk{};
    while (size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) run.output.append(chunk.data(), n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LangTableTest : public ::testing::Test {
protected:
    std::string Out() const { return (dir.Path() / "out" / "languageconfig.bytes").string(); }
    std::string Source(const std::string& name, const std::string& json) const { return dir.Write(name, json).string(); }
    TempDir dir;
};

TEST_F(LangTableTest, WritesTheRowsOfAllSourcesInOrder) {
    // 130 rows in the first file, so the count takes the two-byte form.
    std::string many = "[";
    for (int i = 0; i < 130; ++i)
        many += (i ? "," : "") + std::string(R"({"key": "k)") + std::to_string(i) +
                R"(", "CN": "简", "TC": "繁", "EN": "en", "TH": ""})";
    many += "]";
    const std::string longText(300, 'x');
    const auto first = Source("a.json", many);
    const auto second = Source("b.json", R"([{"key": "Info", "CN": "提示", "TC": "提示", "EN": ")" + longText +
                                             R"(", "TH": "แจ้งเตือน"}])");
    const auto run = RunTool({"-o", Out(), first, second});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    Engine::ByteBuffer buffer(ReadBytes(Out()));
    Kovra::AOTConfig::LanguageConfig table(buffer);
    EXPECT_EQ(buffer.Remaining(), 0u);
    ASSERT_EQ(table.DataList().size(), 131u);
    EXPECT_EQ(table.DataList()[0]->Key(), "k0");
    EXPECT_EQ(table.DataList()[129]->Key(), "k129");
    EXPECT_EQ(table.DataList()[130]->Key(), "Info");
    EXPECT_EQ(table.Get("k7").TH(), "");
    EXPECT_EQ(table.Get("Info").EN(), longText);
    EXPECT_EQ(table.Get("Info").TH(), "แจ้งเตือน");
    EXPECT_EQ(ReadBytes(Out())[0], 0x80) << "131 rows: two-byte count";
}

TEST_F(LangTableTest, ReportsEachBadEntryByFileEntryAndKeyAndWritesNothing) {
    const auto first = Source("a.json", R"([
        {"key": "Info", "CN": "a", "TC": "b", "EN": "c", "TH": "d"},
        {"key": "Info", "CN": "a", "TC": "b", "EN": "c", "TH": "d"},
        {"key": "NoThai", "CN": "a", "TC": "b", "EN": "c"},
        {"key": "Typo", "CN": "a", "TC": "b", "EN": "c", "TH": "d", "Th": "e"},
        {"key": "Number", "CN": 1, "TC": "b", "EN": "c", "TH": "d"},
        {"key": "", "CN": "a", "TC": "b", "EN": "c", "TH": "d"},
        {"CN": "a", "TC": "b", "EN": "c", "TH": "d"},
        "not an entry"])");
    const auto second = Source("b.json", R"([{"key": "Info", "CN": "a", "TC": "b", "EN": "c", "TH": "d"}])");
    const auto run = RunTool({"-o", Out(), first, second});
    EXPECT_EQ(run.exitCode, 1);
    const std::string expected[] = {
        first + ": entry 2 (key \"Info\"): duplicate key, first given by " + first + ": entry 1",
        first + ": entry 3 (key \"NoThai\"): misses the column \"TH\"",
        first + ": entry 4 (key \"Typo\"): has the unknown column \"Th\"",
        first + ": entry 5 (key \"Number\"): the column \"CN\" is not a text",
        first + ": entry 6 (key \"\"): the key is empty",
        first + ": entry 7: misses the column \"key\"",
        first + ": entry 8: expects an object {key, CN, TC, EN, TH}",
        second + ": entry 1 (key \"Info\"): duplicate key, first given by " + first + ": entry 1",
    };
    for (const auto& line : expected)
        EXPECT_NE(run.output.find("kovra-langtable: " + line + "\n"), std::string::npos) << line << "\n" << run.output;
    EXPECT_FALSE(std::filesystem::exists(Out()));
}

TEST_F(LangTableTest, RefusesSourcesThatAreNoArrayOfEntries) {
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {"{\"key\": \"Info\"}", "expects an array of entries {key, CN, TC, EN, TH}"},
        {"[{\"key\": \"Info\",", "is not valid JSON"},
    };
    for (const auto& c : cases) {
        const auto source = Source("bad.json", c.json);
        const auto run = RunTool({"-o", Out(), source});
        EXPECT_EQ(run.exitCode, 1) << c.json;
        EXPECT_NE(run.output.find(source + ": " + c.error), std::string::npos) << run.output;
    }
    const auto missing = RunTool({"-o", Out(), (dir.Path() / "none.json").string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("none.json: cannot be read"), std::string::npos) << missing.output;
}

TEST_F(LangTableTest, UsageErrorsExitWithTwo) {
    const auto source = Source("a.json", "[]");
    for (const auto& args : {std::vector<std::string>{source}, std::vector<std::string>{"-o", Out()},
                             std::vector<std::string>{source, "-o"}}) {
        const auto run = RunTool(args);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("usage: kovra-langtable -o OUTPUT SOURCE.json..."), std::string::npos);
    }
}

TEST_F(LangTableTest, AnEmptySourceWritesATableWithoutRecords) {
    const auto run = RunTool({"-o", Out(), Source("a.json", "[]")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ReadBytes(Out()), std::vector<uint8_t>{0x00});
}

}  // namespace
