#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/local_data.h"
#include "core/paths.h"
#include "core/text_list.h"
#include "skins/skin_catalog.h"

namespace vorlix {

namespace net {
class FtpConnection;
}

// The file side of installing and removing skins. A skin is `<skin>.wotmod` in the game's
// versioned mods folder; the skin cache Skins\ and the archive ZIP\<skin>.zip in the local data
// folder let it come back without a transfer; Fav.skin lists every skin the player installed.
// Skin names are checked (require_skin_name) before they name any file. Everything runs on the
// calling thread and throws vorlix::Error unless it says otherwise.

inline constexpr std::string_view k_missing_skin_files_message =
    "Missing Files on Server...Please contact a Admin to fix this Problem";

// ---- Fav.skin ----

// The lines of Fav.skin: the catalog's skin names (field 3) as their UTF-8 bytes, so that any
// name comes back unchanged. Empty when the file is missing.
TextList load_favourites(const SkinContext& context);

// Whether Fav.skin exists and has at least one line: skins are installed, so a mod that
// conflicts with skins may not be enabled. Throws vorlix::Error when Fav.skin cannot be read.
bool has_installed_skins(const LocalData& data);

// Appends the skin unless it is listed and saves Fav.skin (created when missing). Returns the
// number of lines, the installed-skins count.
std::size_t add_favourite(const SkinContext& context, std::string_view skin);

// Takes every line equal to the skin out of Fav.skin and saves it. Returns the new count, or
// nothing (and changes nothing) when the file is missing or does not list the skin.
std::optional<std::size_t> remove_favourite(const SkinContext& context, std::string_view skin);

// ---- files of one skin ----

// copy_skin_to_game: Skins\<skin>.wotmod to <game>\mods\<game version>\<skin>.wotmod,
// overwriting; the version folder is created when a game update has not made it yet.
void copy_skin_to_game(const SkinContext& context, std::string_view skin);

// Extracts `archive` into the local data folder when every entry lies below its folder
// `top_folder` (any letter case): an archive from the server must not write over the settings or
// other files of the data folder. The archive is unpacked into a work folder first, so a refused
// or damaged archive changes nothing; the accepted files merge into the data folder's
// `top_folder`. Throws vorlix::Error naming the refused entry.
void extract_into_data_folder(const LocalData& data, const std::filesystem::path& archive,
                              std::string_view top_folder);

// The same, finding and remembering the names below the data folder through `data_folder`
// (whose base is the data folder), held for a batch of archives so that `top_folder` is listed
// once for the batch. After a failed copy its listings are dropped, as some files may be there.
void extract_into_data_folder(const LocalData& data, const std::filesystem::path& archive,
                              std::string_view top_folder, PathResolver& data_folder);

// ZIP\<skin>.zip extracted into the local data folder, its entries confined to Skins\.
void extract_skin_archive(const SkinContext& context, std::string_view skin);

// Downloads `server_path` (relative to the connection's current directory) to ZIP\<skin>.zip,
// replacing it, and extracts it (extract_skin_archive).
void download_skin_archive(const SkinContext& context, net::FtpConnection& connection,
                           const std::string& server_path, std::string_view skin);

// Deletes the installed skin file, ZIP\<skin>.zip and Skins\<skin>.wotmod where present.
void delete_skin_files(const SkinContext& context, std::string_view skin);

// Deletes the installed skin file; false when there was none.
bool delete_installed_skin(const SkinContext& context, std::string_view skin);

// Install skin, step 3 (one skin per tank): for every record of the skin's tank, the installed
// file is deleted and the name taken out of Fav.skin. Nothing happens for a skin without a record.
void remove_skins_of_tank(const SkinContext& context, const TextList& catalog,
                          std::string_view skin);

// The skin admin mode's log lines of a removal; the two removals spell them differently.
struct SkinRemovalLog {
    std::string_view file_not_deleted;  // + the installed file's path
    std::string_view name_not_found;    // + the skin name
    std::string_view favourites_text;   // then every line of Fav.skin
};
inline constexpr SkinRemovalLog k_remove_skin_log{
    "SKIN_ADMIN: File not deleted: ", "SKIN ADMIN INFO: name not found in Fav.skin? : ",
    "SKIN ADMIN INFO: Fav TEXT : "};
inline constexpr SkinRemovalLog k_delete_selected_skin_log{
    "SKIN ADMIN INFO: file not deleted: ", "SKIN ADMIN info: name not found in Fav.skin? : ",
    "SKIN ADMIN info: Fav TEXT : "};

// Deletes the installed skin file; when there was none, logs that in skin admin mode.
void delete_installed_skin_or_log(const SkinContext& context, std::string_view skin,
                                  const SkinRemovalLog& texts);

// remove_favourite; when Fav.skin (missing or not) does not list the skin, logs that and the
// list in skin admin mode.
std::optional<std::size_t> forget_favourite(const SkinContext& context, std::string_view skin,
                                            const SkinRemovalLog& texts);

// Remove skin (the browser's switch): deletes the installed file and takes the name out of
// Fav.skin; the cache and the archive stay, so switching it on again needs no transfer. In skin
// admin mode a file that was not there and a name that was not listed are logged. Returns the new
// installed-skins count, or nothing when Fav.skin did not list the skin.
std::optional<std::size_t> remove_skin(const SkinContext& context, std::string_view skin);

// ---- the install worker ----

// The progress bar a skin transfer fills.
class SkinProgressView {
public:
    virtual ~SkinProgressView() = default;
    virtual void set_progress_maximum(std::int64_t bytes) = 0;
};

// The user-interface steps of install_skin_files. Each call is one step on the
// user-interface thread (the GUI hands it over and waits).
class SkinInstallView : public SkinProgressView {
public:
    virtual void show_message(const std::string& text) = 0;
    // SkinBrowser::add_to_favourites on the skin.
    virtual void add_to_favourites(const std::string& skin) = 0;
    // The one exit path, after success or failure: the mod editor's second progress bar to 0,
    // its status line emptied, the mod editor enabled, the keep-alive timer started again.
    virtual void finish_skin_install() = 0;
};

// The browser's selection when the install started: the server folder and the skin.
struct SkinInstallJob {
    std::size_t country = 0;
    std::size_t skin_class = 0;
    std::string skin;
};

// The worker that switches a skin on, over the main connection (in the server base directory):
// the cached archive is fetched again when its size differs from the server's ("INFO: Skin Update
// available: "), else "INFO: Skin is UpToDate: " is logged unless it is the log's last line; a
// skin without a cached archive is downloaded ("INFO: Download Skin: ", "INFO: Extract Skin: ");
// then the cached .wotmod is copied into the game, or, when the server has no archive either,
// k_missing_skin_files_message is shown. The skin goes into Fav.skin in every case. A failure is
// logged as "ERROR: Skin install: " + skin + " " + message; every run ends with
// finish_skin_install.
void install_skin_files(const SkinContext& context, net::FtpConnection& main,
                        const SkinInstallJob& job, SkinInstallView& view);

// Fetches a favourite skin that is neither installed nor cached, for the profile switch and the
// skin update: for every catalog record of the skin, its archive is downloaded from
// Skins/<country>/<class>/, extracted and copied into the game (a failed size request logs "111",
// a failed fetch deletes the archive and logs "222"). When no archive could be fetched, the skin
// is taken out of Fav.skin: a favourite the server no longer offers is forgotten. Never throws
// for a transfer; `skin` must be a plain name.
void install_favourite_skin(const SkinContext& context, const TextList& catalog,
                            net::FtpConnection& connection, std::string_view skin,
                            SkinProgressView& progress);

}  // namespace vorlix
