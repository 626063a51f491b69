#include "localization/LanguageConfigData.h"

namespace Kovra::AOTConfig {

// Members are initialised in declaration order, which is the order in the file.
LanguageConfigData::LanguageConfigData(Engine::ByteBuffer& buffer)
    : key_(buffer.ReadString()),
      cn_(buffer.ReadString()),
      tc_(buffer.ReadString()),
      en_(buffer.ReadString()),
      th_(buffer.ReadString()) {}

std::shared_ptr<LanguageConfigData> LanguageConfigData::DeserializeLanguageConfigData(Engine::ByteBuffer& buffer) {
    return std::make_shared<LanguageConfigData>(buffer);
}

void LanguageConfigData::ResolveRef(AOTTables&) {}

std::string LanguageConfigData::ToString() const {
    return "{ Key:" + key_ + ",CN:" + cn_ + ",TC:" + tc_ + ",EN:" + en_ + ",TH:" + th_ + ",}";
}

}  // namespace Kovra::AOTConfig
