/*
 * Chooses the player's language, preferring a stored integer over a mapping of the device's system
 * language.
 */
#include "localization/LanguageTool.h"

#include "engine/Prefs.h"

ELanguage LanguageTool::GetAppLanguage() {
    // The key's presence decides, not its value, because a stored 0 is a real choice
    // (SimplifiedChinese).
    if (Engine::Prefs::HasKey(APP_LANGUAGE_KEY))
        return static_cast<ELanguage>(Engine::Prefs::GetInt(APP_LANGUAGE_KEY));
    return GetSystemLanguage();
}

void LanguageTool::SetAppLanguage(ELanguage language) {
    Engine::Prefs::SetInt(APP_LANGUAGE_KEY, static_cast<int32_t>(language));
    Engine::Prefs::Save();
}

ELanguage LanguageTool::GetSystemLanguage() {
    switch (Engine::App::SystemLanguage()) {
        // The plain Chinese value names no script and is taken as Simplified.
        case Engine::SystemLanguage::Chinese:
        case Engine::SystemLanguage::ChineseSimplified:
            return ELanguage::SimplifiedChinese;
        case Engine::SystemLanguage::ChineseTraditional:
            return ELanguage::TraditionalChinese;
        case Engine::SystemLanguage::Thai:
            return ELanguage::Thai;
        default:
            return ELanguage::English;
    }
}
