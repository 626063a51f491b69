#pragma once
// The table runtime's byte buffer: reads a table file from the start, and writes
// one for the table tools. Integers are compact (1 to 5 bytes, chosen by the top
// bits of the first byte, big-endian after it):
//   0xxxxxxx                      7 bits
//   10xxxxxx b1                   14 bits
//   110xxxxx b1 b2                21 bits
//   1110xxxx b1 b2 b3             28 bits
//   1111---- b1 b2 b3 b4          32 bits; the low bits of the first byte are ignored
// A size is such an integer taken as signed 32-bit; 0 or less means none. A string
// is its size followed by that many bytes of UTF-8.
// A read that would pass the end throws SerializationError and consumes nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class ByteBuffer {
public:
    ByteBuffer() = default;
    explicit ByteBuffer(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    uint32_t ReadCompactUint();
    // A compact integer taken as signed; a negative value reads as 0.
    int32_t ReadSize();
    std::string ReadString();

    // Appends in the shortest form.
    void WriteCompactUint(uint32_t value);
    // Appends the size (0 for an empty text) and the bytes.
    void WriteString(std::string_view text);

    size_t Position() const { return position_; }
    size_t Remaining() const { return bytes_.size() - position_; }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    void Require(size_t count, const char* what) const;

    std::vector<uint8_t> bytes_;
    size_t position_ = 0;
};

}  // namespace Engine
