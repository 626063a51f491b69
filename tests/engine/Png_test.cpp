/*
 * Runs ReadPngSize on byte buffers and checks the width and height it returns, or std::nullopt for
 * input it must refuse. The tests copy one small valid image and change bytes at known offsets in
 * the copy. Changing the IHDR type or data also breaks that chunk's checksum, so a case aimed at
 * another rule repairs the checksum afterwards.
 */
#include "engine/Png.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {
namespace {

using Bytes = std::vector<uint8_t>;
using Size = std::pair<int32_t, int32_t>;

// A complete 3x2 RGB image.
const Bytes kTinyPng = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0x12, 0x16, 0xF1,
    0x4D, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54, 0x78, 0xDA, 0x63, 0xF8, 0xCF, 0xC0, 0x00,
    0x41, 0x0C, 0x70, 0x16, 0x00, 0x41, 0xD2, 0x05, 0xFB, 0x6F, 0xF1, 0x16, 0xC7, 0x00, 0x00, 0x00,
    0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82,
};

// The signature takes 8 bytes, the chunk length 4 and the type 4, so the IHDR data starts at 16.
// Its 13 bytes end at 28 and the checksum follows.
constexpr size_t kIhdrData = 16;
constexpr size_t kIhdrCrc = 29;

void PutBigEndian32(Bytes& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// Recomputes the IHDR checksum so that only the intended field is wrong.
void FixIhdrCrc(Bytes& bytes) {
    // A chunk checksum covers the type and the data but not the length: 4 + 13 = 17 bytes from
    // offset 12.
    PutBigEndian32(bytes, kIhdrCrc, static_cast<uint32_t>(crc32(0, bytes.data() + 12, 17)));
}

TEST(PngTest, ReadsWidthAndHeight) {
    EXPECT_EQ(ReadPngSize(kTinyPng), (Size{3, 2}));
    Bytes trailing = kTinyPng;
    trailing.insert(trailing.end(), {1, 2, 3});
    EXPECT_EQ(ReadPngSize(trailing), (Size{3, 2}));

    // The pixel data still belongs to a 3x2 image, so the size has to come from the header without
    // a check against the pixels.
    Bytes large = kTinyPng;
    PutBigEndian32(large, kIhdrData, 0x7FFFFFFF);
    PutBigEndian32(large, kIhdrData + 4, 4096);
    FixIhdrCrc(large);
    EXPECT_EQ(ReadPngSize(large), (Size{0x7FFFFFFF, 4096}));
}

TEST(PngTest, EveryTruncationIsRefused) {
    // The header is complete after 33 bytes, yet lengths 33 to 72 must fail too: the reader has to
    // follow the chunks through the end of IEND.
    for (size_t length = 0; length < kTinyPng.size(); ++length) {
        EXPECT_EQ(ReadPngSize(std::span(kTinyPng.data(), length)), std::nullopt) << length;
    }
}

TEST(PngTest, DamagedHeadersAreRefused) {
    // Offset 33 is the length of the chunk after IHDR. With 0xFFFFFFF0 there, a 32-bit sum for the
    // next chunk, 41 + length + 4, would wrap to 29 and land back inside the buffer.
    const struct {
        const char* what;
        std::function<void(Bytes&)> damage;
    } cases[] = {
        {"signature", [](Bytes& b) { b[1] = 'Q'; }},
        {"signature line ending", [](Bytes& b) { b[4] = '\n'; }},
        {"IHDR checksum", [](Bytes& b) { b[kIhdrCrc] ^= 1; }},
        {"IHDR data under its checksum", [](Bytes& b) { b[kIhdrData + 3] = 4; }},
        {"IHDR type", [](Bytes& b) { b[15] = 'X'; FixIhdrCrc(b); }},
        {"IHDR length", [](Bytes& b) { b[11] = 14; }},
        {"zero width", [](Bytes& b) { PutBigEndian32(b, kIhdrData, 0); FixIhdrCrc(b); }},
        {"zero height", [](Bytes& b) { PutBigEndian32(b, kIhdrData + 4, 0); FixIhdrCrc(b); }},
        {"width past 2^31-1", [](Bytes& b) { PutBigEndian32(b, kIhdrData, 0x80000000); FixIhdrCrc(b); }},
        {"chunk length past the end", [](Bytes& b) { PutBigEndian32(b, 33, 0x10000); }},
        {"chunk length past 2^31-1", [](Bytes& b) { PutBigEndian32(b, 33, 0xFFFFFFF0); }},
        {"no IEND", [](Bytes& b) { b[b.size() - 8] = 'X'; }},
    };
    for (const auto& c : cases) {
        Bytes bytes = kTinyPng;
        c.damage(bytes);
        EXPECT_EQ(ReadPngSize(bytes), std::nullopt) << c.what;
    }
}

TEST(PngTest, OtherFormatsAreRefused) {
    // These 42 bytes are longer than a signature plus IHDR, so being short of a header is not what
    // gets them refused.
    const Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01, 0x01, 0x00, 0x00,
                        0x01, 0x00, 0x01, 0x00, 0x00, 0xFF, 0xD9, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(ReadPngSize(jpeg), std::nullopt);
    EXPECT_EQ(ReadPngSize(Bytes(100, 0)), std::nullopt);
}

}  // namespace
}  // namespace Engine
