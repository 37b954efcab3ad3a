/*
 * Checks how one comma-separated line is split into fields, with quotes protecting the commas
 * inside them.
 */
#include "core/records.h"

#include <gtest/gtest.h>

namespace vorlix {
namespace {

TEST(Records, SplitsAtCommasDropsEmptyFieldsAndGroupsQuotes) {
    struct Case {
        std::string line;
        std::vector<std::string> fields;
    };
    // Quote marks stay in the field and blanks are not trimmed. An unclosed quote runs to the end
    // of the line, so the apostrophe in "Tom's mod" keeps that whole record in one field. Dropped
    // empty fields move later ones forward: "a,,b" has b at index 1.
    const Case cases[] = {
        {"", {}},
        {",,,", {}},
        {"Mod,512,Sound,2024-01-05 10:00,none,none",
         {"Mod", "512", "Sound", "2024-01-05 10:00", "none", "none"}},
        {"a,,b", {"a", "b"}},
        {"a,b,", {"a", "b"}},
        {",a", {"a"}},
        {" a, b ,  ", {" a", " b ", "  "}},
        {"Tom's mod,512,Sound,x,none,none", {"Tom's mod,512,Sound,x,none,none"}},
        {"'a,b',c", {"'a,b'", "c"}},
        {"\"a,b\",c", {"\"a,b\"", "c"}},
        {"x\"a,b\"y,c", {"x\"a,b\"y", "c"}},
        {"\"it's, fine\",c", {"\"it's, fine\"", "c"}},
        {"'say \"hi\", ok',c", {"'say \"hi\", ok'", "c"}},
        {"'',a", {"''", "a"}},
        {"a,\"b,c", {"a", "\"b,c"}},
        {"'a''b,c',d", {"'a''b,c'", "d"}},
        {"'a'b,c'd", {"'a'b", "c'd"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(split_record(c.line), c.fields) << c.line;
    }
}

}  // namespace
}  // namespace vorlix
