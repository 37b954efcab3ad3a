/*
 * Checks the conversions between Windows-1252, UTF-8 and UTF-16LE, and the helpers that test and
 * repair UTF-8. Many tests are tables of byte strings with the expected result, run through one
 * loop, so a new case is a new row. Where a conversion loses nothing, a row is checked in both
 * directions. Refusals are recognised by the text of the thrown Error, replacements by U+FFFD in
 * the result.
 */
#include "core/codec.h"

#include <gtest/gtest.h>

#include "platform/error.h"

namespace vorlix {
namespace {

const CodePage& windows_1252() {
    return CodePage::windows_1252();
}

TEST(Codec, Windows1252DecodesEveryRangeOfTheTable) {
    struct Case {
        std::string bytes;
        std::string utf8;
    };
    // The bytes 0x80 to 0x9F are where the code page departs from Latin-1: 0x80 is U+20AC, while
    // 0xE4 keeps its value as U+00E4. The last row states its length, 3, because a string built
    // from the bare literal would end at the NUL.
    const Case cases[] = {
        {"plain ASCII", "plain ASCII"},
        {"\x80", "\u20AC"},
        {"\x8A\x8C\x8E\x9A\x9C\x9E\x9F", "\u0160\u0152\u017D\u0161\u0153\u017E\u0178"},
        {"\x91\x92\x93\x94\x96\x97", "\u2018\u2019\u201C\u201D\u2013\u2014"},
        {"\x85\x99\x83\x88\x98", "\u2026\u2122\u0192\u02C6\u02DC"},
        {"\xA0\xE4\xF6\xFC\xDF\xFF", "\u00A0\u00E4\u00F6\u00FC\u00DF\u00FF"},
        // The bytes the code page leaves undefined decode to the C1 control of the same value.
        {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windows_1252().to_utf8(c.bytes), c.utf8) << c.bytes;
        EXPECT_EQ(windows_1252().from_utf8(c.utf8), c.bytes) << c.bytes;
    }
}

TEST(Codec, Windows1252KeepsEveryByteThroughARoundTrip) {
    std::string all_bytes;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int byte = 0; byte < 256; ++byte) {
        all_bytes += static_cast<char>(byte);
    }
    const std::string utf8 = windows_1252().to_utf8(all_bytes);
    EXPECT_TRUE(is_valid_utf8(utf8));
    EXPECT_EQ(windows_1252().from_utf8(utf8), all_bytes);
}

TEST(Codec, Windows1252RefusesWhatItCannotHoldNamingTheCharacter) {
    struct Case {
        std::string utf8;
        std::string named;
    };
    // U+0080 is refused although a byte 0x80 exists, because that byte is the euro sign and would
    // read back as another character. The message names the first character that does not fit.
    // Ill-formed text gets a different message, with the broken byte shown as U+FFFD.
    const Case cases[] = {
        {"\u0416\u0438\u0442\u044C", "no character \"\u0416\" (U+0416)"},  // Cyrillic
        {"tank \U0001F600!", "no character \"\U0001F600\" (U+1F600)"},
        {"\u0080\u0082\u009F", "(U+0080)"},  // C1 controls that 1252 uses for letters
        {"\uFFFD", "(U+FFFD)"},
        {"a\xFF"
         "b",
         "\"a\uFFFDb\" is no valid UTF-8 text"},
        {"\xE2\x82"
         "x",
         "is no valid UTF-8 text"},                  // truncated sequence, then a letter
        {"\xC0\x80", "is no valid UTF-8 text"},      // overlong NUL
        {"\xED\xA0\x80", "is no valid UTF-8 text"},  // encoded surrogate
    };
    for (const Case& c : cases) {
        try {
            windows_1252().from_utf8(c.utf8);
            ADD_FAILURE() << "stored " << c.utf8;
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
        // ASSERT ends the test on an empty result, which the next line would otherwise
        // dereference.
        ASSERT_TRUE(windows_1252().storage_problem(c.utf8)) << c.utf8;
        EXPECT_NE(windows_1252().storage_problem(c.utf8)->find(c.named), std::string::npos);
    }
    // An empty result means the text can be stored. U+0081 passes while U+0080 is refused above,
    // because byte 0x81 is undefined in the code page and maps to the control of its own value.
    EXPECT_FALSE(windows_1252().storage_problem("M\u00FCller \u20AC \u0081"));
}

TEST(Codec, MarkedTextNamesItsEncodingOrIsInTheCodePage) {
    struct Case {
        std::string bytes;
        std::string utf8;
    };
    // The mark takes precedence over the code page: after EF BB BF the stray 0xFF turns into
    // U+FFFD, where the code page would give U+00FF. The UTF-16 row is 6 bytes long: FF FE, then
    // 68 00 and FC 00.
    const Case cases[] = {
        {"caf\xE9", "caf\xC3\xA9"},
        {"\xEF\xBB\xBF"
         "caf\xC3\xA9",
         "caf\xC3\xA9"},
        {"\xEF\xBB\xBF"
         "a\xFF",
         "a\uFFFD"},
        {std::string("\xFF\xFEh\0\xFC\0", 6), "h\xC3\xBC"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decode_marked_text(c.bytes, windows_1252()), c.utf8) << c.bytes;
    }
}

TEST(Codec, CodePageIsChosenByNameWithoutCase) {
    EXPECT_EQ(CodePage::by_name("Windows-1252").name(), "windows-1252");
    EXPECT_EQ(&CodePage::by_name("WINDOWS-1252"), &windows_1252());
    // One character too few and one too many show that the whole name is compared, not a prefix.
    for (const char* unknown : {"", "windows-125", "windows-12520", "utf-8", "koi8-r"}) {
        try {
            CodePage::by_name(unknown);
            FAIL() << "no exception for " << unknown;
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find("unknown code page"), std::string::npos);
        }
    }
}

TEST(Codec, Utf8ValidityFollowsTheStrictRules) {
    struct Case {
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"ascii", true},
        {"\xC3\xA4", true},
        {"\xE2\x82\xAC", true},
        {"\xF0\x9F\x98\x80", true},
        {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF
        {"\xEF\xBB\xBF", true},      // a byte-order mark is a valid character
        {"\x80", false},             // lone continuation byte
        {"\xC3", false},             // truncated at the end
        {"\xC3"
         "a",
         false},                      // continuation missing
        {"\xC0\xAF", false},          // overlong
        {"\xE0\x80\xAF", false},      // overlong
        {"\xF0\x80\x80\xAF", false},  // overlong
        {"\xED\xA0\x80", false},      // surrogate
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"\xFF", false},
        {"\xE4\xF6\xFC", false},  // Windows-1252 umlauts
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_valid_utf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
    }
}

