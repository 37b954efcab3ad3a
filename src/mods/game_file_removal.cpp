/*
 * Deletes the folders that a mod's removal leaves empty and tells whether a file's folder really
 * lies in its mod folder. The caller asks stays_in_mod_folder before deleting a file, reports the
 * deletion through note_deleted and calls delete_emptied_folders at the end. Answers about links
 * are remembered for the object's lifetime, so one object should serve one removal.
 */
#include "mods/game_file_removal.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/paths.h"
#include "mods/mod_context.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

std::ptrdiff_t depth(const fs::path& relative) {
    return std::distance(relative.begin(), relative.end());
}

// The game names its version folders by its version number ("1.24.0.1"); those of older
// versions are the game's too.
bool is_version_name(const std::string& name) {
    return !name.empty() && std::isdigit(static_cast<unsigned char>(name.front())) &&
           std::ranges::all_of(name, [](char c) {
               return c == '.' || std::isdigit(static_cast<unsigned char>(c));
           });
}

}  // namespace

GameFileRemoval::GameFileRemoval(PathResolver& game) : m_game(game) {}

bool GameFileRemoval::stays_in_mod_folder(const fs::path& file) {
    return folder_stays_in_mod_folder(file.parent_path());
}

fs::path GameFileRemoval::real_mod_folder(const fs::path& folder) {
    const fs::path relative = normal_path(folder).lexically_relative(normal_path(m_game.base()));
    if (relative.empty() || *relative.begin() == "..") {
        return {};
    }
    const std::string part = fold_path_case(relative.begin()->string());
    if (std::ranges::find(k_game_mod_folders, part) == k_game_mod_folders.end()) {
        return {};
    }
    const auto known = m_real_mod_folders.find(part);
    if (known != m_real_mod_folders.end()) {
        return known->second;
    }
    std::error_code error;
    fs::path real = fs::canonical(m_game.base() / *relative.begin(), error);
    if (error) {
        real.clear();
    }
    // A failed lookup is remembered as an empty path too, and folder_stays_in_mod_folder then
    // refuses whatever lies under that name.
    m_real_mod_folders.emplace(part, real);
    return real;
}

bool GameFileRemoval::folder_stays_in_mod_folder(const fs::path& folder) {
    const auto known = m_folder_stays.find(folder);
    if (known != m_folder_stays.end()) {
        return known->second;
    }
    const fs::path root = real_mod_folder(folder);
    std::error_code error;
    const fs::path real = fs::canonical(folder, error);
    const bool stays = !error && !root.empty() && (real == root || is_lexically_below(root, real));
    m_folder_stays.emplace(folder, stays);
    return stays;
}

void GameFileRemoval::note_deleted(const fs::path& file) {
    m_emptied.insert(file.parent_path());
}

void GameFileRemoval::delete_emptied_folders(LiveLog& log) {
    std::vector<fs::path> folders(m_emptied.begin(), m_emptied.end());
    // Deepest first, so that a subfolder is gone before its parent is tested for being empty.
    std::ranges::stable_sort(
        folders, [](const fs::path& a, const fs::path& b) { return depth(a) > depth(b); });
    for (fs::path folder : folders) {
        // Climbs until a folder must stay or still holds something. A noted folder that an earlier
        // climb already deleted is no directory any more and ends its loop at once.
        while (may_delete(folder) && delete_if_empty(folder, log)) {
            folder = folder.parent_path();
        }
    }
    m_emptied.clear();
}

bool GameFileRemoval::may_delete(const fs::path& folder) const {
    const fs::path relative = normal_path(folder).lexically_relative(normal_path(m_game.base()));
    const std::ptrdiff_t components = depth(relative);
    if (components < 2) {
        return false;
    }
    const std::string part = fold_path_case(relative.begin()->string());
    if (std::ranges::find(k_game_mod_folders, part) == k_game_mod_folders.end()) {
        return false;
    }
    return components > 2 || !is_version_name(relative.filename().string());
}

bool GameFileRemoval::delete_if_empty(const fs::path& folder, LiveLog& log) {
    std::error_code error;
    // A link is not the folder it names; deleting through it would empty a folder elsewhere.
    if (!fs::is_directory(fs::symlink_status(folder, error)) ||
        !folder_stays_in_mod_folder(folder) || !fs::is_empty(folder, error) || error) {
        return false;
    }
    // Removes an empty folder only: if something was put in since the test, this fails and the
    // folder stays.
    fs::remove(folder, error);
    if (error) {
        log.add_log_line("ERROR: Delete Folder: " + folder.string() + " " + error.message());
        return false;
    }
    m_game.note_deleted(folder);
    return true;
}

}  // namespace vorlix
