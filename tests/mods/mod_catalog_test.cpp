/*
 * Checks how catalog lines, split at commas into records, answer lookups by id, by category, and
 * by name within a category. Single records come first, including damaged ones. Then whole
 * catalogs are queried, with category keys and captions built from server settings where a caption
 * is expected. Most catalog tests share one constant list whose repeated and broken lines each
 * provoke a rule, so editing a line there changes several expectations. Towards the end, plain
 * scans over the same lines serve as a second implementation that the indexed answers must equal,
 * and a last test replaces a catalog's lines while a copy lives on.
 */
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

// Order matters here, because repeated entries are settled by position: with the two 512 lines
// swapped, looking up 512 would give "Crosshair" instead of "Crosshair New". Five of the seven
// lines can be found; the last two have fewer than the three fields a lookup needs.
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

// Stamps come back as the text in the line, not as parsed times, so the media stamp without
// seconds is returned unchanged.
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

// Empty fields are dropped rather than kept as empty text. The doubled comma therefore leaves five
// fields, and the category name ends up where the id is read.
TEST(ModRecord, TwoCommasInARowMoveTheLaterFieldsForward) {
    const ModRecord doubled("Crosshair,,Sights,01.02.2024,none,none");
    EXPECT_EQ(doubled.id(), "Sights");
    EXPECT_EQ(doubled.category(), "01.02.2024");
    EXPECT_EQ(doubled.files_stamp(), "none");
}

// The media stamp is the sixth field, so each of these records lacks it: they hold five, one and
// two fields. Reading an absent field throws instead of returning empty text, which is why callers
// check the field count first.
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
            // Reached only if the call returns normally; without this line a missing exception
            // would let the case pass unnoticed.
            ADD_FAILURE() << "no error for " << c.line;
        } catch (const Error& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.line));
            EXPECT_THAT(error.what(), HasSubstr("media stamp"));
        }
    }
    // The apostrophe swallows both commas, leaving one field, so even the id is absent although
    // the line shows 516.
    EXPECT_THROW((void)ModRecord("Bob's Sight,516,Sights").id(), Error);
}

// Slots count from 0 and the word "empty" marks a free one, so "Skins" sits in slot 4 but is the
// fourth key in use. The caption tests turn on that difference.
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
    // Free slots are skipped on both sides and the rest are paired by rank: "Skins", the fourth
    // key in use, gets "Tarnungen", the fourth caption in use. The extra "empty" at the end adds
    // nothing.
    const std::vector<CategoryItem> items = pair_category_captions(
        keys(), {"Visiere", "Oberfläche", "Klänge", "empty", "Tarnungen", "empty"});
    // The result is read after this temporary catalog is destroyed, so it must not refer to
    // anything the catalog owns.
    const ModLookup sights = ModCatalog(k_catalog).lookup("512", items);
    EXPECT_EQ(sights.name, "Crosshair New");
    EXPECT_EQ(sights.category_key, "Sights");
    EXPECT_EQ(sights.category_caption, "Visiere");

    const TextList two_records = {"Camo,600,Skins,x,none,none", "Other,601,NoSuchKey,x,none,none"};
    const ModLookup skins = ModCatalog(two_records).lookup("600", items);
    EXPECT_EQ(skins.category_caption, "Tarnungen");
    // A key that the categories do not know has no caption, but is still found.
    const ModLookup unknown = ModCatalog(two_records).lookup("601", items);
    EXPECT_EQ(unknown.name, "Other");
    EXPECT_EQ(unknown.category_key, "NoSuchKey");
    EXPECT_EQ(unknown.category_caption, "");
}

TEST_F(CategoryCatalogTest, CaptionsWithoutTheGapPairLaterKeysWithTheWrongCaption) {
    // A caption written into the slot the keys leave free.
    const std::vector<CategoryItem> items =
        pair_category_captions(keys(), {"Visiere", "Oberfläche", "Klänge", "Stimmen", "Tarnungen"});
    // "Stimmen" is now the fourth caption in use and "Skins" the fourth key, so they pair up and
    // "Tarnungen" is left over. Keys before the gap keep their rank, as the next check shows.
    EXPECT_EQ(ModCatalog({"Camo,600,Skins,x,none,none"}).lookup("600", items).category_caption,
              "Stimmen");
    EXPECT_EQ(ModCatalog(k_catalog).lookup("513", items).category_caption, "Oberfläche");
}

