#pragma once

#include <filesystem>

namespace vorlix {

// Whether `signature_file` holds a detached signature of the bytes of `file` made with the private
// half of the PEM public key in `public_key_file` (a "-----BEGIN PUBLIC KEY-----" file):
// RSA (PKCS #1 v1.5) and ECDSA over SHA-256, as `openssl dgst -sha256 -sign key.pem -out
// file.sig file` writes them, and Ed25519 or Ed448 over the raw bytes, as `openssl pkeyutl -sign
// -rawin -inkey key.pem -in file -out file.sig` writes them. A signature that is malformed, empty
// or made by another key is false. Throws vorlix::Error naming the file when the key, the file
// or the signature cannot be read, or when the key file holds no public key.
bool verify_detached_signature(const std::filesystem::path& file,
                               const std::filesystem::path& signature_file,
                               const std::filesystem::path& public_key_file);

}  // namespace vorlix
