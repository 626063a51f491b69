#pragma once
// Start-up texts in the player's language, looked up by key in the built-in
// language table "AOTConfig/languageconfig". Language and table are read once, at
// the first access; a table that fails to load throws from that first access and
// leaves the manager without rows, so every later lookup misses.
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "localization/ELanguage.h"
#include "localization/LanguageConfig.h"

class AOTLanguageManager : public Kovra::Singleton<AOTLanguageManager> {
public:
    ELanguage Language() const { return _language; }
    // The key's text in the current language (English for a language outside the
    // enumeration), empty texts included. A missing key logs an error line and
    // returns the key itself.
    std::string GetText(std::string_view key) const;

protected:
    void Init() override;

private:
    ELanguage _language = ELanguage::English;
    Kovra::AOTConfig::LanguageConfig::Map _languageMap;
};