// A miss is reported as three empty strings, not as an exception. "Sights" is in the list because
// it occurs as a category, and text from another field must not match as an id.
TEST(ModCatalog, LookupsOfMissingOrDamagedIdsFindNothing) {
    const std::vector<CategoryItem> items = {{"Sights", "Visiere"}};
    // "516" and "517" exist only in records that lost their fields.
    for (const char* id : {"999", "516", "517", "", "Sights"}) {
        const ModLookup found = ModCatalog(k_catalog).lookup(id, items);
        EXPECT_EQ(found.name, "") << id;
        EXPECT_EQ(found.category_key, "") << id;
        EXPECT_EQ(found.category_caption, "") << id;
    }
    EXPECT_EQ(ModCatalog().lookup("512", items).name, "");
}

// Both name and category have to match. "Minimap" stands in "Interface" as 513 and as 515, and the
// later line decides; in "Sights" it does not occur, so the answer is an empty id.
TEST(ModCatalog, ListItemMapsToTheLastRecordOfThatNameAndCategory) {
    EXPECT_EQ(ModCatalog(k_catalog).mod_of_list_item("Minimap", "Interface"), "515");
    EXPECT_EQ(ModCatalog(k_catalog).mod_of_list_item("Damage Panel", "Interface"), "514");
    EXPECT_EQ(ModCatalog(k_catalog).mod_of_list_item("Minimap", "Sights"), "");
    EXPECT_EQ(ModCatalog(k_catalog).mod_of_list_item("minimap", "Interface"), "")
        << "names are exact text";
    EXPECT_EQ(ModCatalog(k_catalog).mod_of_list_item("Bob's Sight", "Sights"), "");
}

// Unlike the lookup by id, a category listing does not merge repeats: both 512 records appear
// under "Sights".
TEST(ModCatalog, ModsOfACategoryInFileOrder) {
    const ModCatalog catalog(k_catalog);
    // The records arrive as references, so their ids are copied out to give plain values to
    // compare.
    const auto ids = [](const std::vector<std::reference_wrapper<const ModRecord>>& records) {
        std::vector<std::string> result;
        for (const ModRecord& record : records) {
            result.push_back(record.id());
        }
        return result;
    };
    EXPECT_THAT(ids(catalog.mods_of_category("Interface")), ElementsAre("513", "514", "515"));
    EXPECT_THAT(ids(catalog.mods_of_category("Sights")), ElementsAre("512", "512"));
    EXPECT_TRUE(catalog.mods_of_category("Sounds").empty());
}

// Keys compare as exact text, so "sights" is not the single category "Sights". The two sections
// stay apart as well: 600 conflicts with skins without being disabled, and 513 the other way
// round.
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

    const ModRestrictions restrictions(parse_server_sections(builder.lines()));
    EXPECT_TRUE(restrictions.is_disabled("513"));
    EXPECT_TRUE(restrictions.is_disabled("514"));
    EXPECT_FALSE(restrictions.is_disabled("600"));
    EXPECT_FALSE(restrictions.is_disabled(""));
    EXPECT_TRUE(restrictions.conflicts_with_skins("600"));
    EXPECT_FALSE(restrictions.conflicts_with_skins("513"));
}

// The lookups as plain scans over the lines, each record split again: what the index must answer.
ModLookup scanned_lookup(const TextList& lines, std::string_view id,
                         const std::vector<CategoryItem>& items) {
    ModLookup found;
    for (const std::string& line : lines) {
        const ModRecord record(line);
        // Field 2 is the third one, the category. The check must come before the reads, since id()
        // throws on a line such as "Lonely". There is no break on a match, so a later record
        // overwrites an earlier one.
        if (record.has_field(2) && record.id() == id) {
            found = {record.name(), record.category(), {}};
        }
    }
    // Captions are resolved after the scan, for the final category only: 513 moves from
    // "Interface" to "Sights" and so gets "Visiere". The first item with a matching key wins, and
    // the empty-key test keeps a failed lookup from matching an item without a key.
    for (const CategoryItem& item : items) {
        if (!found.category_key.empty() && item.key == found.category_key) {
            found.category_caption = item.caption;
            break;
        }
    }
    return found;
}

// Returns the id of the last match. In the damaged list "Crosshair" in "Sights" meets 512, 518 and
// 512 again, so the answer is 512.
std::string scanned_list_item(const TextList& lines, std::string_view name,
                              std::string_view category) {
    std::string id;
    for (const std::string& line : lines) {
        const ModRecord record(line);
        if (record.has_field(2) && record.name() == name && record.category() == category) {
            id = record.id();
        }
    }
    return id;
}

