#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_list.h"

namespace vorlix {

// settings_server.txt: a fixed part addressed by line index (lines 0 to 94), then marker sections.
// Lines not named here are unused.
namespace server_settings_line {
inline constexpr std::size_t k_released_caption = 0;
inline constexpr std::size_t k_game_version = 1;
inline constexpr std::size_t k_beta_caption = 2;
// Category keys, one a slot; the category save also writes line 38, which is never read.
inline constexpr std::size_t k_first_category = 4;
inline constexpr std::size_t k_last_category = 37;
inline constexpr std::size_t k_unread_category = 38;
inline constexpr std::size_t k_first_single_category = 40;
inline constexpr std::size_t k_last_single_category = 74;
inline constexpr std::size_t k_category_columns = 77;
inline constexpr std::size_t k_discord_link = 79;
inline constexpr std::size_t k_homepage_link = 81;
inline constexpr std::size_t k_mod_id_count = 83;
inline constexpr std::size_t k_newest_donation = 84;
inline constexpr std::size_t k_biggest_donation = 85;
inline constexpr std::size_t k_credit_card_link = 86;
inline constexpr std::size_t k_paypal_link = 87;
inline constexpr std::size_t k_bitcoin_link = 88;
// Empty when the game has only one version folder.
inline constexpr std::size_t k_second_game_version = 90;
inline constexpr std::size_t k_win32_digest = 92;
inline constexpr std::size_t k_win64_digest = 93;
// Empty disables the cached-address connection attempt.
inline constexpr std::size_t k_cached_server_address = 94;
inline constexpr std::size_t k_fixed_line_count = 95;
}  // namespace server_settings_line

// Fillers of unused category slots.
inline constexpr std::string_view k_empty_category = "empty";
inline constexpr std::string_view k_empty_single_category = "emptySingle";

struct SectionMarkers {
    std::string_view start;
    std::string_view end;
};

// In the order the start-up processes them.
namespace server_section {
// Folders relative to the game directory, deleted with their contents.
inline constexpr SectionMarkers k_delete_old_folders{"//START-DELETE-OLDWOT-Version",
                                                     "//END-DELETE-OLDWOT-Version"};
// Files relative to the game directory, deleted.
inline constexpr SectionMarkers k_delete_files{"//START-DELETE-MODFILES", "//END-DELETE-MODFILES"};
// Files relative to the game directory that the player is warned about.
inline constexpr SectionMarkers k_detect_bad_files{"//START-DETECT-BADFILES",
                                                   "//END-DETECT-BADFILES"};
// Server file names fetched into the local data folder (XVM option catalogs).
inline constexpr SectionMarkers k_xvm_files{"//START-AVAILABLE-XVMFILES",
                                            "//END-AVAILABLE-XVMFILES"};
// Mod ids that may not be installed.
inline constexpr SectionMarkers k_disabled_mods{"//START-DISABLED-MODS", "//END-DISABLED-MODS"};
// Folders relative to the game directory kept per profile.
inline constexpr SectionMarkers k_backup_config{"//START-BACKUP-CONFIG", "//END-BACKUP-CONFIG"};
// Mod ids that conflict with installed skins.
inline constexpr SectionMarkers k_skin_conflict_mods{"//START-modskin-delete",
                                                     "//END-modskin-delete"};
// Change-log lines, oldest first in the file.
inline constexpr SectionMarkers k_mod_changes{"//START-MOD-CHANGES", "//END-MOD-CHANGES"};
}  // namespace server_section

// A fixed line. Throws vorlix::Error naming the line ("settings_server.txt: line 77 is missing")
// when the list is too short.
const std::string& server_line(const TextList& server_settings, std::size_t index);

// The entries of one section (section_entries: empty lines dropped; a missing or reversed
// section is empty).
std::vector<std::string> server_section_entries(const TextList& server_settings,
                                                const SectionMarkers& markers);

// Every section's entries. The path sections are as written: confining them to their folder is
// the consumer's job, since only it knows the folder.
struct ServerSections {
    std::vector<std::string> delete_old_folders;
    std::vector<std::string> delete_files;
    std::vector<std::string> detect_bad_files;
    std::vector<std::string> xvm_files;
    std::vector<std::string> disabled_mods;
    std::vector<std::string> backup_config;
    std::vector<std::string> skin_conflict_mods;
    // Newest first: the reverse of the file order.
    std::vector<std::string> mod_changes;
};
ServerSections parse_server_sections(const TextList& server_settings);

// What the category groups and the admin category fields show.
struct Categories {
    // Lines 4 to 37 without the "empty" slots, so the group's indexes close up. Also the admin
    // category list.
    std::vector<std::string> keys;
    // Lines 40 to 74 as they are, fillers included (a filler matches no category).
    std::vector<std::string> single_categories;
    // Line 77 as written, for the admin "Colums" field, and as the column count of both groups.
    std::string columns_text;
    int columns = 0;
};

// Throws vorlix::Error when a line is missing or line 77 is not a decimal integer.
Categories load_categories(const TextList& server_settings);

// One item of the category radio group: the key records use and the caption the user sees.
struct CategoryItem {
    std::string key;
    std::string caption;
};

// Pairs the keys (load_categories' keys) with the language's category captions (the raw lines
// after the captions key, "empty" slots included) by position once "empty" is dropped from the
// captions, as both lists leave the same slots free. Only positions that have both a key and a
// caption become items: a key without a caption has no radio item to select it, and a caption
// without a key would select no category.
std::vector<CategoryItem> pair_category_captions(const std::vector<std::string>& keys,
                                                 const std::vector<std::string>& raw_captions);

// The admin check of the game executables against lines 92 and 93, giving the log lines to add
// (none when both digests match). `game_directory` is the local settings' text, used as it is
// in the log line. The executables are found without regard to letter case (a Linux game folder
// may spell "WIN32"); the digests compare without regard to case, as the admin may paste
// lower-case hex. Throws vorlix::Error when an executable cannot be read or a line is missing.
std::vector<std::string> check_game_exe_hashes(const std::string& game_directory,
                                               const TextList& server_settings);

}  // namespace vorlix
