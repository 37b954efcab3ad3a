/*
 * Checks the language table: a list of lines with the language names first, then a block per
 * language, such as German-START to German-ENDE, in which a key line is followed by its value.
 * apply_language walks from a start line and sorts the values into a LanguageTexts. merge_into
 * lays that over the texts already shown, and change_language also records the choice in the local
 * settings. The two sample blocks share some keys and differ in others, so a text from the wrong
 * block shows up. The updater label, the choice by system language and the two counters are tested
 * last.
 */
#include "core/language_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/local_data.h"
#include "core/local_settings.h"
#include "platform/error.h"
#include "temp_dir.h"

namespace vorlix {
namespace {

// The fifteen language name lines, then the given lines.
TextList table_with(const TextList& body) {
    // The order matters: the indexes 0 to 3 expected from select_windows_language match these
    // lines. The resize below fills the other name lines with empty strings, so the body starts at
    // the same line however few names there are.
    TextList table = {"German", "English", "Russian", "Dutch"};
    table.resize(k_language_name_lines);
    table.insert(table.end(), body.begin(), body.end());
    return table;
}

// The lines between the markers are taken as they are, so a test can put a key where a value
// belongs.
TextList block(const std::string& language, const TextList& pairs) {
    TextList lines = {language + "-START"};
    lines.insert(lines.end(), pairs.begin(), pairs.end());
    lines.push_back(language + "-ENDE");
    return lines;
}

TextList joined(std::initializer_list<TextList> parts) {
    TextList lines;
    for (const TextList& part : parts) {
        lines.insert(lines.end(), part.begin(), part.end());
    }
    return lines;
}

// The category caption lines: slot i holds "<prefix> i", or "empty" for the listed slots.
TextList category_lines(const std::string& prefix, const std::set<std::size_t>& empty_slots) {
    // A slot counts by its position, so an unused one still needs its line and holds the word
    // "empty" instead of being left out.
    TextList lines;
    for (std::size_t i = 0; i < k_category_caption_count; ++i) {
        lines.push_back(empty_slots.contains(i) ? "empty" : prefix + " " + std::to_string(i));
    }
    return lines;
}

// Has //Settings, //Mods:, //yesstring and //WindowsMode, which the English block lacks; the tests
// of merging and of a walk over both blocks rely on that difference.
const TextList k_german = block(
    "German", joined({{"//ChangeLog", "Änderungen", "//Settings", "Einstellungen", "//MainCat1-35"},
                      category_lines("Kategorie", {2}),
                      {"//bugcat1", "Absturz", "//bugcat2", "Grafik",
                       "//Mods:", "Mods: ", "//yesstring", "Ja", "//WindowsMode", "Fenster"}}));

const TextList k_english = block(
    "English", joined({{"//ChangeLog", "Changes", "//MainCat1-35"},
                       category_lines("Category", {2}),
                       {"//bugcat1", "Crash", "//bugcat2", "Graphics", "//bugcat3", "Sound",
                        "//NewProfile", "<new profile>", "//Skins:", "Skins: ", "//FullScreenMode",
                        "Full screen", "//unsinstallreason6", "Other", "//nostring", "No",
                        "//ExternalexeupdaterLABEL", "Updating..."}}));

// Must stay below the two blocks: constants like these are initialised in the order of their
// definitions, and the table copies both. German comes first, so in a walk over the whole table
// the English value is the later one and wins.
const TextList k_table = table_with(joined({k_german, k_english}));

TEST(LanguageKeys, EveryKeyIsListedOnceAndFound) {
    // The loop compares addresses with find_language_key, so this has to refer to the one key
    // table and not hold copies of the keys.
    const auto keys = language_keys();
    EXPECT_EQ(keys.size(), 149u);
    EXPECT_EQ(keys.front().key, "//MainCat1-35");
    EXPECT_EQ(keys.back().key, "//ModRepairButton");
    std::set<std::string_view> seen;
    for (const LanguageKey& key : keys) {
        EXPECT_TRUE(key.key.starts_with("//")) << key.key;
        EXPECT_TRUE(seen.insert(key.key).second) << key.key;
        EXPECT_EQ(find_language_key(key.key), &key) << key.key;
    }
    // Keys are matched with their case, and 17 is one past the last bug category.
    EXPECT_EQ(find_language_key("//changelog"), nullptr);
    EXPECT_EQ(find_language_key("//bugcat17"), nullptr);
    EXPECT_EQ(find_language_key(""), nullptr);
}

TEST(LanguageKeys, RangesAreExpandedWithTheirEffects) {
    struct Case {
        std::string_view key;
        KeyEffect effect;
        std::size_t index;
    };
    // For the uninstall reasons the index is the key's number less one, so //unsinstallreason6
    // fills slot 5. //bugcat1 and //bugcat16 both carry 0, since their list is filled in file
    // order and not by number. Keys of one numbered group can differ in effect:
    // //unsinstalltolessoptions1 sets a window caption, number 4 a control caption.
    const Case cases[] = {
        {"//unsinstallreason1", KeyEffect::uninstall_reason, 0},
        {"//unsinstallreason6", KeyEffect::uninstall_reason, 5},
        {"//WindowsMode", KeyEffect::display_mode_item, 0},
        {"//FullScreenMode", KeyEffect::display_mode_item, 1},
        {"//bugcat1", KeyEffect::bug_category, 0},
        {"//bugcat16", KeyEffect::bug_category, 0},
        {"//unsinstalltolessoptions1", KeyEffect::window_caption, 0},
        {"//unsinstalltolessoptions4", KeyEffect::control_caption, 0},
        {"//QuestFilesText4", KeyEffect::control_caption, 0},
        {"//Mods:", KeyEffect::mods_counter_prefix, 0},
        {"//Import / Export", KeyEffect::control_caption, 0},
    };
    for (const Case& c : cases) {
        const LanguageKey* key = find_language_key(c.key);
        ASSERT_NE(key, nullptr) << c.key;
        EXPECT_EQ(key->effect, c.effect) << c.key;
        EXPECT_EQ(key->index, c.index) << c.key;
    }
    EXPECT_EQ(find_language_key("//SwitchProfileNowString")->message,
              StoredMessage::switch_profile_now);
}

TEST(LanguageTableLoad, DropsTheByteOrderMarkAndKeepsUtf8) {
    test::TempDir dir;
    test::write_file(dir / "languages.txt",
                     "\xEF\xBB\xBFGerman\r\nEnglish\r\n\r\nРусский\r\nGerman-START\r\n");
    const TextList table = load_language_table(dir / "languages.txt");
    // The blank third line is kept because name lines count by position: dropping it would move
    // the Russian name from 3 to 2 and the start line from 4 to 3.
    ASSERT_EQ(table.size(), 5u);
    EXPECT_EQ(table[0], "German");
    EXPECT_EQ(table[3], "Русский");
    EXPECT_EQ(language_block_start(table, "German"), 4u);
}

TEST(LanguageTableLoad, MissingFileThrows) {
    test::TempDir dir;
    EXPECT_THROW(load_language_table(dir / "languages.txt"), Error);
}

TEST(AvailableLanguages, AreTheNonEmptyNameLines) {
    TextList table = {"German", "", "English"};
    // Pads with empty lines up to index 13, so the two names below fall on either side of the
    // limit.
    table.resize(k_language_name_lines - 1);
    table.push_back("Dutch");          // line 14, the last name line
    table.push_back("Klingon-START");  // line 15 belongs to the blocks
    EXPECT_EQ(available_languages(table), (std::vector<std::string>{"German", "English", "Dutch"}));
    EXPECT_EQ(available_languages({"German"}), std::vector<std::string>{"German"});
}

TEST(ApplyLanguage, SetsEveryKindOfTextFromItsOwnBlockOnly) {
    const LanguageTexts texts = apply_language_by_name(k_table, "English");
    // Compares the whole map, so a key with a field of its own, such as //NewProfile, must not
    // turn up among the captions as well.
    EXPECT_EQ(texts.captions,
              (std::map<std::string, std::string, std::less<>>{{"//ChangeLog", "Changes"}}));
    EXPECT_EQ(texts.bug_categories, (TextList{"Crash", "Graphics", "Sound"}));
    EXPECT_EQ(texts.category_captions, category_lines("Category", {2}));
    EXPECT_EQ(texts.new_profile_entry, "<new profile>");
    EXPECT_EQ(texts.skins_counter_prefix, "Skins: ");
    EXPECT_EQ(texts.mods_counter_prefix, std::nullopt);
    EXPECT_EQ(texts.display_modes[0], std::nullopt);
    EXPECT_EQ(texts.display_modes[1], "Full screen");
    EXPECT_EQ(texts.uninstall_reasons[5], "Other");
    EXPECT_EQ(texts.uninstall_reasons[0], std::nullopt);
    // message_or prefers the stored text, so "Nein" is ignored. The English block stores no yes
    // text, so there the fallback comes back.
    EXPECT_EQ(texts.message_or(StoredMessage::no, "Nein"), "No");
    EXPECT_EQ(texts.message_or(StoredMessage::yes, "Yes"), "Yes");
    EXPECT_EQ(texts.updater_label, "Updating...");

    const LanguageTexts german = apply_language_by_name(k_table, "German");
    EXPECT_EQ(german.captions.at("//ChangeLog"), "Änderungen");
    EXPECT_EQ(german.captions.at("//Settings"), "Einstellungen");
    EXPECT_EQ(german.bug_categories, (TextList{"Absturz", "Grafik"}));
    EXPECT_EQ(german.display_modes[0], "Fenster");
    EXPECT_EQ(german.updater_label, std::nullopt);
}

TEST(ApplyLanguage, MissingBugCategoryLeavesTheOthersInFileOrder) {
    const TextList table =
        table_with(block("English", {"//bugcat3", "Sound", "//bugcat1", "Crash", "//bugcat2",
                                     "Graphics", "//bugcat4", "Network", "//bugcat6", "Other"}));
    // The keys 3, 1, 2, 4 and 6 give their values in just that order: the number neither sorts the
    // list nor leaves a gap for 5.
    EXPECT_EQ(apply_language_by_name(table, "English").bug_categories,
              (TextList{"Sound", "Crash", "Graphics", "Network", "Other"}));
}

TEST(ApplyLanguage, EmptyCategoryCaptionsAreSkippedInTheVisibleList) {
    const LanguageTexts texts = apply_language_by_name(
        table_with(block("English", joined({{"//MainCat1-35"}, category_lines("C", {0, 5, 33})}))),
        "English");
    ASSERT_EQ(texts.category_captions.size(), k_category_caption_count);
    EXPECT_EQ(texts.category_captions[5], "empty");
    const std::vector<std::string> visible = texts.visible_category_captions();
    ASSERT_EQ(visible.size(), k_category_caption_count - 3);
    EXPECT_EQ(visible.front(), "C 1");
    // Slots 0 and 5 are skipped, so the visible list runs 1, 2, 3, 4, 6 and index 4 holds "C 6".
    // An index into the visible list is therefore not a slot number. Slot 33 is the last one and
    // empty, hence the end at "C 32".
    EXPECT_EQ(visible[4], "C 6");
    EXPECT_EQ(visible.back(), "C 32");
}

TEST(ApplyLanguage, ValueLinesAreTestedAsKeys) {
    // A value that spells a key is applied as a key in its turn, taking the next line.
    const LanguageTexts texts =
        apply_language_by_name(table_with(block("English", {"//ChangeLog", "//Settings", "Settings",
                                                            "//bugcat1", "//bugcat2", "Graphics"})),
                               "English");
    // After a key the walk moves on by one line, not two. //ChangeLog takes "//Settings" as its
    // text, then that same line is met as a key and takes "Settings"; //bugcat1 and //bugcat2
    // overlap in the same way.
    EXPECT_EQ(texts.captions.at("//ChangeLog"), "//Settings");
    EXPECT_EQ(texts.captions.at("//Settings"), "Settings");
    EXPECT_EQ(texts.bug_categories, (TextList{"//bugcat2", "Graphics"}));
}

TEST(ApplyLanguage, CategoryCaptionLinesAreTestedAsKeysToo) {
    TextList captions = category_lines("C", {});
    // Puts a key into the last slot, with "Play!" on the line behind the list. The walk does not
    // jump over the list it has just read, so this line serves as a caption and then as a key.
    captions[33] = "//PlayGame";
    const LanguageTexts texts = apply_language_by_name(
        table_with(block("English", joined({{"//MainCat1-35"}, captions, {"Play!"}}))), "English");
    EXPECT_EQ(texts.category_captions.back(), "//PlayGame");
    EXPECT_EQ(texts.captions.at("//PlayGame"), "Play!");
}

TEST(ApplyLanguage, LanguageWithoutBlockWalksEveryBlockAndTheLastValueWins) {
    // The table has no end line for Klingon either, so nothing stops the walk between the blocks.
    const LanguageTexts texts = apply_language_by_name(k_table, "Klingon");
    EXPECT_EQ(texts.captions.at("//ChangeLog"), "Changes");
    EXPECT_EQ(texts.captions.at("//Settings"), "Einstellungen");
    EXPECT_EQ(texts.mods_counter_prefix, "Mods: ");
    EXPECT_EQ(texts.display_modes[0], "Fenster");
    EXPECT_EQ(texts.display_modes[1], "Full screen");
    // Every category list replaces the one before: the captions stay paired with the keys.
    EXPECT_EQ(texts.category_captions, category_lines("Category", {2}));
    // Bug categories are appended instead, so the two German and three English ones add up to
    // five.
    EXPECT_EQ(texts.bug_categories, (TextList{"Absturz", "Grafik", "Crash", "Graphics", "Sound"}));
}

TEST(ApplyLanguage, WalkStopsAtTheEndOfTheBlockOrOfTheTable) {
    struct Case {
        const char* name;
        TextList lines;                 // after the name lines
        std::string start_language;     // the block walked
        std::string settings_language;  // line 0 of the local settings: its "-ENDE" ends the walk
        std::optional<std::string> change_log;
        std::size_t category_count;
    };
    // A value must lie before the end of the walk, so //ChangeLog directly before English-ENDE
    // sets nothing. The category list is cut the same way: A and B before the end line give 2
    // entries. With German as the settings language the walk passes English-ENDE, takes
    // "Änderungen" and stops at German-ENDE, so "after" does not replace it.
    const Case cases[] = {
        {"key on the last line has no value",
         {"English-START", "//ChangeLog"},
         "English",
         "English",
         std::nullopt,
         0},
        {"no end line walks to the end",
         {"English-START", "//ChangeLog", "Changes"},
         "English",
         "English",
         "Changes",
         0},
        {"the end line is no value",
         {"English-START", "//ChangeLog", "English-ENDE", "x"},
         "English",
         "English",
         std::nullopt,
         0},
        {"short category list at the end of the table",
         {"English-START", "//MainCat1-35", "A", "B", "C"},
         "English",
         "English",
         std::nullopt,
         3},
        {"short category list at the end of the block",
         {"English-START", "//MainCat1-35", "A", "B", "English-ENDE", "German-START", "//ChangeLog",
          "Änderungen", "German-ENDE"},
         "English",
         "English",
         std::nullopt,
         2},
        {"category key on the last line",
         {"English-START", "//MainCat1-35"},
         "English",
         "English",
         std::nullopt,
         0},
        {"start line is the last line", {"English-START"}, "English", "English", std::nullopt, 0},
        {"the settings language's end line ends the walk",
         {"English-START", "English-ENDE", "German-START", "//ChangeLog", "Änderungen",
          "German-ENDE", "//ChangeLog", "after"},
         "English",
         "German",
         "Änderungen",
         0},
        {"an end line before the start is not the end",
         {"English-ENDE", "English-START", "//ChangeLog", "Changes", "English-ENDE"},
         "English",
         "English",
         "Changes",
         0},
    };
    for (const Case& c : cases) {
        const TextList table = table_with(c.lines);
        const LanguageTexts texts = apply_language(
            table, language_block_start(table, c.start_language), c.settings_language);
        const auto found = texts.captions.find("//ChangeLog");
        // A caption that was not set has no entry in the map; it becomes an empty optional, which
        // can be compared with the expected one.
        EXPECT_EQ(found == texts.captions.end() ? std::nullopt : std::optional(found->second),
                  c.change_log)
            << c.name;
        EXPECT_EQ(texts.category_captions.size(), c.category_count) << c.name;
    }
}

TEST(ApplyLanguage, StartLinePastTheTableGivesNothing) {
    // A start line beyond the table has to give empty texts and not read past the end.
    const LanguageTexts texts = apply_language(k_table, k_table.size() + 5, "English");
    EXPECT_TRUE(texts.captions.empty());
    EXPECT_TRUE(texts.bug_categories.empty());
}

TEST(MergeInto, KeepsTextsOfMissingKeysAndReplacesTheClearedLists) {
    LanguageTexts shown;
    // Neither block has //PlayGame, so this text has to outlast the merges below.
    shown.captions["//PlayGame"] = "Play Game";  // the designed caption
    shown.messages[StoredMessage::no] = "No";

    merge_into(shown, apply_language_by_name(k_table, "German"));
    merge_into(shown, apply_language_by_name(k_table, "English"));
    // The same language once more: a list that grew by appending would now hold "Crash" twice.
    merge_into(shown, apply_language_by_name(k_table, "English"));

    EXPECT_EQ(shown.captions.at("//ChangeLog"), "Changes");
    EXPECT_EQ(shown.captions.at("//Settings"), "Einstellungen");  // English has none
    EXPECT_EQ(shown.captions.at("//PlayGame"), "Play Game");
    EXPECT_EQ(shown.message_or(StoredMessage::yes, "Yes"), "Ja");
    EXPECT_EQ(shown.mods_counter_prefix, "Mods: ");
    EXPECT_EQ(shown.display_modes[0], "Fenster");
    EXPECT_EQ(shown.display_modes[1], "Full screen");
    // One set of entries each, from the last language only.
    EXPECT_EQ(shown.bug_categories, (TextList{"Crash", "Graphics", "Sound"}));
    EXPECT_EQ(shown.category_captions, category_lines("Category", {2}));

    // A block with no keys still clears both lists.
    merge_into(shown, apply_language_by_name(table_with(block("English", {})), "English"));
    EXPECT_TRUE(shown.bug_categories.empty());
    EXPECT_TRUE(shown.visible_category_captions().empty());
}

TEST(ChangeLanguage, PutsTheLanguageIntoLineZeroAndWalksItsBlock) {
    TextList settings = default_local_settings({});
    const LanguageTexts texts = change_language(k_table, settings, "German");
    EXPECT_EQ(settings[local_settings_line::k_language], "German");
    EXPECT_EQ(settings.size(), default_local_settings({}).size());
    EXPECT_EQ(texts.captions.at("//ChangeLog"), "Änderungen");

    TextList empty_settings;
    EXPECT_THROW(change_language(k_table, empty_settings, "German"), Error);
}

TEST(UpdaterLabel, OverwritesTheFileEachTime) {
    test::TempDir dir;
    const LocalData data(dir.path());
    test::write_file(dir / "updaterstring.txt", "old line\r\nsecond\r\n");
    write_updater_label(data, *apply_language_by_name(k_table, "English").updater_label);
    // The new line and its line end are the entire content; "second" from the longer old file must
    // not remain.
    EXPECT_EQ(test::read_file(dir / "updaterstring.txt"), "Updating...\r\n");
    write_updater_label(data, "Aktualisiere...");
    EXPECT_EQ(test::read_file(dir / "updaterstring.txt"), "Aktualisiere...\r\n");
}

TEST(SelectWindowsLanguage, FollowsTheSystemLanguageUnlessAlreadySelected) {
    struct Case {
        std::string_view system_name;
        std::string_view selected;
        std::optional<std::size_t> expected;
    };
    // The results are positions in the name lines: 0 German, 1 English, 2 Russian, 3 Dutch. An
    // empty result means that the language is already selected or that the system name is not a
    // known one, as with "English (United Kingdom)". The comparison minds case. "English
    // (Vereinigte Staaten)" leads to German, so it gives 0 with English selected and nothing with
    // German.
    const Case cases[] = {
        {"Deutsch (Deutschland)", "English", 0},
        {"Deutsch (Deutschland)", "German", std::nullopt},
        {"Deutsch (Schweiz)", "", 0},
        {"English (Vereinigte Staaten)", "English", 0},
        {"English (Vereinigte Staaten)", "German", std::nullopt},
        {"English (United States)", "German", 1},
        {"English (United States)", "English", std::nullopt},
        {"Nederlands (Nederland)", "German", 3},
        {"Nederlands (Nederland)", "Dutch", std::nullopt},
        {"Русский (Россия)", "English", 2},
        {"Русский (Россия)", "Russian", std::nullopt},
        {"English (United Kingdom)", "German", std::nullopt},
        {"deutsch (deutschland)", "English", std::nullopt},
        {"", "English", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(select_windows_language(c.system_name, c.selected), c.expected)
            << c.system_name << " / " << c.selected;
    }
}

TEST(SelectWindowsLanguage, NameIsCappedAtFiftyCharacters) {
    EXPECT_EQ(cap_system_language_name(std::string(60, 'a')), std::string(50, 'a'));
    EXPECT_EQ(cap_system_language_name("English (United States)"), "English (United States)");
    std::string cyrillic;
    for (int i = 0; i < 60; ++i) {
        cyrillic += "Я";
    }
    // The cap counts characters, not bytes: this letter takes two bytes in UTF-8, so 50 of them
    // are 100 bytes, and a cut at byte 50 would keep 25.
    EXPECT_EQ(cap_system_language_name(cyrillic), cyrillic.substr(0, 100));
    // A name that only begins like a known one is another name.
    EXPECT_EQ(select_windows_language(std::string("Deutsch (Deutschland)") + std::string(40, ' '),
                                      "English"),
              std::nullopt);
}

TEST(Counters, ModsCountsFilesBelowTheProfileFolder) {
    test::TempDir dir;
    const LocalData data(dir.path());
    test::write_file(dir / "inf_active/Main/a.txt", "x");
    test::write_file(dir / "inf_active/Main/sub/b.txt", "x");
    test::write_file(dir / "inf_active/Main/sub/deeper/c.txt", "x");
    std::filesystem::create_directories(dir / "inf_active/Main/empty folder");
    test::write_file(dir / "inf_active/Other/d.txt", "x");
    test::write_file(dir / "outside/e.txt", "x");
    test::write_file(dir / "inf_active/Main/sub/inner/f.txt", "x");

    struct Case {
        std::optional<std::string> profile;
        std::string expected;
    };
    // The profile has to name one folder directly below inf_active. "../outside" leads to a folder
    // with one file and "Main/sub" to one with three, so the 0 shows that such paths are refused
    // rather than followed. Main itself has a, b, c and f at different depths; its empty folder
    // does not count.
    const Case cases[] = {
        {"Main", "Mods: 4"},     {"main", "Mods: 4"},  // names compare without case
        {"Other", "Mods: 1"},    {"Missing", "Mods: 0"},    {std::nullopt, "Mods: 0"},
        {"", "Mods: 0"},         {"../outside", "Mods: 0"}, {"..", "Mods: 0"},
        {"Main/sub", "Mods: 0"}, {"Main\\sub", "Mods: 0"},  {(dir / "outside").string(), "Mods: 0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mods_counter_text("Mods: ", data, c.profile), c.expected)
            << c.profile.value_or("(none)");
    }
}

TEST(Counters, SkinsCountsTheFavouritesLines) {
    test::TempDir dir;
    const LocalData data(dir.path());
    // Fav.skin does not exist yet, which counts as 0 and is no error.
    EXPECT_EQ(skins_counter_text("Skins: ", data, "Main"), "Skins: 0");
    test::write_file(dir / "Fav.skin", "one\r\ntwo\r\nthree\r\n");
    EXPECT_EQ(skins_counter_text("Skins: ", data, "Main"), "Skins: 3");
    // The name "none" gives 0 although the file still has three lines, while "Profil_None" gets
    // the real count. An empty prefix leaves the bare number.
    EXPECT_EQ(skins_counter_text("Skins: ", data, "none"), "Skins: 0");
    EXPECT_EQ(skins_counter_text("", data, "Profil_None"), "3");
}

}  // namespace
}  // namespace vorlix
