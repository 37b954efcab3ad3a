/*
 * Maps two groups of editable values onto the server settings, which are a plain list of lines:
 * single values sit at fixed line numbers, lists sit between a start and an end marker line. One
 * static table per group drives reading, checking and storing, so a value's position in the passed
 * vector is its row in the table. Text is UTF-8 on the caller's side and is converted through the
 * code page at the settings. The store functions index the passed vector by the table's size
 * without testing it, so the matching fault function has to return nothing first.
 */
#include "admin/server_settings_fields.h"

#include <algorithm>
#include <array>

#include "core/sections.h"

namespace vorlix::admin {
namespace {

namespace line = server_settings_line;

// Either character alone counts, so a single carriage return is refused as well as a line feed.
bool holds_line_break(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

// Reports the first problem only, with the label in front so that the message tells which input to
// correct.
std::optional<std::string> storage_fault(const std::string& label, const std::string& text,
                                         const CodePage& code_page) {
    if (holds_line_break(text)) {
        return label + ": a value must stay on one line";
    }
    if (const std::optional<std::string> problem = code_page.storage_problem(text)) {
        return label + ": " + *problem;
    }
    return std::nullopt;
}

// Holds more sections than grey_tab_lists(): the XVM, disabled mods and mod changes sections are
// not edited here, but one of their marker lines typed into a list would disturb them just the
// same. The size in the type has to grow with the list.
const std::array<SectionMarkers, 8>& every_section() {
    static const std::array<SectionMarkers, 8> sections{
        server_section::k_delete_old_folders, server_section::k_delete_files,
        server_section::k_detect_bad_files,   server_section::k_xvm_files,
        server_section::k_disabled_mods,      server_section::k_backup_config,
        server_section::k_skin_conflict_mods, server_section::k_mod_changes};
    return sections;
}

// Compares the whole line exactly: a line that only contains a marker, or has a blank beside it,
// is not taken for one.
bool is_section_marker(const std::string& text) {
    return std::any_of(every_section().begin(), every_section().end(),
                       [&](const SectionMarkers& markers) {
                           return text == markers.start || text == markers.end;
                       });
}

}  // namespace

// Row i belongs to entry i of a ServerSettingsValues, while `line` says where that entry lives in
// the settings; the two numbers need not agree. Moving a row therefore changes the meaning of each
// position in the callers' vectors, but not the file. Each `line` must be below
// k_fixed_line_count, because the store lengthens a short list only that far.
const std::vector<ServerSettingsField>& server_settings_fields() {
    static const std::vector<ServerSettingsField> fields{
        {line::k_released_caption, "Released EXE caption"},
        {line::k_game_version,
         "Wot Game Version Very important to UPDATE FAST to actually wot game version! "},
        {line::k_beta_caption, "BETA EXE caption"},
        {line::k_discord_link, "Discord Link"},
        {line::k_homepage_link, "Homepage Link"},
        {line::k_mod_id_count, "Mod ID count"},
        {line::k_newest_donation, "Newest Donation"},
        {line::k_biggest_donation, "Biggest Donation"},
        {line::k_credit_card_link, "CreditCard"},
        {line::k_paypal_link, "Paypal"},
        {line::k_bitcoin_link, "Bitcoin"},
        {line::k_second_game_version,
         "This is Second Wot Main Dir (This directory will created on profile_Switch) no text = "
         "disabled"},
        {line::k_win32_digest, "Exe MD5 Hash 32Bit (update this after every wg patch)"},
        {line::k_win64_digest, "Exe MD5 Hash 64Bit (update this after every wg patch)"},
        {line::k_cached_server_address,
         "This is the Cached Server IP. It's important to update this IP or leave it blank to "
         "disable the cached IP function"},
    };
    return fields;
}

ServerSettingsValues read_server_settings_fields(const TextList& server_settings,
                                                 const CodePage& code_page) {
    ServerSettingsValues values;
    for (const ServerSettingsField& field : server_settings_fields()) {
        // The bounds test also keeps the result at one value per table row for a short file, which
        // is the count server_settings_fields_fault asks for.
        values.push_back(field.line < server_settings.size()
                             ? code_page.to_utf8(server_settings[field.line])
                             : std::string());
    }
    return values;
}

std::optional<std::string> server_settings_fields_fault(const ServerSettingsValues& values,
                                                        const CodePage& code_page) {
    const std::vector<ServerSettingsField>& fields = server_settings_fields();
    // Has to come before the loop, which reads `values` by the table's size.
    if (values.size() != fields.size()) {
        return "the server settings need " + std::to_string(fields.size()) + " fields";
    }
    for (std::size_t index = 0; index < fields.size(); ++index) {
        if (auto fault = storage_fault(fields[index].label, values[index], code_page)) {
            return fault;
        }
    }
    return std::nullopt;
}

void store_server_settings_fields(TextList& server_settings, const ServerSettingsValues& values,
                                  const CodePage& code_page) {
    // Only ever grows the list: lines after the fixed part, where sections may follow, stay as
    // they are, and the added lines are empty.
    if (server_settings.size() < line::k_fixed_line_count) {
        server_settings.resize(line::k_fixed_line_count);
    }
    const std::vector<ServerSettingsField>& fields = server_settings_fields();
    for (std::size_t index = 0; index < fields.size(); ++index) {
        server_settings[fields[index].line] = code_page.from_utf8(values[index]);
    }
}

const std::vector<GreyTabList>& grey_tab_lists() {
    static const std::vector<GreyTabList> lists{
        {"Delete Old WoT Mod Folders", server_section::k_delete_old_folders},
        {"Delete Files inside of GameDir", server_section::k_delete_files},
        {"Detect Bad / Illeagal Files for User Warning !", server_section::k_detect_bad_files},
        {"Backup this directorys for profile switch", server_section::k_backup_config},
        {"remove mods from game (mod ID) if skin count >0", server_section::k_skin_conflict_mods},
    };
    return lists;
}

GreyTabValues read_grey_tab(const TextList& server_settings, const CodePage& code_page) {
    GreyTabValues values;
    // Pushes one list per table row, an empty one where a section has no entries, so the result
    // has the size grey_tab_fault requires.
    for (const GreyTabList& list : grey_tab_lists()) {
        std::vector<std::string> entries;
        for (const std::string& entry : server_section_entries(server_settings, list.markers)) {
            entries.push_back(code_page.to_utf8(entry));
        }
        values.push_back(std::move(entries));
    }
    return values;
}

std::optional<std::string> grey_tab_fault(const GreyTabValues& lists, const CodePage& code_page) {
    const std::vector<GreyTabList>& tables = grey_tab_lists();
    if (lists.size() != tables.size()) {
        return "the Grey Tab needs " + std::to_string(tables.size()) + " lists";
    }
    for (std::size_t index = 0; index < tables.size(); ++index) {
        for (const std::string& entry : lists[index]) {
            if (is_section_marker(entry)) {
                return std::string(tables[index].label) + ": a line may not be a section marker (" +
                       entry + ")";
            }
            if (auto fault = storage_fault(tables[index].label, entry, code_page)) {
                return fault;
            }
        }
    }
    return std::nullopt;
}

void store_grey_tab(TextList& server_settings, const GreyTabValues& lists,
                    const CodePage& code_page) {
    const std::vector<GreyTabList>& tables = grey_tab_lists();
    // Only the sections of the table are taken out; the others stay in the settings and end up
    // ahead of the blocks appended below.
    for (const GreyTabList& list : tables) {
        remove_block(server_settings, list.markers.start, list.markers.end);
    }
    // An empty list still writes its two markers. The entries "a" and "b" give four lines: start
    // marker, a, b, end marker.
    for (std::size_t index = 0; index < tables.size(); ++index) {
        server_settings.emplace_back(tables[index].markers.start);
        for (const std::string& entry : lists[index]) {
            server_settings.push_back(code_page.from_utf8(entry));
        }
        server_settings.emplace_back(tables[index].markers.end);
    }
}

}  // namespace vorlix::admin
