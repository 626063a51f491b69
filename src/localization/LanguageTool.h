#pragma once
// The player's language: the stored choice, else the device's system language.
#include <string_view>

#include "engine/AppInfo.h"
#include "localization/ELanguage.h"

class LanguageTool {
public:
    LanguageTool() = delete;

    // The stored integer as it is (not checked against ELanguage); else the system
    // language, which is not stored.
    static ELanguage GetAppLanguage();
    // Stores and saves at once. A language manager that exists keeps its language.
    static void SetAppLanguage(ELanguage language);

private:
    static ELanguage GetSystemLanguage();

    static constexpr std::string_view APP_LANGUAGE_KEY = "APP_LANGUAGE_KEY";
};
