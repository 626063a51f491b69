/*
 * Serves localized text from a table built into the application. Init picks the language and fills
 * the map, and GetText then reads one column of the matching row. Until Init has run, lookups find
 * no rows and return the key.
 */
#include "localization/AOTLanguageManager.h"

#include "engine/BuiltinResources.h"
#include "engine/EngineLog.h"
#include "engine/Errors.h"
#include "localization/AOTTables.h"
#include "localization/LanguageTool.h"

namespace {

const std::string kTableFolder = "AOTConfig/";

Engine::ByteBuffer LoadBuiltinTable(const std::string& fileName) {
    const std::string path = kTableFolder + fileName;
    auto asset = Engine::BuiltinResources::Load<Engine::BytesAsset>(path);
    // A missing table throws out of Init instead of leaving an empty map in which every lookup
    // would fail.
    if (!asset) throw Engine::MissingObjectError("the built-in table \"" + path + "\" is missing");
    return Engine::ByteBuffer(asset->Bytes());
}

const Kovra::AOTConfig::AOTTables::Loader& BuiltinLoader() {
    // Static, so the returned reference stays valid after the call.
    static const Kovra::AOTConfig::AOTTables::Loader loader = &LoadBuiltinTable;
    return loader;
}

}  // namespace

void AOTLanguageManager::Init() {
    Singleton::Init();
    _language = LanguageTool::GetAppLanguage();
    Kovra::AOTConfig::AOTTables tables(BuiltinLoader());
    _languageMap = tables.LanguageConfig().DataMap();
}

std::string AOTLanguageManager::GetText(std::string_view key) const {
    auto it = _languageMap.find(std::string(key));
    if (it == _languageMap.end()) {
        // A missing key is logged and returned as the text, so the caller still has something to
        // show.
        Engine::EngineLog::Error("AOTLanguageManager 多语言缺失，key:" + std::string(key));
        return std::string(key);
    }
    const auto& row = *it->second;
    switch (_language) {
        case ELanguage::SimplifiedChinese:
            return row.CN();
        case ELanguage::TraditionalChinese:
            return row.TC();
        case ELanguage::Thai:
            return row.TH();
        // Languages without a case of their own use the EN column.
        default:
            return row.EN();
    }
}
