#include "core/digest.h"

#include "platform/error.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>

namespace vorlix {
namespace {

struct DigestContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

[[noreturn]] void throw_openssl_error(const std::filesystem::path& file) {
    std::array<char, 256> text{};
    ERR_error_string_n(ERR_get_error(), text.data(), text.size());
    throw Error("cannot compute the digest of " + file.string() + ": " + text.data());
}

}  // namespace

std::string file_digest_hex(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw Error("cannot open " + file.string() + ": " + std::strerror(errno));
    }
    const std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) {
        throw_openssl_error(file);
    }
    std::array<char, 1 << 16> chunk{};
    while (in) {
        in.read(chunk.data(), chunk.size());
        const std::streamsize count = in.gcount();
        if (count > 0 &&
            EVP_DigestUpdate(context.get(), chunk.data(), static_cast<size_t>(count)) != 1) {
            throw_openssl_error(file);
        }
    }
    if (in.bad()) {
        throw Error("cannot read " + file.string() + ": " + std::strerror(errno));
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1) {
        throw_openssl_error(file);
    }
    static constexpr char k_hex_digits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex += k_hex_digits[digest[i] >> 4];
        hex += k_hex_digits[digest[i] & 0x0F];
    }
    return hex;
}

}  // namespace vorlix
