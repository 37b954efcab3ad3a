/*
 * Turns catalog lines into skin records, answers queries over them, and builds the local and
 * server paths of a skin's files. The queries keep no state: they parse the whole list again
 * through skin_records, where a line with too few fields drops out. A skin name passes
 * require_skin_name before it is joined into a path, so a bad name throws before a file is
 * touched. SkinPathCache joins the same relative names as SkinContext, but keeps its resolvers
 * between calls.
 */
#include "skins/skin_catalog.h"

#include <algorithm>

#include "core/codec.h"
#include "core/file_bytes.h"
#include "core/file_ops.h"
#include "core/paths.h"
#include "core/records.h"
#include "mods/mod_context.h"
#include "platform/error.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

std::string with_suffix(std::string_view name, std::string_view suffix) {
    return std::string(name) + std::string(suffix);
}

// The context's paths name files the program made, in any letter case a Windows copy may use.
fs::path data_file(const SkinContext& context, std::string_view folder, std::string_view name) {
    // Checks nothing itself: callers that put a skin name into the file name call
    // require_skin_name first.
    return resolve_path(context.data.folder(), std::string(folder) + "/" + std::string(name));
}

std::string installed_skin_name(std::string_view skin) {
    require_skin_name(skin);
    return with_suffix(skin, ".wotmod");
}

// Stays relative to the data folder, so that SkinContext can resolve it afresh and SkinPathCache
// through the resolver it holds.
std::string archive_relative_path(std::string_view skin) {
    require_skin_name(skin);
    return std::string(local_files::k_zip_folder) + "/" + with_suffix(skin, ".zip");
}

std::string media_archive_relative_path(std::string_view skin) {
    require_skin_name(skin);
    return std::string(local_files::k_zip_folder) + "/" + with_suffix(skin, "_media.zip");
}

std::string index_text(std::size_t index, std::size_t table_size, std::string_view what) {
    // The table size is the first refused value: with a table of 5 entries, 4 gives "4" and 5
    // throws.
    if (index >= table_size) {
        throw Error("skin " + std::string(what) + " index out of range: " + std::to_string(index));
    }
    return std::to_string(index);
}

}  // namespace

std::optional<std::size_t> SkinRecord::country_index() const {
    // Limited by the same table size that skin_folder_server_path checks, so an index returned
    // here is not refused there.
    return parse_table_index(country, k_skin_countries.size());
}

std::optional<std::size_t> SkinRecord::class_index() const {
    return parse_table_index(skin_class, k_skin_classes.size());
}

std::optional<SkinRecord> parse_skin_record(std::string_view line) {
    std::vector<std::string> fields = split_record(line);
    // Guards the four indexed moves below: `1,2,Tank` has three fields and is given up here.
    if (fields.size() < SkinRecord::k_field_count) {
        return std::nullopt;
    }
    // Filled by position, so the members of SkinRecord must stay in the order of the fields in the
    // line.
    return SkinRecord{std::move(fields[0]), std::move(fields[1]), std::move(fields[2]),
                      std::move(fields[3])};
}

std::vector<SkinRecord> skin_records(const TextList& catalog) {
    std::vector<SkinRecord> records;
    records.reserve(catalog.size());
    for (const std::string& line : catalog) {
        if (std::optional<SkinRecord> record = parse_skin_record(line)) {
            records.push_back(std::move(*record));
        }
    }
    return records;
}

std::string display_name(std::string_view name_bytes) {
    // For showing only: once ill-formed bytes are replaced, the text may no longer equal the
    // catalog's name or name its file.
    return sanitize_utf8(name_bytes);
}

std::vector<std::string> display_names(const std::vector<std::string>& names_bytes) {
    std::vector<std::string> shown;
    // One text for each name, in the same order, so a position in the shown list also fits the
    // list of names.
    shown.reserve(names_bytes.size());
    for (const std::string& name : names_bytes) {
        shown.push_back(display_name(name));
    }
    return shown;
}

TextList load_skin_catalog(const fs::path& file,
                           const std::function<void(const std::string&)>& log) {
    // The names are UTF-8 bytes; they are kept as bytes and decoded where they are shown, which
    // is what reading in the 8-bit code page and decoding each field again amounts to.
    try {
        return load_text_list(file);
    } catch (const Error& error) {
        log(std::string("ERROR: Skin Catalog encoding fails with ansi: ") + error.what());
    }
    // The same read again, not another decoding; the two log texts only tell which attempt failed.
    try {
        return load_text_list(file);
    } catch (const Error& error) {
        log(std::string("ERROR: Skin Catalog encoding fails with utf8: ") + error.what());
    }
    return {};
}

void save_skin_catalog(const fs::path& file, const TextList& catalog) {
    save_text_list(file, catalog);
}

std::optional<std::string> tank_of_skin(const TextList& catalog, std::string_view skin) {
    std::optional<std::string> tank;
    for (const SkinRecord& record : skin_records(catalog)) {
        if (record.skin_name == skin) {
            // The loop runs on after a match, so a later record wins: of `0,1,A,s` and `0,2,B,s`
            // the tank of s is B.
            tank = record.tank_name;
        }
    }
    return tank;
}

std::vector<std::string> tanks_of_folder(const TextList& catalog, std::size_t country,
                                         std::size_t skin_class) {
    // A field matches only in the spelling of std::to_string: for 3, "3" matches and "03" does
    // not.
    const std::string country_text = std::to_string(country);
    const std::string class_text = std::to_string(skin_class);
    std::vector<std::string> tanks;
    for (const SkinRecord& record : skin_records(catalog)) {
        if (record.country == country_text && record.skin_class == class_text &&
            std::find(tanks.begin(), tanks.end(), record.tank_name) == tanks.end()) {
            tanks.push_back(record.tank_name);
        }
    }
    return tanks;
}

