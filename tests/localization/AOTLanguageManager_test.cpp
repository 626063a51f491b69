// Start-up texts by key in the chosen language, over the built-in table.
#include "localization/AOTLanguageManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Errors.h"
#include "engine/Format.h"
#include "localization/LanguageTool.h"
#include "support/EngineTest.h"
#include "support/LanguageTables.h"

namespace {

using Kovra::Testing::InstallLanguageTable;
using Kovra::Testing::LanguageTableBytes;

const std::vector<Kovra::Testing::LanguageRow> kRows = {
    {"Info", "提示", "提示(繁)", "Notice", "แจ้งเตือน"},
    {"OnlyThaiEmpty", "简", "繁", "En", ""},
};

class AOTLanguageManagerTest : public Kovra::Testing::EngineTest {
protected:
    AOTLanguageManagerTest() { InstallLanguageTable(runtime(), kRows); }
    ~AOTLanguageManagerTest() override { AOTLanguageManager::DestoryInstance(); }
    void UseLanguage(int32_t stored) {
        AOTLanguageManager::DestoryInstance();
        prefs().SetInt("APP_LANGUAGE_KEY", stored);
    }
};

TEST_F(AOTLanguageManagerTest, EachLanguageReadsItsColumnAndAnyOtherValueReadsEnglish) {
    const struct {
        int32_t stored;
        const char* expected;
    } cases[] = {{0, "提示"}, {1, "提示(繁)"}, {2, "Notice"}, {3, "แจ้งเตือน"}, {4, "Notice"}, {-1, "Notice"}};
    for (const auto& c : cases) {
        UseLanguage(c.stored);
        EXPECT_EQ(static_cast<int32_t>(AOTLanguageManager::Instance().Language()), c.stored);
        EXPECT_EQ(AOTLanguageManager::Instance().GetText("Info"), c.expected) << c.stored;
    }
}

TEST_F(AOTLanguageManagerTest, AnEmptyTextIsReturnedWithoutFallingBack) {
    UseLanguage(3);
    EXPECT_EQ(AOTLanguageManager::Instance().GetText("OnlyThaiEmpty"), "");
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);
}

TEST_F(AOTLanguageManagerTest, AMissingKeyIsLoggedAndReturnedAsItIs) {
    EXPECT_EQ(AOTLanguageManager::Instance().GetText("NoSuchKey"), "NoSuchKey");
    EXPECT_TRUE(log().Has(Engine::LogLevel::Error, "AOTLanguageManager 多语言缺失，key:NoSuchKey")) << DumpLog();
}

TEST_F(AOTLanguageManagerTest, TheLanguageIsReadOnceUntilTheManagerIsMadeAgain) {
    runtime().App().systemLanguage = Engine::SystemLanguage::Thai;
    EXPECT_EQ(AOTLanguageManager::Instance().GetText("Info"), "แจ้งเตือน");
    LanguageTool::SetAppLanguage(ELanguage::English);
    EXPECT_EQ(AOTLanguageManager::Instance().GetText("Info"), "แจ้งเตือน") << "the manager keeps its language";
    AOTLanguageManager::DestoryInstance();
    EXPECT_EQ(AOTLanguageManager::Instance().GetText("Info"), "Notice");
}

TEST_F(AOTLanguageManagerTest, ATableWithNoRecordsMakesEveryLookupMiss) {
    InstallLanguageTable(runtime(), std::vector<uint8_t>{0x00});
    EXPECT_EQ(AOTLanguageManager::Instance().GetText("Info"), "Info");
    EXPECT_TRUE(log().Has(Engine::LogLevel::Error, "AOTLanguageManager 多语言缺失，key:Info"));
}

TEST_F(AOTLanguageManagerTest, ABadTableFailsTheFirstAccessAndLeavesTheManagerWithoutRows) {
    auto truncated = LanguageTableBytes(kRows);
    truncated.resize(truncated.size() - 3);
    auto duplicate = kRows;
    duplicate.push_back(kRows[0]);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        bool missing;
    } cases[] = {{"truncated", truncated, false}, {"duplicate key", LanguageTableBytes(duplicate), false},
                 {"missing asset", {}, true}};
    for (const auto& c : cases) {
        AOTLanguageManager::DestoryInstance();
        runtime().Builtin().Remove("AOTConfig/languageconfig");
        if (!c.missing) InstallLanguageTable(runtime(), c.bytes);
        bool threw = false;
        try {
            AOTLanguageManager::Instance();
        } catch (const Engine::SerializationError&) {
            threw = std::string(c.what) == "truncated";
        } catch (const Engine::DuplicateKeyError&) {
            threw = std::string(c.what) == "duplicate key";
        } catch (const Engine::MissingObjectError& e) {
            threw = c.missing && std::string(e.what()).find("AOTConfig/languageconfig") != std::string::npos;
        }
        EXPECT_TRUE(threw) << c.what;
        EXPECT_NO_THROW(AOTLanguageManager::Instance()) << c.what << ": the load is not tried again";
        EXPECT_EQ(AOTLanguageManager::Instance().GetText("Info"), "Info") << c.what;
    }
}

// The demo's table, as the build writes it, holds every key the shell looks up.
TEST_F(AOTLanguageManagerTest, TheDemoTableHoldsEveryKeyInEveryLanguage) {
    runtime().Builtin().Remove("AOTConfig/languageconfig");
    runtime().Builtin().SetRoot(std::string(KOVRA_STAGE_DIR) + "/demo/app/builtin");
    const char* keys[] = {"Info",         "ServerError",  "ServerMaintaining",          "NeedUpdate",
                          "Loding_Progress_Des", "Game_Advice", "Game_Publish",         "Game_Version",
                          "Wait_SDK_Init_Server_Info", "app_name_img", "UpdateManager_loading",
                          "UpdateManager_loading2"};
    for (int32_t language = 0; language < 4; ++language) {
        UseLanguage(language);
        auto& texts = AOTLanguageManager::Instance();
        for (const char* key : keys) {
            const std::string text = texts.GetText(key);
            EXPECT_FALSE(text.empty()) << key << " in " << language;
            EXPECT_NE(text, key) << key << " in " << language;
        }
        // The formats take the arguments their callers pass.
        EXPECT_NE(Engine::Format(texts.GetText("Game_Version"), {"1.0.5"}).find("1.0.5"), std::string::npos);
        EXPECT_NO_THROW(Engine::Format(texts.GetText("UpdateManager_loading"), {12, 345.5f}));
        EXPECT_NO_THROW(Engine::Format(texts.GetText("UpdateManager_loading2"), {3, 12, 100.25f, 345.5f}));
    }
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u) << DumpLog();
}

}  // namespace
