#include "support/bug_report_text.h"

#include "core/codec.h"
#include "core/file_bytes.h"
#include "core/file_ops.h"
#include "core/paths.h"
#include "platform/file_copy.h"

#include <exception>
#include <system_error>

namespace vorlix {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view k_python_log = "python.log";
constexpr std::string_view k_python_log_copy = "pythonVX.log";
constexpr std::string_view k_xvm_log = "xvm.log";
constexpr std::string_view k_xvm_log_copy = "xvmVX.log";
constexpr std::string_view k_user_tag = "<user>";

// Outside mod packs that are known to break the game's scripts.
struct ModPackProbe {
    std::string_view caption;
    std::string_view file;
};
constexpr ModPackProbe k_mod_pack_probes[] = {
    {"mod_ogre_ninja.pyc : ", "res/scripts/client/gui/mods/mod_ogre_ninja.pyc"},
    {"mod_b4it.pyc : ", "res/scripts/client/gui/mods/mod_b4it.pyc"},
    {"mod__.pyc (AVS Modpack) : ", "res/scripts/client/gui/mods/mod__.pyc"},
};

std::string yes_no(bool value) {
    return value ? "YES" : "NO";
}

// Logs and histories are the game's or the player's text: UTF-8 when they are, else the code page.
TextList decoded_lines(const fs::path& file, const CodePage& code_page) {
    const std::string bytes = read_file_bytes(file);
    if (!has_utf16le_bom(bytes) && is_valid_utf8(bytes)) {
        return split_lines(strip_utf8_bom(bytes));
    }
    return split_lines(decode_marked_text(bytes, code_page));
}

void append(TextList& text, const TextList& lines) {
    text.insert(text.end(), lines.begin(), lines.end());
}

void append_preferences_users(TextList& text, const fs::path& roaming_folder,
                              const CodePage& code_page) {
    const fs::path preferences =
        resolve_path(roaming_folder, "Wargaming.net/WorldOfTanks/preferences.xml");
    if (is_file(preferences)) {
        try {
            for (const std::string& line : decoded_lines(preferences, code_page)) {
                const std::size_t at = line.find(k_user_tag);
                if (at != std::string::npos && at > 0) {
                    text.push_back("User from preferences.xml : " + line.substr(at));
                }
            }
        } catch (const std::exception&) {
            // An unreadable preferences file gives no user lines.
        }
    }
    text.emplace_back();
}

void append_folder_entries(TextList& text, const fs::path& folder) {
    FolderEntries entries;
    try {
        entries = read_folder_entries(folder);
    } catch (const std::exception&) {
        return;
    }
    for (const std::string& file : entries.files) {
        text.push_back((folder / file).string());
    }
    for (const std::string& subfolder : entries.folders) {
        append_folder_entries(text, folder / subfolder);
    }
}

void append_file_list(TextList& text, const fs::path& folder) {
    if (is_folder(folder)) {
        text.push_back("File List of " + folder.string());
        append_folder_entries(text, folder);
    } else {
        text.push_back("Directory not found: " + folder.string());
    }
    text.emplace_back();
}

void append_drive_block(TextList& text, const std::string& caption, const fs::path& folder,
                        std::size_t blanks_after) {
    text.push_back("Try to get directorys of " + caption);
    text.emplace_back();
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_directory(error)) {
            text.push_back(it->path().filename().string());
        }
    }
    text.insert(text.end(), blanks_after, std::string());
}

void append_drive_scans(TextList& text, const BugReportFacts& facts) {
    for (char letter = 'c'; letter <= 'z'; ++letter) {
        const std::string name =
            std::string(1, letter <= 'g' ? static_cast<char>(letter - 'a' + 'A') : letter) + ":/";
        const fs::path root = facts.drive_folder ? facts.drive_folder(letter) : fs::path();
        append_drive_block(text, name, root, 3);
        const std::size_t games_blanks = letter == 'g' ? 0 : letter == 'z' ? 5 : 3;
        append_drive_block(text, name + "Games", root.empty() ? root : root / "Games",
                           games_blanks);
    }
}

