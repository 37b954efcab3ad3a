#include "admin/language_editor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/error.h"

namespace vorlix {
namespace {

using ::testing::ElementsAre;

TEST(LanguageEditorTest, ABlockMovesToTheEndAndTheOthersKeepTheirPlaces) {
    TextList table{"German",
                   "Dutch",
                   "German-START",
                   "//MainCat1-35",
                   "Mods",
                   "//A",
                   "a",
                   "//B",
                   "b",
                   "German-ENDE",
                   "Dutch-START",
                   "//A",
                   "a-nl",
                   "Dutch-ENDE",
                   "Russian-START",
                   "Russian-ENDE"};
    EXPECT_THAT(compare_with_reference(table, "Dutch").missing,
                ElementsAre("//MainCat1-35", "//B"));

    set_translation(table, "Dutch", "//A", "a-nl 2");
    EXPECT_THAT(table,
                ElementsAre("German", "Dutch", "German-START", "//MainCat1-35", "Mods", "//A", "a",
                            "//B", "b", "German-ENDE", "Russian-START", "Russian-ENDE",
                            "Dutch-START", "", "//A", "a-nl 2", "Dutch-ENDE"));
    EXPECT_EQ(language_value(table, "Dutch", "//A"), "a-nl 2");

    // The category captions are 34 lines: one line in their place would lose the others.
    EXPECT_THROW(set_translation(table, "Dutch", "//MainCat1-35", "Mods"), Error);
}

}  // namespace
}  // namespace vorlix
