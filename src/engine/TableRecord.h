#pragma once
// Base of the records of generated tables: each record type has a fixed id.
#include <cstdint>

namespace Engine {

class TableRecord {
public:
    virtual ~TableRecord() = default;
    virtual int32_t GetTypeId() const = 0;
};

}  // namespace Engine
