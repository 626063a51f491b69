#pragma once
// One row of the language table: a key and its text in each language.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ByteBuffer.h"
#include "engine/TableRecord.h"

namespace Kovra::AOTConfig {

class AOTTables;

class LanguageConfigData final : public Engine::TableRecord {
public:
    static constexpr int32_t __ID__ = 414340004;

    // Reads the five strings in order: key, CN, TC, EN, TH.
    explicit LanguageConfigData(Engine::ByteBuffer& buffer);
    static std::shared_ptr<LanguageConfigData> DeserializeLanguageConfigData(Engine::ByteBuffer& buffer);

    const std::string& Key() const { return key_; }
    const std::string& CN() const { return cn_; }
    const std::string& TC() const { return tc_; }
    const std::string& EN() const { return en_; }
    const std::string& TH() const { return th_; }

    int32_t GetTypeId() const override { return __ID__; }
    // Language rows refer to nothing.
    void ResolveRef(AOTTables& tables);
    std::string ToString() const;

private:
    std::string key_;
    std::string cn_;
    std::string tc_;
    std::string en_;
    std::string th_;
};

}  // namespace Kovra::AOTConfig
