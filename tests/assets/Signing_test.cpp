/*
 * Signs a short message with a fresh key pair and checks that changing the message, the key or the
 * signature's length makes verification fail. Verify reports through its result, where no value
 * means success and a text gives the reason, while Sign throws on a bad key.
 */
#include "engine/assets/Signing.h"

#include <gtest/gtest.h>

#include "engine/Errors.h"

namespace {

using Engine::Assets::Signing;

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(SigningTest, AcceptsOnlyTheSignatureOfTheSameBytesUnderTheSameKey) {
    const auto keys = Signing::GenerateKeyPair();
    const auto other = Signing::GenerateKeyPair();
    const auto message = Bytes("{\"version\": \"1.0.0\"}");
    const auto signature = Signing::Sign(keys.privatePem, message);
    ASSERT_EQ(signature.size(), 64u);
    EXPECT_EQ(Signing::Verify(keys.publicPem, message, signature), std::nullopt);

    auto tampered = message;
    // Flips the lowest bit of the last byte, turning "}" (0x7D) into "|" (0x7C): one bit is enough
    // to fail.
    tampered.back() ^= 1;
    EXPECT_EQ(Signing::Verify(keys.publicPem, tampered, signature), "the signature does not match the trust key");
    EXPECT_EQ(Signing::Verify(other.publicPem, message, signature), "the signature does not match the trust key");
    // A view of the first 63 of 64 bytes. A wrong length has its own message, distinct from a
    // mismatch.
    EXPECT_EQ(Signing::Verify(keys.publicPem, message, {signature.data(), 63}), "the signature is not an Ed25519 signature");
    EXPECT_EQ(Signing::Verify("not a key", message, signature), "the trust key is not an Ed25519 public key in PEM form");
    // A private key is not a trust key, and a public key cannot sign.
    EXPECT_TRUE(Signing::Verify(keys.privatePem, message, signature).has_value());
    EXPECT_THROW(Signing::Sign(keys.publicPem, message), Engine::PackageError);
}

}  // namespace
