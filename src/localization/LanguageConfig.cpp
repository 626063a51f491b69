#include "localization/LanguageConfig.h"

#include <algorithm>

#include "engine/Errors.h"

namespace Kovra::AOTConfig {

namespace {
// The smallest record is five empty strings, one byte each.
constexpr size_t kMinRecordBytes = 5;
}  // namespace

LanguageConfig::LanguageConfig(Engine::ByteBuffer& buffer) {
    const int32_t count = buffer.ReadSize();
    // The count comes from the file: never reserve more than the bytes could hold.
    _dataList.reserve(std::min(static_cast<size_t>(count), buffer.Remaining() / kMinRecordBytes));
    for (int32_t i = 0; i < count; ++i) {
        auto row = LanguageConfigData::DeserializeLanguageConfigData(buffer);
        _dataList.push_back(row);
        if (!_dataMap.emplace(row->Key(), row).second)
            throw Engine::DuplicateKeyError("language table: an item with the same key has already been added. Key: " +
                                            row->Key());
    }
}

const LanguageConfigData& LanguageConfig::Get(const std::string& key) const {
    auto it = _dataMap.find(key);
    if (it == _dataMap.end())
        throw Engine::KeyNotFoundError("language table: the key \"" + key + "\" was not present");
    return *it->second;
}

LanguageConfig::DataPtr LanguageConfig::GetOrDefault(const std::string& key) const {
    auto it = _dataMap.find(key);
    return it == _dataMap.end() ? nullptr : it->second;
}

void LanguageConfig::ResolveRef(AOTTables& tables) {
    for (const auto& row : _dataList) row->ResolveRef(tables);
}

}  // namespace Kovra::AOTConfig