TEST(Codec, SanitizeReplacesEachIllFormedPieceOnce) {
    struct Case {
        std::string bytes;
        std::string shown;
    };
    // F0 9F 98 could still have become a four-byte character, so it counts as one piece; in E4 F6
    // FC no byte continues the one before, which gives three. The byte that breaks a sequence is
    // examined anew, so the 'a' after F0 9F 98 is kept.
    const Case cases[] = {
        {"valid \xC3\xA4 \U0001F600", "valid \xC3\xA4 \U0001F600"},
        {"a\xFF"
         "b",
         "a\uFFFD"
         "b"},
        {"\xF0\x9F\x98", "\uFFFD"},  // one truncated sequence
        {"\xF0\x9F\x98"
         "a",
         "\uFFFD"
         "a"},
        {"\xE4\xF6\xFC", "\uFFFD\uFFFD\uFFFD"},    // 8-bit text read as UTF-8
        {"\xC0\xAF", "\uFFFD\uFFFD"},              // overlong: neither byte can start anything
        {"\xE2\x82\xE2\x82\xAC", "\uFFFD\u20AC"},  // a new lead byte ends the broken sequence
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sanitize_utf8(c.bytes), c.shown) << testing::PrintToString(c.bytes);
        EXPECT_TRUE(is_valid_utf8(sanitize_utf8(c.bytes)));
    }
}

