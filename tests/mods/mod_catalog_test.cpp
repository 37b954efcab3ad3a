#include "mods/mod_catalog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/server_settings.h"
#include "platform/error.h"
#include "server_settings_builder.h"

namespace vorlix {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

const TextList k_catalog = {
    "Crosshair,512,Sights,01.02.2024 10:00:00,none,none",
    "Minimap,513,Interface,01.02.2024 10:00:00,02.02.2024 11:00:00,none",
    "Damage Panel,514,Interface,03.02.2024 09:00:00,none,04.02.2024 12:00:00",
    // The same name twice in one category: only the last can be selected.
    "Minimap,515,Interface,05.02.2024 10:00:00,none,none",
    // An id listed twice: the later record wins the lookup.
    "Crosshair New,512,Sights,06.02.2024 10:00:00,none,none",
    // One apostrophe merges the rest of the line into the name.
    "Bob's Sight,516,Sights,06.02.2024 10:00:00,none,none",
    // A record cut short after its id.
    "Half,517",
};

TEST(ModRecord, FieldsOfACompleteRecord) {
    const ModRecord record("Damage Panel,514,Interface,03.02.2024 09:00:00,none,04.02.2024 12:00");
    EXPECT_TRUE(record.is_complete());
    EXPECT_EQ(record.name(), "Damage Panel");
    EXPECT_EQ(record.id(), "514");
    EXPECT_EQ(record.category(), "Interface");
    EXPECT_EQ(record.files_stamp(), "03.02.2024 09:00:00");
    EXPECT_EQ(record.options_stamp(), k_no_stamp);
    EXPECT_EQ(record.media_stamp(), "04.02.2024 12:00");
}

TEST(ModRecord, TwoCommasInARowMoveTheLaterFieldsForward) {
    const ModRecord doubled("Crosshair,,Sights,01.02.2024,none,none");
    EXPECT_EQ(doubled.id(), "Sights");
    EXPECT_EQ(doubled.category(), "01.02.2024");
    EXPECT_EQ(doubled.files_stamp(), "none");
}

TEST(ModRecord, AMissingFieldThrowsNamingTheRecordAndTheField) {
    struct Case {
        const char* line;
        std::size_t field_count;
    };
    for (const Case& c : {Case{"Crosshair,,Sights,01.02.2024,none,none", 5},
                          Case{"Bob's Sight,516,Sights,x,none,none", 1}, Case{"Half,517", 2}}) {
        const ModRecord record(c.line);
        EXPECT_EQ(record.fields().size(), c.field_count) << c.line;
        EXPECT_FALSE(record.is_complete()) << c.line;
        try {
            (void)record.media_stamp();
            ADD_FAILURE() << "no error for " << c.line;
        } catch (const Error& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.line));
            EXPECT_THAT(error.what(), HasSubstr("media stamp"));
        }
    }
    EXPECT_THROW((void)ModRecord("Bob's Sight,516,Sights").id(), Error);
}

class CategoryCatalogTest : public ::testing::Test {
protected:
    // Slot 3 of the keys is free, so the caption list leaves slot 3 free as well.
    static std::vector<std::string> keys() {
        test::ServerSettingsBuilder builder;
        builder.categories({"Sights", "Interface", "Sounds", "empty", "Skins"});
        return load_categories(builder.lines()).keys;
    }
};

TEST_F(CategoryCatalogTest, LookupGivesNameKeyAndTheCaptionPairedAfterEmptySlots) {
    const std::vector<CategoryItem> items = pair_category_captions(
        keys(), {"Visiere", "Oberfläche", "Klänge", "empty", "Tarnungen", "empty"});
    const ModLookup sights = lookup_mod(k_catalog, "512", items);
    EXPECT_EQ(sights.name, "Crosshair New");
    EXPECT_EQ(sights.category_key, "Sights");
    EXPECT_EQ(sights.category_caption, "Visiere");

    const ModLookup skins =
        lookup_mod({"Camo,600,Skins,x,none,none", "Other,601,NoSuchKey,x,none,none"}, "600", items);
    EXPECT_EQ(skins.category_caption, "Tarnungen");
    // A key that the categories do not know has no caption, but is still found.
    const ModLookup unknown =
        lookup_mod({"Camo,600,Skins,x,none,none", "Other,601,NoSuchKey,x,none,none"}, "601", items);
    EXPECT_EQ(unknown.name, "Other");
    EXPECT_EQ(unknown.category_key, "NoSuchKey");
    EXPECT_EQ(unknown.category_caption, "");
}

