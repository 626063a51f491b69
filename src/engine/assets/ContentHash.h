#pragma once
// Content checks of package files: SHA-256 (names and verification) and CRC-32
// (the text the built-in file query receives).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace Engine::Assets {

// Incremental SHA-256; the digest comes out as 64 lower-case hex digits.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Update(std::span<const uint8_t> bytes);
    // Ends this run and starts a fresh one.
    std::string FinishHex();
    void Reset();

    static std::string Hex(std::span<const uint8_t> bytes);

private:
    struct State;
    State* state_;
};

uint32_t Crc32(std::span<const uint8_t> bytes);
// The decimal text of the unsigned CRC-32, as the built-in file query receives it.
std::string Crc32Text(uint32_t crc);

struct FileDigest {
    uint64_t size = 0;
    std::string sha256;
    uint32_t crc32 = 0;
};
// Reads the file once; nullopt when it cannot be read.
std::optional<FileDigest> DigestFile(const std::filesystem::path& file);

}  // namespace Engine::Assets