TEST(Codec, Utf8ByteOrderMark) {
    EXPECT_TRUE(has_utf8_bom("\xEF\xBB\xBFtext"));
    EXPECT_FALSE(has_utf8_bom("\xEF\xBB"));
    EXPECT_FALSE(has_utf8_bom("text\xEF\xBB\xBF"));
    EXPECT_EQ(strip_utf8_bom("\xEF\xBB\xBFtext"), "text");
    EXPECT_EQ(strip_utf8_bom("\xEF\xBB\xBF\xEF\xBB\xBFtext"), "\xEF\xBB\xBFtext");
    EXPECT_EQ(strip_utf8_bom("text"), "text");
    EXPECT_EQ(strip_utf8_bom(""), "");
}

TEST(Codec, Utf16LittleEndianWithByteOrderMark) {
    struct Case {
        std::string utf8;
        std::string utf16;
    };
    // The literals are split because a hex escape takes in the hex digits after it: \xFE followed
    // by 1 would be read as \xFE1. The lengths count the NULs: 2 bytes of mark and 4 characters of
    // 2 bytes make 10. U+1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, give D83D and its
    // lower ten, 0x200, give DE00, stored low byte first.
    const Case cases[] = {
        {"", std::string("\xFF\xFE", 2)},
        {"12\r\n", std::string("\xFF\xFE"
                               "1\0"
                               "2\0"
                               "\r\0\n\0",
                               10)},
        {"\u00E4\u20AC", std::string("\xFF\xFE\xE4\x00\xAC\x20", 6)},
        {"\U0001F600", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6)},
        {"\U0010FFFF", std::string("\xFF\xFE\xFF\xDB\xFF\xDF", 6)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8_to_utf16le_with_bom(c.utf8), c.utf16) << c.utf8;
        EXPECT_TRUE(has_utf16le_bom(c.utf16));
        EXPECT_EQ(utf16le_to_utf8(c.utf16), c.utf8) << c.utf8;
    }
    // Kept apart from the table because it cannot round-trip: 0xFF becomes U+FFFD, stored as FD
    // FF, and would come back as that character.
    EXPECT_EQ(utf8_to_utf16le_with_bom("a\xFF"), std::string("\xFF\xFE"
                                                             "a\0\xFD\xFF",
                                                             6));
}

TEST(Codec, Utf16DecodingSurvivesBrokenInput) {
    struct Case {
        std::string utf16;
        std::string utf8;
    };
    // An unpaired surrogate costs one U+FFFD and the unit after it is decoded on its own, so the
    // 'a' behind D800 survives. The lone FF is half a mark and is treated like the leftover 'b' in
    // the 5-byte row.
    const Case cases[] = {
        {std::string("4\0"
                     "2\0",
                     4),
         "42"},  // no byte-order mark
        {std::string("\xFF\xFE"
                     "a\0\x00\xD8",
                     6),
         "a\uFFFD"},  // high surrogate at the end
        {std::string("\x00\xD8"
                     "a\0",
                     4),
         "\uFFFD"
         "a"},  // high surrogate, no low
        {std::string("\x00\xDC"
                     "a\0",
                     4),
         "\uFFFD"
         "a"},  // lone low surrogate
        {std::string("\xFF\xFE"
                     "a\0"
                     "b",
                     5),
         "a\uFFFD"},  // odd last byte
        {std::string("\xFF", 1), "\uFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf16le_to_utf8(c.utf16), c.utf8) << testing::PrintToString(c.utf16);
    }
    EXPECT_FALSE(has_utf16le_bom(std::string("4\0", 2)));
}

}  // namespace
}  // namespace vorlix
