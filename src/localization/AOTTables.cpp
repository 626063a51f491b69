/*
 * Loads the language table through the caller's loader, then has its rows resolve their references
 * once all are read.
 */
#include "localization/AOTTables.h"

namespace Kovra::AOTConfig {

AOTTables::AOTTables(const Loader& loader) {
    Engine::ByteBuffer buffer = loader("languageconfig");
    _languageConfig = std::make_unique<Kovra::AOTConfig::LanguageConfig>(buffer);
    ResolveRef();
}

void AOTTables::ResolveRef() { _languageConfig->ResolveRef(*this); }

}  // namespace Kovra::AOTConfig