// Copies the log beside itself and appends the copy's lines, so that a log the game holds open
// is read from a file nobody writes to.
void append_log_copy(TextList& text, const fs::path& log, std::string_view copy_name,
                     const CodePage& code_page) {
    try {
        const fs::path copy = log.parent_path() / copy_name;
        platform::copy_file_replacing(log, copy);
        append(text, decoded_lines(copy, code_page));
    } catch (const std::exception&) {
        // The report then lacks this log.
    }
}

}  // namespace

TextList build_bug_report_text(const BugReportFacts& facts, const LocalData& data) {
    const CodePage& code_page = data.code_page();
    const fs::path game = facts.game_directory;
    const fs::path client = resolve_path(game, facts.client_folder);
    TextList text;
    text.push_back("User from BugReport: " + facts.reporter);
    text.emplace_back();
    text.push_back("Vorlix Version: " + facts.version);
    text.emplace_back();
    append_preferences_users(text, facts.roaming_folder, code_page);
    text.push_back("BugReport Date: " + facts.date_text);
    text.emplace_back();
    text.push_back("Auto Open News: " + yes_no(facts.news_at_start));
    text.emplace_back();
    text.push_back("Auto LOG: " + yes_no(facts.log_at_start));
    text.emplace_back();
    text.push_back("Sounds: " + yes_no(facts.sounds));
    text.emplace_back();
    text.push_back("Force Display Mode: " + yes_no(facts.force_display));
    if (facts.display_mode) {
        text.push_back("Display Mode: " + *facts.display_mode);
    }
    text.emplace_back();
    text.push_back("BETA: " + yes_no(facts.beta));
    text.emplace_back();
    text.push_back("TLS: " + yes_no(facts.tls));
    text.emplace_back();
    text.push_back("Problem CAT: " + facts.category);
    text.emplace_back();
    text.push_back("Upload Text FROM THE USER:");
    append(text, split_lines(facts.description));
    text.emplace_back();
    text.push_back("WoT Path from Vorlix Settings: " + facts.game_directory);
    text.emplace_back();
    text.emplace_back();
    for (const ModPackProbe& probe : k_mod_pack_probes) {
        text.push_back(std::string(probe.caption) +
                       yes_no(is_file(resolve_path(game, probe.file))));
    }
    text.emplace_back();

    const std::string version_mods = "scripts/client/gui/mods";
    append_file_list(text, resolve_path(game, "res/scripts/client/gui/mods"));
    append_file_list(text, data.folder());
    append_file_list(text, game);
    text.push_back("GameDirectory + WIN32 or WIN64 !Selection from VX Settings!");
    append_file_list(text, client);
    append_file_list(text,
                     resolve_path(game, "res_mods/" + facts.game_version + "/" + version_mods));
    append_file_list(text, resolve_path(game, "mods/" + facts.game_version));

    append_drive_scans(text, facts);

    text.push_back("Vorlix Log History:");
    const fs::path history = data.on_disk(data.path(local_files::k_profile_window_history));
    if (is_file(history)) {
        try {
            append(text, load_text_list(history, code_page));
        } catch (const std::exception&) {
            // The report then lacks the history.
        }
    }
    text.push_back("Python.log: SELECTED SYSTEM IN VX SETTINGS");
    if (const fs::path log = resolve_path(client, k_python_log); is_file(log)) {
        append_log_copy(text, log, k_python_log_copy, code_page);
    }
    text.push_back("Python.log: (GENERAL)");
    if (const fs::path log = resolve_path(game, k_python_log); is_file(log)) {
        append_log_copy(text, log, k_python_log_copy, code_page);
    }
    if (const fs::path log = resolve_path(client, k_xvm_log); is_file(log)) {
        text.emplace_back();
        text.emplace_back();
        text.push_back("xvm.log: (XVM Path ---> SELECTED IN VX SETTINGS: " + log.string() + ")");
        append_log_copy(text, log, k_xvm_log_copy, code_page);
    }
    return text;
}

void remove_bug_report_log_copies(const fs::path& game_directory,
                                  std::string_view client_folder) noexcept {
    const fs::path client = resolve_path(game_directory, client_folder);
    for (const fs::path& copy : {game_directory / k_python_log_copy, client / k_python_log_copy,
                                 client / k_xvm_log_copy}) {
        try {
            delete_file_if_exists(copy);
        } catch (const std::exception&) {
            // A leftover copy is replaced by the next report.
        }
    }
}

}  // namespace vorlix
