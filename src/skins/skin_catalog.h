#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/live_log.h"
#include "core/local_data.h"
#include "core/paths.h"
#include "core/text_list.h"
#include "skins/skin_tables.h"

namespace vorlix {

// ---- skincatalog.txt ----

// One line of skincatalog.txt: `<country>,<class>,<tank name>,<skin name>`, split with
// split_record. The names are UTF-8 bytes and stay bytes: they are compared as they are and name
// files as they are; only display_name turns them into text to show.
struct SkinRecord {
    static constexpr std::size_t k_field_count = 4;

    // Decimal indices, compared as text (the browser's folder names are the same digits).
    std::string country;
    std::string skin_class;
    std::string tank_name;
    std::string skin_name;

    // The fields as positions in k_skin_countries and k_skin_classes; nothing when a field is not
    // such an index (the record then names no server folder).
    std::optional<std::size_t> country_index() const;
    std::optional<std::size_t> class_index() const;
};

// Nothing when the line has fewer than four fields (a damaged line); fields beyond the fourth are
// ignored.
std::optional<SkinRecord> parse_skin_record(std::string_view line);

// The complete records in catalog order. Every scan below skips damaged lines, so that one bad
// line cannot break the browser for all other skins.
std::vector<SkinRecord> skin_records(const TextList& catalog);

// The catalog's name bytes as UTF-8 text for a list or label (ill-formed bytes shown as U+FFFD).
std::string display_name(std::string_view name_bytes);
std::vector<std::string> display_names(const std::vector<std::string>& names_bytes);

// Reads the catalog as bytes, so that a catalog read and saved again keeps its bytes. A failed
// read is logged as "ERROR: Skin Catalog encoding fails with ansi: " + message and tried once
// more; a second failure logs "ERROR: Skin Catalog encoding fails with utf8: " + message and
// gives an empty catalog.
TextList load_skin_catalog(const std::filesystem::path& file,
                           const std::function<void(const std::string&)>& log);

// Saves atomically with CR LF line ends. Throws vorlix::Error.
void save_skin_catalog(const std::filesystem::path& file, const TextList& catalog);

// The tank of a skin: field 2 of the last record whose field 3 is `skin`; nothing without one.
std::optional<std::string> tank_of_skin(const TextList& catalog, std::string_view skin);

// Field 2 of every record of that country and class folder, each name once, in catalog order.
std::vector<std::string> tanks_of_folder(const TextList& catalog, std::size_t country,
                                         std::size_t skin_class);

// Field 3 of every record whose tank is `tank`, whatever its country and class, in catalog order.
std::vector<std::string> skins_of_tank(const TextList& catalog, std::string_view tank);

// Every record of a skin name (field 3), in catalog order.
std::vector<SkinRecord> records_of_skin(const TextList& catalog, std::string_view skin);

// ---- where a skin's files are ----

// Throws vorlix::Error unless `skin` can name the skin's files: skin names come from the server
// (catalog, folder listings) and from Fav.skin, so one that would leave its folder (a separator,
// "..", ':' or a control character) is refused. Blanks and non-ASCII letters are fine.
void require_skin_name(std::string_view skin);

// What every skin operation works with. The paths below check the skin name (require_skin_name)
// and find files in any letter case, as a data folder or game folder copied from Windows may
// spell them.
struct SkinContext {
    const LocalData& data;
    std::filesystem::path game_directory;
    // The folder below mods\ that skins go into (server settings line 1).
    std::string game_version;
    // Log lines go here; it is safe from any thread.
    LiveLog& log;
    bool admin = false;
    bool skin_admin = false;

    // <game>\mods\<game version>\; throws when the version is not a plain folder name.
    std::filesystem::path game_mods_folder() const;
    // <game>\mods\<game version>\<skin>.wotmod
    std::filesystem::path installed_skin_path(std::string_view skin) const;
    // Skins\ and Skins\<skin>.wotmod, the skin cache.
    std::filesystem::path skin_cache_folder() const;
    std::filesystem::path cached_skin_path(std::string_view skin) const;
    // ZIP\<skin>.zip and ZIP\<skin>_media.zip, the cached archives.
    std::filesystem::path archive_path(std::string_view skin) const;
    std::filesystem::path media_archive_path(std::string_view skin) const;
    // MEDIA\<skin>-<number>.jpg (number 1 to 3) and MEDIA\<skin>.skininfo.
    std::filesystem::path media_picture_path(std::string_view skin, int number) const;
    std::filesystem::path skin_info_path(std::string_view skin) const;
    // Fav.skin
    std::filesystem::path favourites_path() const;
};

// The context's paths of the files that a walk over every skin of the catalog looks at, through
// resolvers held for the walk: each folder is listed once instead of once per skin. Not safe to
// share between threads; a folder's listing is as it was when first looked at, plus the names
// handed out since, which is all a walk that creates only these names needs.
class SkinPathCache {
public:
    explicit SkinPathCache(const SkinContext& context);

    std::filesystem::path installed_skin_path(std::string_view skin);
    std::filesystem::path archive_path(std::string_view skin);
    std::filesystem::path media_archive_path(std::string_view skin);

private:
    const SkinContext& m_context;
    PathResolver m_data_folder;
    std::optional<PathResolver> m_game_mods_folder;
};

// Server names, relative to the server base directory. Throw vorlix::Error for an index outside
// its table or a skin name that require_skin_name refuses.
// Skins/<country>/<class>
std::string skin_folder_server_path(std::size_t country, std::size_t skin_class);
// Skins/<country>/<class>/<skin>.zip
std::string skin_archive_server_path(std::size_t country, std::size_t skin_class,
                                     std::string_view skin);
// The server folder of the skins' archives and media archives.
inline constexpr std::string_view k_skins_server_folder = "Skins";
// <skin>_media.zip, and Skins/<skin>_media.zip
std::string skin_media_archive_name(std::string_view skin);
std::string skin_media_server_path(std::string_view skin);

// ---- the info labels ----

// Designed captions, used while the language has no "//SkinCreator" or "//SkinUploader" text.
inline constexpr std::string_view k_default_creator_caption = "Skin creator";
inline constexpr std::string_view k_default_uploader_caption = "Skin uploaded by";

// What the browser shows for the credits of the selected skin, as UTF-8 text.
struct SkinInfoLabels {
    std::string creator;
    std::string uploader;
    // Opened with the shell when the creator label is clicked; empty means nothing to open.
    std::string source_link;
};

// From MEDIA\<skin>.skininfo: caption + ": " + line 0, caption + ": " + line 1, and line 2 as the
// link; a missing line gives an empty text after the caption (or an empty link). Without the file
// (or when it cannot be read) everything is empty. The lines are decoded as media texts are (a
// byte-order mark decides, else the game's code page).
SkinInfoLabels read_skin_info_labels(const SkinContext& context, std::string_view skin,
                                     std::string_view creator_caption,
                                     std::string_view uploader_caption);

}  // namespace vorlix
