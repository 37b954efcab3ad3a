#include "admin/catalog_settings.h"

#include <gtest/gtest.h>

#include "core/server_settings.h"
#include "server_settings_builder.h"

namespace vorlix::admin {
namespace {

TEST(AddCategoryTest, FullListsRefuseWithTheirOwnMessage) {
    struct Case {
        CategoryList which;
        std::size_t present;
        std::string text;
        std::optional<std::string> refusal;
        std::size_t after;
    };
    const Case cases[] = {
        {CategoryList::main, 0, "Sound", std::nullopt, 1},
        {CategoryList::main, 3, "", std::nullopt, 3},
        {CategoryList::main, 33, "Sound", std::nullopt, 34},
        // The 35th would go to line 38, which no client shows.
        {CategoryList::main, 34, "Sound", "Max 35 Cats! Abort!", 34},
        {CategoryList::single, 34, "Sound", std::nullopt, 35},
        {CategoryList::single, 35, "Sound", "Max 35 Single Cats! Abort!", 35},
    };
    for (const Case& test_case : cases) {
        std::vector<std::string> list(test_case.present, "key");
        EXPECT_EQ(add_category(list, test_case.which, test_case.text), test_case.refusal)
            << test_case.present;
        EXPECT_EQ(list.size(), test_case.after);
    }
}

TEST(StoreCategoriesTest, FreeSlotsGetTheirFillersAndEveryClientReadsTheResult) {
    TextList settings = test::ServerSettingsBuilder().categories({"a", "b", "c", "d"}).lines();
    store_categories(settings, {{"Sound", "Crosshairs", "Minimap"}, {"Sound"}, "4"});

    EXPECT_EQ(settings[6], "Minimap");
    for (std::size_t line = 7; line <= 38; ++line) {
        EXPECT_EQ(settings[line], "empty") << line;
    }
    EXPECT_EQ(settings[40], "Sound");
    EXPECT_EQ(settings[74], "emptySingle");
    const Categories read = load_categories(settings);
    EXPECT_EQ(read.keys, (std::vector<std::string>{"Sound", "Crosshairs", "Minimap"}));
    EXPECT_EQ(read.columns, 4);
}

TEST(CategoryEditFaultTest, OnlyWhatEveryClientCanReadPasses) {
    const std::pair<CategoryEdit, bool> cases[] = {
        {{{"Sound"}, {}, "2"}, true},
        {{{"Sound"}, {}, "35"}, true},
        {{{"Sound"}, {}, "0"}, false},
        {{{"Sound"}, {}, "2x"}, false},
        {{{"Sound"}, {}, ""}, false},
        {{{"So,und"}, {}, "2"}, false},
        {{{"//END-MOD-CHANGES"}, {}, "2"}, false},
        {{{"Sound"}, {"a\r\nb"}, "2"}, false},
        {{std::vector<std::string>(35, "k"), {}, "2"}, false},
    };
    for (const auto& [edit, passes] : cases) {
        EXPECT_EQ(!category_edit_fault(edit).has_value(), passes) << edit.columns;
    }
}

TEST(SectionsTest, DisabledModsAndXvmFilesBecomeTheSectionsTheStartUpReads) {
    TextList settings = test::ServerSettingsBuilder()
                            .section("DISABLED-MODS", {"1"})
                            .section("AVAILABLE-XVMFILES", {"old.txt"})
                            .lines();
    store_disabled_mods(settings, {"513", "", "514"});
    store_xvm_files(settings, {"xvm.txt"});
    const ServerSections sections = parse_server_sections(settings);
    EXPECT_EQ(sections.disabled_mods, (std::vector<std::string>{"513", "514"}));
    EXPECT_EQ(sections.xvm_files, (std::vector<std::string>{"xvm.txt"}));
}

TEST(FaultTest, IdsAndFileNamesFromOutsideStayInTheirPlace) {
    EXPECT_FALSE(disabled_mods_fault({"513", ""}));
    EXPECT_TRUE(disabled_mods_fault({"//END-DISABLED-MODS"}));
    for (const std::string name : {"xvm.txt", "XVM.TXT"}) {
        EXPECT_FALSE(xvm_file_name_fault(name)) << name;
    }
    for (const std::string name :
         {"../xvm.txt", "a/xvm.txt", "a\\xvm.txt", "xvm.cfg", ".txt", "C:xvm.txt", "x\nvm.txt"}) {
        EXPECT_TRUE(xvm_file_name_fault(name)) << name;
    }
}

}  // namespace
}  // namespace vorlix::admin
