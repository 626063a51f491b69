#pragma once
// Language tables for tests: the bytes of a table, and installing one as the
// built-in "AOTConfig/languageconfig" of a runtime.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Runtime.h"

namespace Kovra::Testing {

// key, CN, TC, EN, TH
using LanguageRow = std::array<std::string, 5>;

std::vector<uint8_t> LanguageTableBytes(const std::vector<LanguageRow>& rows);
void InstallLanguageTable(Engine::Runtime& runtime, std::vector<uint8_t> bytes);
inline void InstallLanguageTable(Engine::Runtime& runtime, const std::vector<LanguageRow>& rows) {
    InstallLanguageTable(runtime, LanguageTableBytes(rows));
}

}  // namespace Kovra::Testing
