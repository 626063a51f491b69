/*
 * Reads and writes compact integers and length-prefixed strings over one byte vector. Reads
 * advance position_, while writes append at the end and leave it alone, so written data can be
 * read back in the same order. Each read checks the remaining length before it takes bytes, which
 * is what keeps the position unchanged on failure.
 */
#include "engine/ByteBuffer.h"

#include <limits>

#include "engine/Errors.h"

namespace Engine {

void ByteBuffer::Require(size_t count, const char* what) const {
    // Comparing with what remains avoids adding count to the position, a sum that could wrap
    // around.
    if (count <= Remaining()) return;
    throw SerializationError("byte buffer: " + std::string(what) + " needs " + std::to_string(count) +
                             " bytes at offset " + std::to_string(position_) + ", but only " +
                             std::to_string(Remaining()) + " remain");
}

uint32_t ByteBuffer::ReadCompactUint() {
    Require(1, "a compact integer");
    // Only peeks at the first byte; the position moves once the whole integer is known to be
    // there.
    const uint32_t b0 = bytes_[position_];
    size_t length;
    uint32_t value;
    if (b0 < 0x80) {
        length = 1;
        value = b0;
    } else if (b0 < 0xC0) {
        length = 2;
        value = b0 & 0x3F;
    } else if (b0 < 0xE0) {
        length = 3;
        value = b0 & 0x1F;
    } else if (b0 < 0xF0) {
        length = 4;
        value = b0 & 0x0F;
    } else {
        length = 5;
        // The first byte adds nothing here, since the four bytes after it fill all 32 bits.
        value = 0;
    }
    Require(length, "a compact integer");
    // Bytes 0x81 0x2C: the first gives length 2 and value 1, then (1 << 8) | 0x2C makes 300.
    for (size_t i = 1; i < length; ++i) value = (value << 8) | bytes_[position_ + i];
    position_ += length;
    return value;
}

int32_t ByteBuffer::ReadSize() {
    const uint32_t raw = ReadCompactUint();
    // 0x80000000 and above would be negative as signed, so they count as size 0.
    return raw > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()) ? 0 : static_cast<int32_t>(raw);
}

std::string ByteBuffer::ReadString() {
    // ReadSize moves past the size before the text is checked, so the start is kept to undo that
    // when the text is cut short.
    const size_t start = position_;
    const int32_t size = ReadSize();
    if (size == 0) return {};
    try {
        Require(static_cast<size_t>(size), "a string");
    } catch (...) {
        position_ = start;
        throw;
    }
    std::string text(reinterpret_cast<const char*>(bytes_.data() + position_), static_cast<size_t>(size));
    position_ += static_cast<size_t>(size);
    return text;
}

// The limits are 2 to the power 7, 14, 21 and 28, the payload bits of the shorter forms. 300 is
// below 0x4000 and becomes 0x80 | 1 = 0x81, then 0x2C; the casts keep the low eight bits.
void ByteBuffer::WriteCompactUint(uint32_t value) {
    if (value < 0x80) {
        bytes_.push_back(static_cast<uint8_t>(value));
    } else if (value < 0x4000) {
        bytes_.push_back(static_cast<uint8_t>(0x80 | (value >> 8)));
        bytes_.push_back(static_cast<uint8_t>(value));
    } else if (value < 0x200000) {
        bytes_.push_back(static_cast<uint8_t>(0xC0 | (value >> 16)));
        bytes_.push_back(static_cast<uint8_t>(value >> 8));
        bytes_.push_back(static_cast<uint8_t>(value));
    } else if (value < 0x10000000) {
        bytes_.push_back(static_cast<uint8_t>(0xE0 | (value >> 24)));
        bytes_.push_back(static_cast<uint8_t>(value >> 16));
        bytes_.push_back(static_cast<uint8_t>(value >> 8));
        bytes_.push_back(static_cast<uint8_t>(value));
    } else {
        bytes_.push_back(0xF0);
        bytes_.push_back(static_cast<uint8_t>(value >> 24));
        bytes_.push_back(static_cast<uint8_t>(value >> 16));
        bytes_.push_back(static_cast<uint8_t>(value >> 8));
        bytes_.push_back(static_cast<uint8_t>(value));
    }
}

void ByteBuffer::WriteString(std::string_view text) {
    // A longer text would read back as a negative size, which means empty.
    if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw ArgumentOutOfRangeError("byte buffer: a string of " + std::to_string(text.size()) + " bytes is too long");
    // An empty text writes the single byte 0. The length check comes first, so a refused text
    // leaves the buffer as it was.
    WriteCompactUint(static_cast<uint32_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

}  // namespace Engine
