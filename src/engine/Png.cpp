/*
 * Finds a PNG's width and height from its bytes alone. ReadPngSize checks the signature, then the
 * IHDR chunk and its checksum, and takes the two dimensions from there. It then steps from chunk
 * to chunk until IEND; the checksums of those later chunks are not compared. An offset called
 * chunk points at a chunk's length field, so the type lies 4 bytes on and the data 8.
 */
#include "engine/Png.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace Engine {

namespace {

constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kIhdrDataSize = 13;
// Length, type and checksum around each chunk's data.
constexpr size_t kChunkOverhead = 12;
// Dimensions and chunk lengths are limited to 2^31 - 1.
constexpr uint32_t kMaxValue = 0x7FFFFFFF;

uint32_t ReadBigEndian32(std::span<const uint8_t> bytes, size_t at) {
    // Each byte is widened before the shift, because a promoted int could not hold 0x80 << 24.
    return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
           static_cast<uint32_t>(bytes[at + 2]) << 8 | static_cast<uint32_t>(bytes[at + 3]);
}

bool HasType(std::span<const uint8_t> bytes, size_t chunk, std::string_view type) {
    return std::equal(type.begin(), type.end(), bytes.begin() + static_cast<std::ptrdiff_t>(chunk + 4));
}

}  // namespace

std::optional<std::pair<int32_t, int32_t>> ReadPngSize(std::span<const uint8_t> bytes) {
    constexpr size_t kIhdr = kSignature.size();
    // At least 8 + 12 + 13 = 33 bytes, which covers each fixed offset read before the walk.
    if (bytes.size() < kIhdr + kChunkOverhead + kIhdrDataSize) return std::nullopt;
    if (!std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) return std::nullopt;
    if (ReadBigEndian32(bytes, kIhdr) != kIhdrDataSize || !HasType(bytes, kIhdr, "IHDR")) return std::nullopt;

    // The checksum covers the type and the data.
    const uint8_t* typeAndData = bytes.data() + kIhdr + 4;
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), typeAndData, static_cast<uInt>(4 + kIhdrDataSize));
    if (crc != ReadBigEndian32(bytes, kIhdr + 8 + kIhdrDataSize)) return std::nullopt;

    const uint32_t width = ReadBigEndian32(bytes, kIhdr + 8);
    const uint32_t height = ReadBigEndian32(bytes, kIhdr + 12);
    if (width == 0 || height == 0 || width > kMaxValue || height > kMaxValue) return std::nullopt;

    // Walk the remaining chunks so that a file cut anywhere before IEND is refused.
    size_t chunk = kIhdr + kChunkOverhead + kIhdrDataSize;
    // chunk starts at 33 and never passes bytes.size(), so the subtractions cannot wrap. It grows
    // by at least 12 per turn, so the loop ends.
    while (true) {
        if (bytes.size() - chunk < kChunkOverhead) return std::nullopt;
        const uint32_t length = ReadBigEndian32(bytes, chunk);
        if (length > kMaxValue || bytes.size() - chunk - kChunkOverhead < length) return std::nullopt;
        if (HasType(bytes, chunk, "IEND")) break;
        chunk += kChunkOverhead + length;
    }
    return std::pair<int32_t, int32_t>(static_cast<int32_t>(width), static_cast<int32_t>(height));
}

}  // namespace Engine
