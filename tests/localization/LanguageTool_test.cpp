// The language choice: the stored integer, else the device's system language.
#include "localization/LanguageTool.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/EngineTest.h"

namespace {

using Engine::SystemLanguage;

class LanguageToolTest : public Kovra::Testing::EngineTest {};

TEST_F(LanguageToolTest, TheStoredChoiceWinsOverTheSystemLanguage) {
    struct Case {
        std::optional<int32_t> stored;
        SystemLanguage system;
        int32_t expected;
    };
    const Case cases[] = {
        {2, SystemLanguage::Thai, 2},                    // stored English on a Thai device
        {std::nullopt, SystemLanguage::Thai, 3},         // the same device without a choice
        {0, SystemLanguage::English, 0},
        {7, SystemLanguage::Chinese, 7},                 // taken unchanged, not checked
        {-1, SystemLanguage::Chinese, -1},
        {std::nullopt, SystemLanguage::Chinese, 0},
        {std::nullopt, SystemLanguage::ChineseSimplified, 0},
        {std::nullopt, SystemLanguage::ChineseTraditional, 1},
        {std::nullopt, SystemLanguage::English, 2},
        {std::nullopt, SystemLanguage::Japanese, 2},
        {std::nullopt, SystemLanguage::Unknown, 2},
    };
    for (const auto& c : cases) {
        prefs().DeleteAll();
        if (c.stored) prefs().SetInt("APP_LANGUAGE_KEY", *c.stored);
        runtime().App().systemLanguage = c.system;
        EXPECT_EQ(static_cast<int32_t>(LanguageTool::GetAppLanguage()), c.expected)
            << Engine::EnumName(c.system) << " stored " << c.stored.value_or(-99);
        EXPECT_EQ(prefs().HasKey("APP_LANGUAGE_KEY"), c.stored.has_value()) << "the system language is not stored";
    }
}

TEST_F(LanguageToolTest, TheSystemLanguagesHaveTheEngineValuesTheTableNames) {
    EXPECT_EQ(static_cast<int32_t>(SystemLanguage::Chinese), 6);
    EXPECT_EQ(static_cast<int32_t>(SystemLanguage::Thai), 36);
    EXPECT_EQ(static_cast<int32_t>(SystemLanguage::ChineseSimplified), 40);
    EXPECT_EQ(static_cast<int32_t>(SystemLanguage::ChineseTraditional), 41);
    EXPECT_EQ(static_cast<int32_t>(SystemLanguage::Unknown), 42);
}

TEST_F(LanguageToolTest, SetAppLanguageStoresAndSavesAtOnce) {
    LanguageTool::SetAppLanguage(ELanguage::Thai);
    EXPECT_EQ(prefs().GetInt("APP_LANGUAGE_KEY", -1), 3);
    EXPECT_EQ(prefs().SaveCount(), 1);
    ASSERT_TRUE(prefs().SnapshotAtLastSave().contains("APP_LANGUAGE_KEY"));
    EXPECT_EQ(LanguageTool::GetAppLanguage(), ELanguage::Thai);
}

}  // namespace
