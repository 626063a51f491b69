#pragma once
// Ed25519 signatures of package manifests. Keys are PEM texts: the private key
// stays with whoever builds packages, the public key ships as the build's trust key.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine::Assets {

struct KeyPair {
    std::string privatePem;
    std::string publicPem;
};

class Signing {
public:
    static KeyPair GenerateKeyPair();
    // Throws PackageError when the key is not an Ed25519 private key.
    static std::vector<uint8_t> Sign(const std::string& privatePem, std::span<const uint8_t> message);
    // nullopt when `signature` is a valid signature of `message` under `publicPem`;
    // otherwise the reason ("the trust key is not an Ed25519 public key", ...).
    static std::optional<std::string> Verify(const std::string& publicPem, std::span<const uint8_t> message,
                                             std::span<const uint8_t> signature);
};

}  // namespace Engine::Assets
