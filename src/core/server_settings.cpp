/*
 * Turns the server's settings list into section entries, category data and a check of the game
 * executables. Fixed lines are read through server_line, so a list that is too short raises an
 * error naming the line, whereas an absent section merely yields no entries. Category keys come
 * from load_categories and are then matched with the language's captions by
 * pair_category_captions.
 */
#include "core/server_settings.h"

#include "core/digest.h"
#include "core/paths.h"
#include "core/sections.h"
#include "platform/ascii.h"
#include "platform/error.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

namespace vorlix {
namespace {

namespace line = server_settings_line;

// Used only in error texts; the functions here receive the list already loaded.
constexpr std::string_view k_file_name = "settings_server.txt";

std::string line_label(std::size_t index) {
    return std::string(k_file_name) + ": line " + std::to_string(index);
}

// Both ends are included: 4 to 37 gives 34 lines. The first missing line throws, so a partial
// range is never returned.
std::vector<std::string> line_range(const TextList& server_settings, std::size_t first,
                                    std::size_t last) {
    std::vector<std::string> lines;
    for (std::size_t index = first; index <= last; ++index) {
        lines.push_back(server_line(server_settings, index));
    }
    return lines;
}

// The whole text must be the number: from_chars skips no blanks and takes no plus sign, so " 3",
// "+3" and "3x" all throw, as does a value too large for int. A leading minus is accepted.
int parse_columns(const std::string& text) {
    int value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        throw Error(line_label(line::k_category_columns) + " is not a number: \"" + text + "\"");
    }
    return value;
}

// One executable to check: its path below the game directory, the fixed line with its expected
// digest and the text logged when the two differ.
struct GameExe {
    std::string_view relative;  // as the log line spells it
    std::size_t digest_line;
    std::string_view different_line;
};

constexpr GameExe k_game_exes[] = {
    {"\\win32\\WorldOfTanks.exe", line::k_win32_digest, "ADMIN ADMIN WIN32 MD5 HASH is different"},
    {"\\win64\\WorldOfTanks.exe", line::k_win64_digest, "ADMIN ADMIN WIN64 MD5 HASH is different"},
};

}  // namespace

// The reference points into the given list, so it is valid only while that list lives and is not
// changed.
const std::string& server_line(const TextList& server_settings, std::size_t index) {
    if (index >= server_settings.size()) {
        throw Error(line_label(index) + " is missing");
    }
    return server_settings[index];
}

std::vector<std::string> server_section_entries(const TextList& server_settings,
                                                const SectionMarkers& markers) {
    return section_entries(server_settings, markers.start, markers.end);
}

ServerSections parse_server_sections(const TextList& server_settings) {
    const auto entries = [&](const SectionMarkers& markers) {
        return server_section_entries(server_settings, markers);
    };
    ServerSections sections;
    sections.delete_old_folders = entries(server_section::k_delete_old_folders);
    sections.delete_files = entries(server_section::k_delete_files);
    sections.detect_bad_files = entries(server_section::k_detect_bad_files);
    sections.xvm_files = entries(server_section::k_xvm_files);
    sections.disabled_mods = entries(server_section::k_disabled_mods);
    sections.backup_config = entries(server_section::k_backup_config);
    sections.skin_conflict_mods = entries(server_section::k_skin_conflict_mods);
    sections.mod_changes = entries(server_section::k_mod_changes);
    std::reverse(sections.mod_changes.begin(), sections.mod_changes.end());
    return sections;
}

Categories load_categories(const TextList& server_settings) {
    Categories categories;
    // The loop keeps the returned vector alive until it ends, so its strings can be moved out
    // instead of copied.
    for (std::string& key :
         line_range(server_settings, line::k_first_category, line::k_last_category)) {
        if (key != k_empty_category) {
            categories.keys.push_back(std::move(key));
        }
    }
    categories.single_categories =
        line_range(server_settings, line::k_first_single_category, line::k_last_single_category);
    categories.columns_text = server_line(server_settings, line::k_category_columns);
    categories.columns = parse_columns(categories.columns_text);
    return categories;
}

std::vector<CategoryItem> pair_category_captions(const std::vector<std::string>& keys,
                                                 const std::vector<std::string>& raw_captions) {
    std::vector<CategoryItem> items;
    auto key = keys.begin();
    for (const std::string& caption : raw_captions) {
        // Tested before the key is dereferenced; it also covers an empty key list.
        if (key == keys.end()) {
            break;
        }
        // Only a used caption advances the key: keys k1, k2 with captions A, empty, B, C give k1
        // with A and k2 with B, and C is left over.
        if (caption != k_empty_category) {
            items.push_back({*key, caption});
            ++key;
        }
    }
    return items;
}

std::vector<std::string> check_game_exe_hashes(const std::string& game_directory,
                                               const TextList& server_settings) {
    std::vector<std::string> log_lines;
    // Shared by both executables, so the game directory's listing is read only once.
    PathResolver resolver{std::filesystem::path(game_directory)};
    for (const GameExe& exe : k_game_exes) {
        // The names are constants from the table above, so no confinement check is needed.
        const std::filesystem::path file = resolver.resolve(exe.relative);
        std::error_code error;
        // With an error code passed in, a failed query counts as "not a regular file" instead of
        // throwing, so it is logged like a missing executable. The digest line is not read in that
        // case.
        if (!std::filesystem::is_regular_file(file, error)) {
            log_lines.push_back("ADMIN: MD5 cant check because cant find" + game_directory +
                                std::string(exe.relative));
            continue;
        }
        if (!equals_ignoring_ascii_case(file_digest_hex(file),
                                        server_line(server_settings, exe.digest_line))) {
            log_lines.emplace_back(exe.different_line);
        }
    }
    return log_lines;
}

}  // namespace vorlix
