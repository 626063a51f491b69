#pragma once
// Native size of a PNG image, read without decoding it.
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

namespace Engine {

// Width and height from the IHDR chunk. nullopt when the bytes are not a PNG:
// wrong signature, IHDR not first or with a bad checksum, a zero or oversized
// dimension, or a chunk list cut short before IEND.
std::optional<std::pair<int32_t, int32_t>> ReadPngSize(std::span<const uint8_t> bytes);

}  // namespace Engine
