#pragma once
// Contents for test files: `size` bytes that differ with `seed` and never repeat
// a short cycle, so every file is unique and none compresses away.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Kovra::Testing {

inline std::vector<uint8_t> PatternBytes(size_t size, int seed) {
    std::vector<uint8_t> bytes(size);
    uint32_t x = 2166136261u ^ static_cast<uint32_t>(seed);
    for (auto& b : bytes) {
        x = x * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(x >> 24);
    }
    return bytes;
}

}  // namespace Kovra::Testing
