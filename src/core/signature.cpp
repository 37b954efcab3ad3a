/*
 * Checks a detached signature over a whole file with OpenSSL: the public key is parsed from PEM,
 * the file and the signature are read into memory, and a single call verifies them. A key that
 * cannot be parsed or a context that cannot be set up throws, while a signature that does not
 * match returns false, so callers have to handle both.
 */
#include "core/signature.h"

#include "core/file_bytes.h"
#include "platform/error.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <array>
#include <memory>
#include <string>

namespace vorlix {
namespace {

struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct DigestContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;

// Takes the oldest entry of the thread's error queue and drops the rest, so that a later failure
// does not report a stale one.
std::string openssl_error_text() {
    std::array<char, 256> text{};
    ERR_error_string_n(ERR_get_error(), text.data(), text.size());
    ERR_clear_error();
    return text.data();
}

Key read_public_key(const std::filesystem::path& public_key_file) {
    const std::string pem = read_file_bytes(public_key_file);
    // The BIO reads pem's memory without copying it, so pem has to outlive it; being declared
    // first, it is destroyed last.
    const std::unique_ptr<BIO, BioFree> bio(
        BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!bio) {
        throw Error("cannot read the public key " + public_key_file.string() + ": " +
                    openssl_error_text());
    }
    Key key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    if (!key) {
        throw Error("cannot read the public key " + public_key_file.string() + ": " +
                    openssl_error_text());
    }
    return key;
}

// The Edwards curves sign the message itself; every other key type signs its SHA-256 digest.
const EVP_MD* digest_for(const EVP_PKEY* key) {
    const int type = EVP_PKEY_get_base_id(key);
    // For these two types EVP_DigestVerifyInit needs a null digest and fails when given one.
    return type == EVP_PKEY_ED25519 || type == EVP_PKEY_ED448 ? nullptr : EVP_sha256();
}

}  // namespace

bool verify_detached_signature(const std::filesystem::path& file,
                               const std::filesystem::path& signature_file,
                               const std::filesystem::path& public_key_file) {
    const Key key = read_public_key(public_key_file);
    const std::string message = read_file_bytes(file);
    const std::string signature = read_file_bytes(signature_file);
    // The key has been read by now, so an unreadable key throws even when the signature is empty.
    if (signature.empty()) {
        return false;
    }
    const std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, digest_for(key.get()), nullptr,
                                         key.get()) != 1) {
        throw Error("cannot check the signature of " + file.string() + ": " + openssl_error_text());
    }
    // The one-shot call is needed because the Edwards curves do not support feeding the message in
    // pieces; hence the whole file is in memory.
    const int verdict = EVP_DigestVerify(
        context.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
        reinterpret_cast<const unsigned char*>(message.data()), message.size());
    // A mismatch and a malformed signature both leave entries in the thread's error queue.
    ERR_clear_error();
    // Failure may be zero or negative, and a negative value would convert to true, so the verdict
    // is compared with 1.
    return verdict == 1;
}

}  // namespace vorlix
