/*
 * Filters the installed-files lists of an imported profile archive and words the result for the
 * player. Each file's name is matched against the mod catalog first; only a list with a known mod
 * has its lines checked. The work is done in place on the extracted files, so it must run before
 * they join a profile, and the returned counts feed the closing message.
 */
#include "profiles/imported_lists.h"

#include "core/file_ops.h"
#include "core/paths.h"
#include "core/text_list.h"
#include "mods/mod_context.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view k_list_suffix = ".txt";

// The mod id a list names by its file name, as a profile switch reads it; empty when it names
// none.
std::string list_mod_id(const fs::path& list) {
    const std::string name = list.filename().string();
    // The size test keeps the subtraction from wrapping around and rejects a file named just
    // ".txt", so an accepted id has at least one character. Only the suffix is folded: "Abc.TXT"
    // gives "Abc".
    if (name.size() <= k_list_suffix.size() ||
        fold_path_case(name.substr(name.size() - k_list_suffix.size())) != k_list_suffix) {
        return {};
    }
    std::string id = name.substr(0, name.size() - k_list_suffix.size());
    return is_plain_name(id) ? id : std::string();
}

}  // namespace

ImportedListsCheck check_imported_lists(const fs::path& lists, const ModCatalog& catalog,
                                        const std::vector<CategoryItem>& categories,
                                        const CodePage& code_page, LiveLog& log) {
    ImportedListsCheck check;
    std::vector<std::string> files;
    // The pattern takes in files without the .txt suffix too, so that they are deleted as unknown
    // instead of staying among the lists.
    list_files(lists, files, true, "*");
    for (const std::string& file : files) {
        const std::string id = list_mod_id(file);
        if (id.empty() || catalog.lookup(id, categories).name.empty()) {
            // A file that yields no id is reported by its file name, so the log entry and the
            // message still name something.
            const std::string shown = id.empty() ? fs::path(file).filename().string() : id;
            log.add_log_line(std::string(k_import_unknown_mod_log) + shown);
            check.unknown_mods.push_back(shown);
            delete_file_if_exists(file);
            continue;
        }
        const TextList lines = load_text_list(file, code_page);
        TextList kept;
        for (const std::string& line : lines) {
            // A blank line names nothing and deletes nothing.
            if (split_relative_path(line).empty() || is_mod_folder_entry(line)) {
                kept.push_back(line);
            } else {
                log.add_log_line(std::string(k_import_refused_line_log) + id + ".txt: " + line);
                ++check.refused_lines;
            }
        }
        // Lines are only ever dropped, so equal sizes mean an unchanged list, and its file is left
        // untouched. A list that loses every line is saved empty, not deleted.
        if (kept.size() != lines.size()) {
            save_text_list(file, kept, code_page);
        }
    }
    return check;
}

// The opening sentence is added without a test, so call this only when the check is not clean.
// Unknown mods "a" and "b" add "2 mod(s) the catalog does not know, left out: a b".
std::string imported_lists_message(const ImportedListsCheck& check) {
    std::string message = "Import finished, but the archive held what this profile cannot use:";
    if (!check.unknown_mods.empty()) {
        message += "\n" + std::to_string(check.unknown_mods.size()) +
                   " mod(s) the catalog does not know, left out:";
        for (const std::string& id : check.unknown_mods) {
            message += " " + id;
        }
    }
    if (check.refused_lines > 0) {
        message += "\n" + std::to_string(check.refused_lines) +
                   " installed-files line(s) naming no file in mods\\ or res_mods\\, left out";
    }
    return message + "\nSee the live log.";
}

}  // namespace vorlix
