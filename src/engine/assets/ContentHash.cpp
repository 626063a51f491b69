/*
 * Computes SHA-256 through OpenSSL and CRC-32 through zlib, over memory or over a file. A Sha256
 * object takes any number of Update calls, and FinishHex yields the digest and readies the object
 * for another run. DigestFile feeds both checks from the same buffer, so a file is read once and
 * need not fit in memory.
 */
#include "engine/assets/ContentHash.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace Engine::Assets {

// Defined here so that the header needs no OpenSSL include.
struct Sha256::State {
    EVP_MD_CTX* ctx = nullptr;
};

Sha256::Sha256() : state_(new State) {
    state_->ctx = EVP_MD_CTX_new();
    if (!state_->ctx) throw std::bad_alloc();
    Reset();
}

Sha256::~Sha256() {
    EVP_MD_CTX_free(state_->ctx);
    delete state_;
}

void Sha256::Reset() {
    // Initialising the same context again discards whatever was hashed before, so no new context
    // is needed.
    if (EVP_DigestInit_ex(state_->ctx, EVP_sha256(), nullptr) != 1) throw std::runtime_error("SHA-256 is not available");
}

void Sha256::Update(std::span<const uint8_t> bytes) {
    if (!bytes.empty()) EVP_DigestUpdate(state_->ctx, bytes.data(), bytes.size());
}

std::string Sha256::FinishHex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(state_->ctx, digest, &length);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so the two digits read in the usual order: byte 0xA7 gives "a7".
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 15]);
    }
    Reset();
    return out;
}

std::string Sha256::Hex(std::span<const uint8_t> bytes) {
    Sha256 hash;
    hash.Update(bytes);
    return hash.FinishHex();
}

uint32_t Crc32(std::span<const uint8_t> bytes) {
    // This call returns zlib's start value, which is also the result for empty input: 0.
    uLong crc = crc32(0L, Z_NULL, 0);
    size_t offset = 0;
    // zlib takes lengths as uInt.
    while (offset < bytes.size()) {
        // Pieces of at most 1 GiB fit a 32-bit uInt; 2.5 GiB goes through as 1, 1 and 0.5, each
        // continuing from the last crc.
        const size_t chunk = std::min<size_t>(bytes.size() - offset, 1u << 30);
        crc = crc32(crc, bytes.data() + offset, static_cast<uInt>(chunk));
        offset += chunk;
    }
    return static_cast<uint32_t>(crc);
}

std::string Crc32Text(uint32_t crc) { return std::to_string(crc); }

std::optional<FileDigest> DigestFile(const std::filesystem::path& file) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return std::nullopt;
    FileDigest digest;
    Sha256 hash;
    uLong crc = crc32(0L, Z_NULL, 0);
    std::vector<uint8_t> buffer(1 << 16);
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) {
        hash.Update({buffer.data(), n});
        crc = crc32(crc, buffer.data(), static_cast<uInt>(n));
        digest.size += n;
    }
    // fread returns 0 both at the end and on an error, so ferror tells them apart, and it must be
    // asked before fclose.
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) return std::nullopt;
    digest.sha256 = hash.FinishHex();
    digest.crc32 = static_cast<uint32_t>(crc);
    return digest;
}

}  // namespace Engine::Assets
