// The language table's byte format, its rows, and how bad data fails the load.
#include "localization/LanguageConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Errors.h"
#include "localization/AOTTables.h"
#include "support/LanguageTables.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Kovra::AOTConfig::AOTTables;
using Kovra::AOTConfig::LanguageConfig;
using Kovra::AOTConfig::LanguageConfigData;
using Kovra::Testing::LanguageTableBytes;

const std::vector<Kovra::Testing::LanguageRow> kRows = {
    {"Info", "提示", "提示", "Notice", "แจ้ง"},
    {"Game_Version", "版本{0}", "版本{0}", "V{0}", ""},
};

LanguageConfig Read(Bytes bytes) {
    Engine::ByteBuffer buffer(std::move(bytes));
    return LanguageConfig(buffer);
}

TEST(LanguageConfigTest, RowsKeepFileOrderAndAreFoundByKey) {
    Bytes bytes = LanguageTableBytes(kRows);
    bytes.push_back(0x7F);  // bytes after the last record are ignored
    const auto table = Read(bytes);
    ASSERT_EQ(table.DataList().size(), 2u);
    EXPECT_EQ(table.DataList()[0]->Key(), "Info");
    EXPECT_EQ(table.DataList()[1]->Key(), "Game_Version");
    EXPECT_EQ(table.DataMap().size(), 2u);
    const auto& info = table.Get("Info");
    EXPECT_EQ(info.CN(), "提示");
    EXPECT_EQ(info.EN(), "Notice");
    EXPECT_EQ(info.TH(), "แจ้ง");
    EXPECT_EQ(&table["Game_Version"], table.GetOrDefault("Game_Version").get());
    EXPECT_EQ(table["Game_Version"].TH(), "");
    EXPECT_EQ(info.GetTypeId(), 414340004);
    EXPECT_EQ(LanguageConfigData::__ID__, 414340004);
    EXPECT_EQ(info.ToString(), "{ Key:Info,CN:提示,TC:提示,EN:Notice,TH:แจ้ง,}");
}

TEST(LanguageConfigTest, AMissingKeyFailsGetButNotGetOrDefault) {
    const auto table = Read(LanguageTableBytes(kRows));
    EXPECT_EQ(table.GetOrDefault("Nope"), nullptr);
    EXPECT_THROW(table.Get("Nope"), Engine::KeyNotFoundError);
    EXPECT_THROW(table["Nope"], Engine::KeyNotFoundError);
}

TEST(LanguageConfigTest, ACountOfZeroOrWithTheTopBitSetMeansNoRecords) {
    for (const Bytes& bytes : {Bytes{0x00}, Bytes{0xF0, 0x80, 0x00, 0x00, 0x01, 0x01, 'x'}}) {
        const auto table = Read(bytes);
        EXPECT_TRUE(table.DataList().empty());
        EXPECT_TRUE(table.DataMap().empty());
    }
}

TEST(LanguageConfigTest, ATwoByteCountAndAThreeByteLengthAreRead) {
    Bytes bytes{0x81, 0x2C};  // 300 records
    for (int i = 0; i < 300; ++i) {
        const std::string key = "k" + std::to_string(i);
        bytes.push_back(static_cast<uint8_t>(key.size()));
        bytes.insert(bytes.end(), key.begin(), key.end());
        if (i == 299) {
            bytes.insert(bytes.end(), {0xC0, 0x01, 0x00});  // a CN text of 256 bytes
            bytes.insert(bytes.end(), 256, 'c');
        } else {
            bytes.push_back(0);
        }
        bytes.insert(bytes.end(), {0, 0, 0});
    }
    const auto table = Read(bytes);
    ASSERT_EQ(table.DataList().size(), 300u);
    EXPECT_EQ(table.Get("k299").CN(), std::string(256, 'c'));
    EXPECT_EQ(table.Get("k0").CN(), "");
}

TEST(LanguageConfigTest, ADuplicateKeyFailsTheLoadNamingTheKey) {
    auto rows = kRows;
    rows.push_back({"Info", "a", "b", "c", "d"});
    try {
        Read(LanguageTableBytes(rows));
        FAIL() << "no error";
    } catch (const Engine::DuplicateKeyError& e) {
        EXPECT_NE(std::string(e.what()).find("Key: Info"), std::string::npos) << e.what();
    }
}

TEST(LanguageConfigTest, EveryTruncationFailsWithTheByteBufferError) {
    const Bytes whole = LanguageTableBytes(kRows);
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        // An exact-size copy, so a read past the end is a heap overflow the sanitizer sees.
        EXPECT_THROW(Read(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut))),
                     Engine::SerializationError)
            << "cut at " << cut;
    }
}

TEST(LanguageConfigTest, AHugeCountOverShortDataFailsWithoutReservingForIt) {
    EXPECT_THROW(Read(Bytes{0xEF, 0xFF, 0xFF, 0xFF, 0x00}), Engine::SerializationError);
}

TEST(AOTTablesTest, ReadsTheLanguageTableThroughTheLoader) {
    std::vector<std::string> asked;
    AOTTables tables([&](const std::string& name) {
        asked.push_back(name);
        return Engine::ByteBuffer(LanguageTableBytes(kRows));
    });
    EXPECT_EQ(asked, std::vector<std::string>{"languageconfig"});
    EXPECT_EQ(tables.LanguageConfig().Get("Info").EN(), "Notice");
}

TEST(AOTTablesTest, ALoaderErrorReachesTheCaller) {
    EXPECT_THROW(AOTTables([](const std::string&) -> Engine::ByteBuffer { throw Engine::MissingObjectError("gone"); }),
                 Engine::MissingObjectError);
}

}  // namespace