std::vector<std::string> skins_of_tank(const TextList& catalog, std::string_view tank) {
    std::vector<std::string> skins;
    for (const SkinRecord& record : skin_records(catalog)) {
        if (record.tank_name == tank) {
            // Repeated names are kept here, unlike in tanks_of_folder: a skin with two records
            // under the tank comes twice.
            skins.push_back(record.skin_name);
        }
    }
    return skins;
}

std::vector<SkinRecord> records_of_skin(const TextList& catalog, std::string_view skin) {
    std::vector<SkinRecord> records = skin_records(catalog);
    // Drops the other records in place and keeps the order; a skin listed in two folders gives two
    // records, and install_favourite_skin tries both.
    std::erase_if(records, [&](const SkinRecord& record) { return record.skin_name != skin; });
    return records;
}

void require_skin_name(std::string_view skin) {
    require_plain_name("skin name", skin);
}

fs::path SkinContext::game_mods_folder() const {
    // The version is joined into the path as it stands, so it is checked first: one with a
    // separator would lead to a different folder.
    require_plain_name("game version", game_version);
    return resolve_path(game_directory, "mods/" + game_version);
}

fs::path SkinContext::installed_skin_path(std::string_view skin) const {
    return resolve_path(game_mods_folder(), installed_skin_name(skin));
}

fs::path SkinContext::skin_cache_folder() const {
    return resolve_path(data.folder(), local_files::k_skins_folder);
}

// Uses the same file name as the installed skin, which lets installed_skin_files recognise a skin
// by its cached copy.
fs::path SkinContext::cached_skin_path(std::string_view skin) const {
    require_skin_name(skin);
    return data_file(*this, local_files::k_skins_folder, with_suffix(skin, ".wotmod"));
}

fs::path SkinContext::archive_path(std::string_view skin) const {
    return resolve_path(data.folder(), archive_relative_path(skin));
}

fs::path SkinContext::media_archive_path(std::string_view skin) const {
    return resolve_path(data.folder(), media_archive_relative_path(skin));
}

// The number is not checked here; skin "abc" with number 1 gives "abc-1.jpg".
fs::path SkinContext::media_picture_path(std::string_view skin, int number) const {
    require_skin_name(skin);
    return data_file(*this, local_files::k_media_folder,
                     with_suffix(skin, "-" + std::to_string(number) + ".jpg"));
}

fs::path SkinContext::skin_info_path(std::string_view skin) const {
    require_skin_name(skin);
    return data_file(*this, local_files::k_media_folder, with_suffix(skin, ".skininfo"));
}

fs::path SkinContext::favourites_path() const {
    return resolve_path(data.folder(), local_files::k_favourite_skins);
}

// Keeps a reference to the context, which must therefore outlive this object.
SkinPathCache::SkinPathCache(const SkinContext& context)
    : m_context(context), m_data_folder(context.data.folder()) {}

fs::path SkinPathCache::installed_skin_path(std::string_view skin) {
    const std::string name = installed_skin_name(skin);
    // Made on first use because game_mods_folder can throw for the version: a walk that asks only
    // for archives does not depend on it, and after a throw the next call tries again.
    if (!m_game_mods_folder) {
        m_game_mods_folder.emplace(m_context.game_mods_folder());
    }
    return m_game_mods_folder->resolve(name);
}

fs::path SkinPathCache::archive_path(std::string_view skin) {
    return m_data_folder.resolve(archive_relative_path(skin));
}

fs::path SkinPathCache::media_archive_path(std::string_view skin) {
    return m_data_folder.resolve(media_archive_relative_path(skin));
}

std::string skin_folder_server_path(std::size_t country, std::size_t skin_class) {
    return std::string(k_skins_server_folder) + "/" +
           index_text(country, k_skin_countries.size(), "country") + "/" +
           index_text(skin_class, k_skin_classes.size(), "class");
}

std::string skin_archive_server_path(std::size_t country, std::size_t skin_class,
                                     std::string_view skin) {
    require_skin_name(skin);
    return skin_folder_server_path(country, skin_class) + "/" + with_suffix(skin, ".zip");
}

std::string skin_media_archive_name(std::string_view skin) {
    require_skin_name(skin);
    return with_suffix(skin, "_media.zip");
}

std::string skin_media_server_path(std::string_view skin) {
    // Media archives lie directly below the server folder, so their path needs no country or
    // class, unlike that of a skin archive.
    return std::string(k_skins_server_folder) + "/" + skin_media_archive_name(skin);
}

SkinInfoLabels read_skin_info_labels(const SkinContext& context, std::string_view skin,
                                     std::string_view creator_caption,
                                     std::string_view uploader_caption) {
    const fs::path file = context.skin_info_path(skin);
    // A negative size means there is no file. An empty file has size 0 and goes on, giving
    // captions with nothing after them.
    if (local_file_size(file) < 0) {
        return {};
    }
    TextList lines;
    try {
        // Decoded as a whole before it is split, since the mark that decides the decoding stands
        // only at the start of the file.
        lines = split_lines(decode_marked_text(read_file_bytes(file), context.data.code_page()));
    } catch (const Error&) {
        return {};
    }
    const auto line = [&](std::size_t index) {
        return index < lines.size() ? lines[index] : std::string();
    };
    return {std::string(creator_caption) + ": " + line(0),
            std::string(uploader_caption) + ": " + line(1), line(2)};
}

}  // namespace vorlix
