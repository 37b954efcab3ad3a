#include "core/signature.h"

#include "platform/error.h"

#include <gtest/gtest.h>

#include "signing_key.h"
#include "temp_dir.h"

#include <string>

namespace vorlix {
namespace {

using test::KeyType;
using test::SigningKey;

class SignatureTest : public testing::TestWithParam<KeyType> {};

TEST_P(SignatureTest, AcceptsOnlyTheUnchangedFileSignedByThePublisher) {
    test::TempDir dir;
    const SigningKey publisher(GetParam());
    const SigningKey other(GetParam());
    const std::filesystem::path file = dir / "Updater.exe";
    const std::filesystem::path signature = dir / "Updater.exe.sig";
    test::write_file(file, std::string("MZ\0\x01 program bytes\r\n", 20));
    publisher.sign(file, signature);
    EXPECT_TRUE(verify_detached_signature(file, signature, publisher.public_key()));
    EXPECT_FALSE(verify_detached_signature(file, signature, other.public_key()));

    const std::string good_signature = test::read_file(signature);
    std::string flipped = good_signature;
    flipped[flipped.size() / 2] ^= 0x01;
    const struct {
        const char* name;
        std::string file_bytes;
        std::string signature_bytes;
    } bad[] = {
        {"one byte of the file changed", std::string("MZ\0\x01 program bytez\r\n", 20),
         good_signature},
        {"file cut short", "MZ", good_signature},
        {"signature changed", test::read_file(file), flipped},
        {"signature cut short", test::read_file(file), good_signature.substr(0, 10)},
        {"empty signature", test::read_file(file), ""},
        {"text instead of a signature", test::read_file(file), "not a signature\n"},
    };
    for (const auto& c : bad) {
        test::write_file(file, c.file_bytes);
        test::write_file(signature, c.signature_bytes);
        EXPECT_FALSE(verify_detached_signature(file, signature, publisher.public_key())) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(KeyTypes, SignatureTest,
                         testing::Values(KeyType::rsa, KeyType::ec, KeyType::ed25519),
                         [](const testing::TestParamInfo<KeyType>& info) {
                             return std::string(test::key_type_name(info.param));
                         });

TEST(SignatureErrors, UnreadableInputsThrowNamingTheFile) {
    test::TempDir dir;
    const SigningKey publisher(KeyType::ed25519);
    const std::filesystem::path file = dir / "Updater.exe";
    const std::filesystem::path signature = dir / "Updater.exe.sig";
    test::write_file(file, "program");
    publisher.sign(file, signature);
    test::write_file(dir / "not_a_key.pem", "-----BEGIN PUBLIC KEY-----\ngarbage\n");

    const struct {
        const char* name;
        std::filesystem::path file;
        std::filesystem::path signature;
        std::filesystem::path key;
        std::filesystem::path named;
    } cases[] = {
        {"missing key", file, signature, dir / "missing.pem", dir / "missing.pem"},
        {"not a key", file, signature, dir / "not_a_key.pem", dir / "not_a_key.pem"},
        {"missing file", dir / "gone.exe", signature, publisher.public_key(), dir / "gone.exe"},
        {"missing signature", file, dir / "gone.sig", publisher.public_key(), dir / "gone.sig"},
    };
    for (const auto& c : cases) {
        try {
            verify_detached_signature(c.file, c.signature, c.key);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find(c.named.string()), std::string::npos)
                << c.name << ": " << error.what();
        }
    }
}

}  // namespace
}  // namespace vorlix
