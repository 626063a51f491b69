/*
 * Checks SHA-256 in one call and in pieces, and CRC-32 as a number and as decimal text, against
 * fixed expected values.
 */
#include "engine/assets/ContentHash.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(ContentHashTest, KnownDigestsAndTheDecimalCrcText) {
    const auto abc = Bytes("abc");
    EXPECT_EQ(Engine::Assets::Sha256::Hex(abc), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    Engine::Assets::Sha256 split;
    // One byte, then two: the digest must not depend on where the input is cut.
    split.Update({abc.data(), 1});
    split.Update({abc.data() + 1, 2});
    EXPECT_EQ(split.FinishHex(), Engine::Assets::Sha256::Hex(abc));
    // CRC-32 of "123456789" is 0xCBF43926; the query receives it unsigned, in decimal.
    const auto digits = Bytes("123456789");
    EXPECT_EQ(Engine::Assets::Crc32(digits), 0xCBF43926u);
    EXPECT_EQ(Engine::Assets::Crc32Text(Engine::Assets::Crc32(digits)), "3421780262");
}

}  // namespace
