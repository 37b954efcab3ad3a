#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "core/live_log.h"

namespace vorlix {

class PathResolver;

// What the removal of one mod's files touches beyond the files: the folders they leave empty.
// An installed-files list records files only, so "the mod made this folder" is known only as
// "this removal emptied it". Folders are taken only below mods\ and res_mods\ (in any letter
// case): those two and the version folders in them (named by a version number, "1.24.0.1") are
// the game's and stay, as does any folder that still holds something. Nothing is reached through
// a symbolic link that leads out of the mod folder (mods\ or res_mods\) it lies in.
class GameFileRemoval {
public:
    // `game` is the resolver the removal's paths come from; every folder deleted is noted in it.
    explicit GameFileRemoval(PathResolver& game);

    // Whether the folder of `file` lies in the game's mod folder that `file` names (mods\ or
    // res_mods\) once every link on the way is followed: a list line through a link that leads
    // elsewhere, into the game's own folders too, must not delete anything there.
    bool stays_in_mod_folder(const std::filesystem::path& file);

    // `file` (a path from the resolver) was deleted.
    void note_deleted(const std::filesystem::path& file);

    // Deletes the folders the noted deletions left empty, deepest first, each then its parent as
    // far as it became empty too. A folder that cannot be deleted stays and is logged as
    // "ERROR: Delete Folder: <folder> <message>".
    void delete_emptied_folders(LiveLog& log);

private:
    bool folder_stays_in_mod_folder(const std::filesystem::path& folder);
    // mods\ or res_mods\ of the game (as `folder` spells it) with its links followed; empty
    // when `folder` lies in neither or it cannot be found.
    std::filesystem::path real_mod_folder(const std::filesystem::path& folder);
    bool may_delete(const std::filesystem::path& folder) const;
    bool delete_if_empty(const std::filesystem::path& folder, LiveLog& log);

    PathResolver& m_game;
    // By the folded name of the mod folder.
    std::map<std::string, std::filesystem::path> m_real_mod_folders;
    std::map<std::filesystem::path, bool> m_folder_stays;
    std::set<std::filesystem::path> m_emptied;
};

}  // namespace vorlix
