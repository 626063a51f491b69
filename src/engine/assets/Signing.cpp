#include "engine/assets/Signing.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

#include "engine/Errors.h"

namespace Engine::Assets {

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using BioPtr = std::unique_ptr<BIO, BioFree>;
using MdCtxPtr = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;

std::string BioText(BIO* bio) {
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<size_t>(length));
}

KeyPtr ReadKey(const std::string& pem, bool isPrivate) {
    BioPtr bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!bio) return nullptr;
    KeyPtr key(isPrivate ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr)
                         : PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    if (key && EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) return nullptr;
    return key;
}

}  // namespace

KeyPair Signing::GenerateKeyPair() {
    KeyPtr key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
    if (!key) throw PackageError("could not make an Ed25519 key pair");
    BioPtr priv(BIO_new(BIO_s_mem()));
    BioPtr pub(BIO_new(BIO_s_mem()));
    if (!priv || !pub || PEM_write_bio_PrivateKey(priv.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1 ||
        PEM_write_bio_PUBKEY(pub.get(), key.get()) != 1)
        throw PackageError("could not write the Ed25519 key pair");
    return {BioText(priv.get()), BioText(pub.get())};
}

std::vector<uint8_t> Signing::Sign(const std::string& privatePem, std::span<const uint8_t> message) {
    KeyPtr key = ReadKey(privatePem, true);
    if (!key) throw PackageError("the signing key is not an Ed25519 private key in PEM form");
    MdCtxPtr ctx(EVP_MD_CTX_new());
    size_t length = 0;
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(ctx.get(), nullptr, &length, message.data(), message.size()) != 1)
        throw PackageError("could not sign the manifest");
    std::vector<uint8_t> signature(length);
    if (EVP_DigestSign(ctx.get(), signature.data(), &length, message.data(), message.size()) != 1)
        throw PackageError("could not sign the manifest");
    signature.resize(length);
    return signature;
}

std::optional<std::string> Signing::Verify(const std::string& publicPem, std::span<const uint8_t> message,
                                           std::span<const uint8_t> signature) {
    KeyPtr key = ReadKey(publicPem, false);
    if (!key) return "the trust key is not an Ed25519 public key in PEM form";
    if (signature.size() != 64) return "the signature is not an Ed25519 signature";
    MdCtxPtr ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return "the signature could not be checked";
    if (EVP_DigestVerify(ctx.get(), signature.data(), signature.size(), message.data(), message.size()) != 1)
        return "the signature does not match the trust key";
    return std::nullopt;
}

}  // namespace Engine::Assets