TEST_F(CategoryCatalogTest, CaptionsWithoutTheGapPairLaterKeysWithTheWrongCaption) {
    // A caption written into the slot the keys leave free.
    const std::vector<CategoryItem> items =
        pair_category_captions(keys(), {"Visiere", "Oberfläche", "Klänge", "Stimmen", "Tarnungen"});
    EXPECT_EQ(lookup_mod({"Camo,600,Skins,x,none,none"}, "600", items).category_caption, "Stimmen");
    EXPECT_EQ(lookup_mod(k_catalog, "513", items).category_caption, "Oberfläche");
}

TEST(ModCatalog, LookupsOfMissingOrDamagedIdsFindNothing) {
    const std::vector<CategoryItem> items = {{"Sights", "Visiere"}};
    // "516" and "517" exist only in records that lost their fields.
    for (const char* id : {"999", "516", "517", "", "Sights"}) {
        const ModLookup found = lookup_mod(k_catalog, id, items);
        EXPECT_EQ(found.name, "") << id;
        EXPECT_EQ(found.category_key, "") << id;
        EXPECT_EQ(found.category_caption, "") << id;
    }
    EXPECT_EQ(lookup_mod({}, "512", items).name, "");
}

TEST(ModCatalog, ListItemMapsToTheLastRecordOfThatNameAndCategory) {
    EXPECT_EQ(mod_of_list_item(k_catalog, "Minimap", "Interface"), "515");
    EXPECT_EQ(mod_of_list_item(k_catalog, "Damage Panel", "Interface"), "514");
    EXPECT_EQ(mod_of_list_item(k_catalog, "Minimap", "Sights"), "");
    EXPECT_EQ(mod_of_list_item(k_catalog, "minimap", "Interface"), "") << "names are exact text";
    EXPECT_EQ(mod_of_list_item(k_catalog, "Bob's Sight", "Sights"), "");
}

TEST(ModCatalog, ModsOfACategoryInFileOrder) {
    const auto ids = [](const std::vector<ModRecord>& records) {
        std::vector<std::string> result;
        for (const ModRecord& record : records) {
            result.push_back(record.id());
        }
        return result;
    };
    EXPECT_THAT(ids(mods_of_category(k_catalog, "Interface")), ElementsAre("513", "514", "515"));
    EXPECT_THAT(ids(mods_of_category(k_catalog, "Sights")), ElementsAre("512", "512"));
    EXPECT_TRUE(mods_of_category(k_catalog, "Sounds").empty());
}

TEST(ModCatalog, SingleCategoriesDisabledModsAndSkinConflicts) {
    test::ServerSettingsBuilder builder;
    builder.line(40, "Sights")
        .line(41, "Crosshairs")
        .section("DISABLED-MODS", {"513", "514"})
        .section("modskin-delete", {"600"});
    const Categories categories = load_categories(builder.lines());
    EXPECT_TRUE(is_single_category(categories, "Sights"));
    EXPECT_TRUE(is_single_category(categories, "Crosshairs"));
    EXPECT_FALSE(is_single_category(categories, "Interface"));
    EXPECT_FALSE(is_single_category(categories, "sights"));

    const ServerSections sections = parse_server_sections(builder.lines());
    EXPECT_TRUE(is_mod_disabled(sections, "513"));
    EXPECT_TRUE(is_mod_disabled(sections, "514"));
    EXPECT_FALSE(is_mod_disabled(sections, "600"));
    EXPECT_TRUE(conflicts_with_skins(sections, "600"));
    EXPECT_FALSE(conflicts_with_skins(sections, "513"));
}

}  // namespace
}  // namespace vorlix
