// The table runtime's byte buffer: compact integers, sizes and strings, read and written.
#include "engine/ByteBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/Errors.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Engine::ByteBuffer;

// One encoding and its value. The leading one bits of the first byte tell how many bytes follow,
// and the remaining bits are the high part of a big-endian number: 0x81 0x2C has one leading one,
// so it is (1 << 8) + 0x2C = 300.
struct CompactCase {
    Bytes bytes;
    uint32_t value;
    bool shortest = true;  // the form the writer picks for the value
};

// Every form at its edges, the worked examples 300 and 256, and longer forms of small values.
const CompactCase kCompactCases[] = {
    {{0x00}, 0},
    {{0x7F}, 0x7F},
    {{0x80, 0x80}, 0x80},
    {{0x81, 0x2C}, 300},
    {{0xBF, 0xFF}, 0x3FFF},
    {{0xC0, 0x01, 0x00}, 256, false},
    {{0xC0, 0x40, 0x00}, 0x4000},
    {{0xDF, 0xFF, 0xFF}, 0x1FFFFF},
    {{0xE0, 0x20, 0x00, 0x00}, 0x200000},
    {{0xEF, 0xFF, 0xFF, 0xFF}, 0x0FFFFFFF},
    {{0xE0, 0x00, 0x00, 0x05}, 5, false},
    {{0xF0, 0x10, 0x00, 0x00, 0x00}, 0x10000000},
    {{0xF0, 0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFFFFFF},
};

TEST(ByteBufferTest, ReadsEveryCompactFormAndWritesTheShortest) {
    for (const auto& c : kCompactCases) {
        ByteBuffer in(c.bytes);
        EXPECT_EQ(in.ReadCompactUint(), c.value) << c.value;
        EXPECT_EQ(in.Remaining(), 0u) << c.value;
        // A longer form can be read but not expected back: the writer stores 256 as 0x81 0x00, not
        // as 0xC0 0x01 0x00.
        if (!c.shortest) continue;
        ByteBuffer out;
        out.WriteCompactUint(c.value);
        EXPECT_EQ(out.Bytes(), c.bytes) << c.value;
    }
}

TEST(ByteBufferTest, TheFiveByteFormIgnoresTheLowBitsOfItsFirstByte) {
    for (uint8_t first : {0xF0, 0xF7, 0xFF}) {
        // The extra 0x2A proves that exactly five bytes were taken, whatever the first byte's low
        // bits were.
        ByteBuffer in(Bytes{first, 0x12, 0x34, 0x56, 0x78, 0x2A});
        EXPECT_EQ(in.ReadCompactUint(), 0x12345678u) << int(first);
        EXPECT_EQ(in.ReadCompactUint(), 0x2Au) << "the next value starts right after";
    }
}

TEST(ByteBufferTest, ASizeWithTheTopBitSetReadsAsNone) {
    // 0x80000000 would be negative as a signed 32-bit size and gives 0, while 0x7FFFFFFF is the
    // largest size that passes unchanged.
    ByteBuffer in(Bytes{0xF0, 0x80, 0x00, 0x00, 0x00, 0xF0, 0x7F, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(in.ReadSize(), 0);
    EXPECT_EQ(in.ReadSize(), std::numeric_limits<int32_t>::max());
}

TEST(ByteBufferTest, StringsAreTheirLengthThenUtf8) {
    const std::string thai = "แจ้งเตือน";
    const std::string long256(256, 'x');
    ByteBuffer out;
    out.WriteString("");
    out.WriteString(thai);
    out.WriteString(long256);
    ASSERT_EQ(out.Bytes()[0], 0x00);
    ASSERT_EQ(out.Bytes()[1], thai.size());
    // Skips the empty string's length byte and the Thai text's length byte, then the text. Its
    // nine characters take three bytes each, so 27 still fits a one-byte length and the long
    // string starts at 29.
    const size_t longAt = 2 + thai.size();
    EXPECT_EQ(Bytes(out.Bytes().begin() + longAt, out.Bytes().begin() + longAt + 2), (Bytes{0x81, 0x00}));

    ByteBuffer in(out.Bytes());
    EXPECT_EQ(in.ReadString(), "");
    EXPECT_EQ(in.ReadString(), thai);
    EXPECT_EQ(in.ReadString(), long256);
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(ByteBufferTest, ALengthInTheThreeByteFormIsRead) {
    Bytes bytes{0xC0, 0x01, 0x00};
    bytes.insert(bytes.end(), 256, 'a');
    ByteBuffer in(bytes);
    EXPECT_EQ(in.ReadString(), std::string(256, 'a'));
}

TEST(ByteBufferTest, ANegativeLengthIsTheEmptyStringAndNoBytesFollow) {
    // The length reads as -1. The next byte, 0x01, is therefore the length of the following string
    // and not text.
    ByteBuffer in(Bytes{0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 'z'});
    EXPECT_EQ(in.ReadString(), "");
    EXPECT_EQ(in.ReadString(), "z");
}

TEST(ByteBufferTest, DataThatEndsEarlyFailsWithoutConsumingAnything) {
    for (const auto& c : kCompactCases) {
        // A cut of 0 tries an empty buffer, and the others stop somewhere inside the number.
        for (size_t cut = 0; cut < c.bytes.size(); ++cut) {
            ByteBuffer in(Bytes(c.bytes.begin(), c.bytes.begin() + cut));
            EXPECT_THROW(in.ReadCompactUint(), Engine::SerializationError) << c.value << " cut at " << cut;
            EXPECT_EQ(in.Position(), 0u);
        }
    }
    ByteBuffer shortString(Bytes{0x03, 'a', 'b'});
    EXPECT_THROW(shortString.ReadString(), Engine::SerializationError);
    // The length byte itself was readable, yet the position returns to before it, so the call
    // below meets the same failure again.
    EXPECT_EQ(shortString.Position(), 0u);
    try {
        shortString.ReadString();
    } catch (const Engine::SerializationError& e) {
        // The offset in the message is where the text would begin, after the length byte, although
        // the position is back at 0.
        EXPECT_STREQ(e.what(), "byte buffer: a string needs 3 bytes at offset 1, but only 2 remain");
    }
}

}  // namespace