// Collects whole lines instead of ids, so two records with the same id remain distinguishable and
// their order is compared too.
std::vector<std::string> scanned_category(const TextList& lines, std::string_view category) {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        const ModRecord record(line);
        if (record.has_field(2) && record.category() == category) {
            found.push_back(line);
        }
    }
    return found;
}

TEST(ModCatalog, TheIndexAnswersAsAScanOverTheLines) {
    const TextList damaged = {
        "Crosshair,512,Sights,01.02.2024 10:00:00,none,none",
        "Minimap,513,Interface,01.02.2024,none,none",
        // Two commas in a row: the category field holds the stamp.
        "Minimap,,Interface,01.02.2024,none,none",
        "Minimap,514,Interface,01.02.2024,none,none",
        // An id moving to another category and name further down.
        "Sight Old,513,Sights,02.02.2024,none,none",
        "Bob's Sight,516,Sights,x,none,none",
        "Half,517",
        "",
        "Lonely",
        ",,,",
        "Crosshair,518,Sights,03.02.2024,none,none",
        // Only the first three fields count: a short but usable record.
        "Short,519,Sounds",
        "Crosshair,512,Sights,04.02.2024 10:00:00,none,none",
    };
    // The second "Sights" entry checks that the index also takes the first caption, "Visiere", and
    // not "Doppelt".
    const std::vector<CategoryItem> items = {
        {"Sights", "Visiere"}, {"Interface", "Oberfläche"}, {"Sights", "Doppelt"}};
    struct Case {
        const char* name;
        TextList lines;
    };
    const std::vector<Case> cases = {{"damaged and repeated records", damaged},
                                     {"the demo-sized catalog", k_catalog},
                                     {"no lines", {}}};
    const std::vector<std::string> ids = {"512", "513", "514", "515",    "516", "517",
                                          "518", "519", "",    "Sights", "999"};
    const std::vector<std::string> names = {"Crosshair",   "Minimap", "Sight Old", "Short",
                                            "Bob's Sight", "Half",    "Interface", "",
                                            "crosshair"};
    // "01.02.2024" is a real category here: the line with the doubled comma has it as third field
    // and "Interface" as its id, so "Minimap" in that category must give "Interface".
    const std::vector<std::string> categories = {"Sights",     "Interface", "Sounds",
                                                 "01.02.2024", "",          "Nothing"};
    for (const Case& c : cases) {
        const ModCatalog catalog(c.lines);
        for (const std::string& id : ids) {
            const ModLookup indexed = catalog.lookup(id, items);
            const ModLookup scanned = scanned_lookup(c.lines, id, items);
            EXPECT_EQ(indexed.name, scanned.name) << c.name << ": " << id;
            EXPECT_EQ(indexed.category_key, scanned.category_key) << c.name << ": " << id;
            EXPECT_EQ(indexed.category_caption, scanned.category_caption) << c.name << ": " << id;
        }
        for (const std::string& category : categories) {
            std::vector<std::string> indexed;
            for (const ModRecord& record : catalog.mods_of_category(category)) {
                indexed.push_back(record.line());
            }
            EXPECT_EQ(indexed, scanned_category(c.lines, category)) << c.name << ": " << category;
            for (const std::string& name : names) {
                EXPECT_EQ(catalog.mod_of_list_item(name, category),
                          scanned_list_item(c.lines, name, category))
                    << c.name << ": " << name << " in " << category;
            }
        }
    }
}

// Assigning new lines has to discard the old index, not add to it: 513 is gone, and 512 has moved
// to "Tools". The copy is taken beforehand and queried after the original changed, which would
// expose an index shared between the two.
TEST(ModCatalog, NewLinesReplaceWhatTheIndexAnswers) {
    ModCatalog catalog(k_catalog);
    ModCatalog copy = catalog;
    catalog = TextList{"Radar,700,Interface,x,none,none", "Crosshair,512,Tools,y,none,none"};
    EXPECT_EQ(catalog.lookup("512", {}).category_key, "Tools");
    EXPECT_EQ(catalog.lookup("513", {}).name, "");
    EXPECT_EQ(catalog.mod_of_list_item("Radar", "Interface"), "700");
    EXPECT_EQ(catalog.mod_of_list_item("Minimap", "Interface"), "");
    EXPECT_EQ(catalog.mods_of_category("Interface").size(), 1u);
    EXPECT_EQ(catalog.lines().size(), 2u);
    // A copy keeps its own lines and index.
    EXPECT_EQ(copy.lookup("512", {}).name, "Crosshair New");
    EXPECT_EQ(copy.mods_of_category("Interface").size(), 3u);
}

}  // namespace
}  // namespace vorlix
