#include "core/text_list.h"

#include <gtest/gtest.h>

#include "platform/error.h"
#include "temp_dir.h"

namespace vorlix {
namespace {

TEST(TextList, SplitsEveryLineEndAndKeepsBytes) {
    struct Case {
        std::string bytes;
        TextList lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r\n\r\nc", {"a", "b", "", "c"}},
        {"\xEF\xBB\xBFx\xE4\r\n", {"\xEF\xBB\xBFx\xE4"}},
        {"\r\n", {""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(split_lines(c.bytes), c.lines) << c.bytes;
    }
}

TEST(TextList, SavesWithCrLfAndLoadsBack) {
    test::TempDir dir;
    const TextList lines{"first", "", "\xE4\xF6\xFC"};
    save_text_list(dir / "list.txt", lines);
    EXPECT_EQ(test::read_file(dir / "list.txt"), "first\r\n\r\n\xE4\xF6\xFC\r\n");
    EXPECT_EQ(load_text_list(dir / "list.txt"), lines);

    // An editor's byte-order mark would make the first line differ from its key; the game's
    // files keep it.
    test::write_file(dir / "bom.txt",
                     "\xEF\xBB\xBF"
                     "Vorlix 2.0\r\nnext\r\n");
    EXPECT_EQ(load_text_list(dir / "bom.txt", ByteOrderMark::drop),
              (TextList{"Vorlix 2.0", "next"}));
    EXPECT_EQ(load_text_list(dir / "bom.txt").front(),
              "\xEF\xBB\xBF"
              "Vorlix 2.0");
}

TEST(TextList, UnreadableFileThrowsWithItsPath) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "folder.txt");
    for (const char* name : {"absent.txt", "folder.txt"}) {
        try {
            load_text_list(dir / name);
            ADD_FAILURE() << "no exception for " << name;
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace vorlix
