/*
 * Writes a table as a compact row count followed by the strings of each row in column order, with
 * nothing between rows, and registers such bytes as a built-in resource.
 */
#include "support/LanguageTables.h"

#include <memory>

#include "engine/ByteBuffer.h"

namespace Kovra::Testing {

std::vector<uint8_t> LanguageTableBytes(const std::vector<LanguageRow>& rows) {
    Engine::ByteBuffer out;
    out.WriteCompactUint(static_cast<uint32_t>(rows.size()));
    for (const auto& row : rows)
        for (const auto& text : row) out.WriteString(text);
    return out.Bytes();
}

void InstallLanguageTable(Engine::Runtime& runtime, std::vector<uint8_t> bytes) {
    runtime.Builtin().Add("AOTConfig/languageconfig",
                          std::make_shared<Engine::BytesAsset>("languageconfig", std::move(bytes)));
}

}  // namespace Kovra::Testing
