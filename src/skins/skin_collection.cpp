/*
 * Lists the installed skins and deletes one or all of them, keeping the view in step. The view
 * gets the names in the order of m_items, so a list position it sends back picks the file in
 * m_items; fill renews both together. Favourites and the skin counter follow a deletion.
 */
#include "skins/skin_collection.h"

#include <system_error>

#include "core/file_ops.h"
#include "core/paths.h"
#include "platform/error.h"
#include "skins/skin_install.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

// The skin an item names: its file name without the extension.
std::string skin_of_item(const std::string& item) {
    return fs::path(item).stem().string();
}

}  // namespace

std::vector<std::string> installed_skin_files(const SkinContext& context) {
    std::vector<std::string> files;
    list_files(context.game_mods_folder(), files, true, "*.wotmod");
    const fs::path cache = context.skin_cache_folder();
    std::vector<std::string> skins;
    for (const std::string& file : files) {
        std::string name = fs::path(file).filename().string();
        if (local_file_size(resolve_path(cache, name)) >= 0) {
            skins.push_back(std::move(name));
        }
    }
    return skins;
}

SkinCollection::SkinCollection(const SkinContext& context, SkinCollectionView& view)
    : m_context(context), m_view(view) {}

void SkinCollection::fill() {
    m_items.clear();
    // Emptied before the folders are read, so that if the read throws, the view and m_items are
    // both empty and still agree.
    m_view.show_collection({});
    m_items = installed_skin_files(m_context);
    // The player knows a skin by its name; the file's extension is the same for all of them.
    std::vector<std::string> names;
    names.reserve(m_items.size());
    for (const std::string& item : m_items) {
        names.push_back(skin_of_item(item));
    }
    m_view.show_collection(display_names(names));
}

void SkinCollection::list_click(std::optional<std::size_t> index) {
    // Covers a click with nothing selected and a position beyond the present list.
    if (!index || *index >= m_items.size()) {
        return;
    }
    m_view.clear_previews();
    const fs::path picture = m_context.media_picture_path(skin_of_item(m_items[*index]), 1);
    if (local_file_size(picture) >= 0) {
        m_view.show_preview(picture);
    }
}

void SkinCollection::delete_selected(std::optional<std::size_t> index) {
    if (!index || *index >= m_items.size()) {
        return;
    }
    // A copy of the name, since fill replaces m_items before the favourites are changed.
    const std::string skin = skin_of_item(m_items[*index]);
    delete_installed_skin_or_log(m_context, skin, k_delete_selected_skin_log);
    fill();
    m_view.skin_deleted();
    // Without a count the name was no favourite, and the counter keeps its number.
    if (const std::optional<std::size_t> count =
            forget_favourite(m_context, skin, k_delete_selected_skin_log)) {
        m_view.set_installed_skins_count(*count);
    }
}

void SkinCollection::delete_all() {
    const fs::path mods_folder = m_context.game_mods_folder();
    // m_items is cleared only at the end, so if a step throws, the list is still there for another
    // try.
    for (const std::string& item : m_items) {
        delete_file_if_exists(resolve_path(mods_folder, item));
    }
    m_view.set_installed_skins_count(0);
    delete_file_if_exists(m_context.favourites_path());
    const fs::path cache = m_context.skin_cache_folder();
    std::error_code error;
    // A folder that already exists is no error here; only a real failure is turned into an Error.
    fs::create_directories(cache, error);
    if (error) {
        throw Error("cannot create folder " + cache.string() + ": " + error.message());
    }
    m_items.clear();
    m_view.show_collection({});
}

}  // namespace vorlix
