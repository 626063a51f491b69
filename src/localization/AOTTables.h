#pragma once
// The tables that ship with the build, read through a loader from a table's file
// name to a byte buffer over its bytes.
#include <functional>
#include <memory>
#include <string>

#include "engine/ByteBuffer.h"
#include "localization/LanguageConfig.h"

namespace Kovra::AOTConfig {

class AOTTables {
public:
    using Loader = std::function<Engine::ByteBuffer(const std::string& fileName)>;

    // Reads "languageconfig"; any load or read error reaches the caller.
    explicit AOTTables(const Loader& loader);

    const Kovra::AOTConfig::LanguageConfig& LanguageConfig() const { return *_languageConfig; }

private:
    void ResolveRef();

    std::unique_ptr<Kovra::AOTConfig::LanguageConfig> _languageConfig;
};

}  // namespace Kovra::AOTConfig
