#pragma once
// The language table: its rows in file order and by key.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ByteBuffer.h"
#include "localization/LanguageConfigData.h"

namespace Kovra::AOTConfig {

class AOTTables;

class LanguageConfig {
public:
    using DataPtr = std::shared_ptr<LanguageConfigData>;
    using Map = std::unordered_map<std::string, DataPtr>;

    // Record count, then the records. A duplicate key throws DuplicateKeyError (the
    // rows before it are kept); data that ends early throws SerializationError.
    explicit LanguageConfig(Engine::ByteBuffer& buffer);

    const Map& DataMap() const { return _dataMap; }
    const std::vector<DataPtr>& DataList() const { return _dataList; }

    // Throws KeyNotFoundError for a missing key.
    const LanguageConfigData& Get(const std::string& key) const;
    const LanguageConfigData& operator[](const std::string& key) const { return Get(key); }
    // Null for a missing key.
    DataPtr GetOrDefault(const std::string& key) const;

    void ResolveRef(AOTTables& tables);

private:
    Map _dataMap;
    std::vector<DataPtr> _dataList;
};

}  // namespace Kovra::AOTConfig
