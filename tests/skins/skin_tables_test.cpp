/*
 * Checks that an index field is plain decimal text within the table: for the countries "11" is
 * accepted and "12" is refused.
 */
#include "skins/skin_tables.h"

#include <gtest/gtest.h>

namespace vorlix {
namespace {

TEST(SkinTables, IndexFieldsAreDecimalPositions) {
    EXPECT_EQ(k_skin_countries[9], "Soviet");
    EXPECT_EQ(k_skin_classes[3], "TD");
    EXPECT_EQ(parse_table_index("11", k_skin_countries.size()), 11u);
    for (const char* bad : {"12", "-1", "", " 1", "1a", "x"}) {
        EXPECT_FALSE(parse_table_index(bad, k_skin_countries.size())) << bad;
    }
}

}  // namespace
}  // namespace vorlix
