/*
 * Checks file_digest_hex against known MD5 values, in upper-case hex, and its Error for a path it
 * cannot read as a file.
 */
#include "core/digest.h"

#include "platform/error.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

namespace vorlix {
namespace {

TEST(Digest, KnownContents) {
    test::TempDir dir;
    struct Case {
        std::string content;
        const char* digest;
    };
    const Case cases[] = {
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        // Larger than one read chunk, so the chunks are joined correctly.
        {std::string(200'000, 'a'), "561B1994F6BAACD6E5EAF4BAAA12849F"},
    };
    for (const Case& c : cases) {
        // Each round overwrites the same file, so a digest left over from the previous content
        // would fail.
        test::write_file(dir / "file", c.content);
        EXPECT_EQ(file_digest_hex(dir / "file"), c.digest) << c.content.size();
    }
}

TEST(Digest, MissingFileOrFolderThrowsWithThePath) {
    test::TempDir dir;
    // A folder must throw like a missing file; both messages have to contain the path.
    for (const auto& path : {dir / "missing.exe", dir.path()}) {
        try {
            file_digest_hex(path);
            ADD_FAILURE() << path;
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
}  // namespace vorlix
