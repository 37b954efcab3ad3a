#pragma once

#include <string_view>

#include "mods/mod_context.h"

namespace vorlix {

class PathResolver;

namespace net {
class FtpConnection;
}

// The file operations that put a mod into the game directory and take it out again. Each is
// keyed by a mod id and runs on the calling thread; problems the caller cannot act on are live
// log lines, everything else throws vorlix::Error. The installed-files list of a mod is the only
// knowledge of what it put into the game directory: nothing is deleted there that a list does not
// name, and every list line is checked again before it deletes anything.

// Downloads server file `<id>.zip` from the connection's current directory to ZIP\<id>.zip
// (replacing it) and extracts it into the local data folder, where its top folder
// `FILES\<id>\` (in any letter case) merges into the mod cache. The archive is refused as a whole,
// with an error naming the entry, when any entry would land outside `FILES\<id>\`: a mod archive
// must not write over the local settings or another mod's cache. The archive is unpacked beside the
// data folder's files first and moved into the cache only once all of it was extracted and checked,
// so a refused or damaged archive leaves the cache as it was. An archive that holds no file of
// the mod (no entries at all, or only folders) leaves an empty cache folder: the mod installs
// with an empty list.
void download_mod_archive(const ModContext& context, net::FtpConnection& connection,
                          std::string_view mod_id);

// The two halves of download_mod_archive, for a batch that downloads on some threads and unpacks
// on others: the transfer into a file beside ZIP\<id>.zip, then the extraction, which moves the
// archive into place with its cache (or deletes it when it was refused).
void fetch_mod_archive(const ModContext& context, net::FtpConnection& connection,
                       std::string_view mod_id);
void unpack_mod_archive(const ModContext& context, std::string_view mod_id);

// Copies FILES\<id>\mods and FILES\<id>\res_mods into <game>\mods and <game>\res_mods (overwriting,
// merging into folders of another letter case) and saves inf_active\<profile>\<id>.txt: every
// copied file relative to the cache folder with a leading backslash, mods entries first, files
// named in FILES\<id>\MultiUse.txt left out. A cache without either part gives an empty list.
// When any step fails, the files this installation created (not those it overwrote, which may
// belong to another mod) are deleted again and no list is written, so the game directory holds
// nothing that no list names; then the failure is thrown.
void install_mod_files(const ModContext& context, std::string_view mod_id);

// The log line of a list line that remove_mod_files refuses, followed by the game path.
inline constexpr std::string_view k_refused_list_line_log =
    "ERROR: Delete File refused, outside mods\\ and res_mods\\ of the game directory: ";

// Deletes the files that the mod's installed-files list names, from the last entry to the first,
// then the folders in mods\ and res_mods\ that this left empty, the version folders excepted
// (GameFileRemoval), then the list, unless a deletion failed or a list line was refused; each such
// problem is a log line. A line is refused when it names no file below the game's mod folders
// (is_mod_folder_entry) or leaves its folder through a symbolic link. Nothing happens when the mod
// has no list.
void remove_mod_files(const ModContext& context, std::string_view mod_id);

// The same deletions, for a mod that is installed again at once: the list stays in every case.
void remove_mod_files_keep_list(const ModContext& context, std::string_view mod_id);

// The same three, for one mod of a batch (a batch install, a profile switch, a start-up
// reconciliation): `game`, a resolver for the game directory made for that batch, keeps the
// game's folder listings from one mod to the next, since mods merge into the same res_mods
// folders and listing them again for every mod costs more than the copies. Every change these
// functions make goes into it; after a failed installation it forgets everything.
void install_mod_files(const ModContext& context, std::string_view mod_id, PathResolver& game);
void remove_mod_files(const ModContext& context, std::string_view mod_id, PathResolver& game);
void remove_mod_files_keep_list(const ModContext& context, std::string_view mod_id,
                                PathResolver& game);

// Whether applying the mod's options may write into the game directory: the profile's choices
// name the mod, or it has XVM pages (or the choices cannot be read). Reads the choices file.
bool options_may_write_game(const ModContext& context, std::string_view mod_id);

// For a batch's `game` resolver, after the mod's options were applied: the options write into
// the game directory on their own (an FR item can create a file), so when the profile's choices
// name the mod or it has XVM pages, every listing is read again. Costs one read of the choices
// file otherwise.
void forget_listings_after_options(const ModContext& context, std::string_view mod_id,
                                   PathResolver& game);

// Deletes ZIP\<id>.zip and the mod cache FILES\<id>\ with everything in it, where present.
void discard_mod_cache(const ModContext& context, std::string_view mod_id);

// Adds the id to the profile's missed-mods list (created when missing) unless it is there.
void add_missed_mod(const ModContext& context, std::string_view mod_id);

}  // namespace vorlix
