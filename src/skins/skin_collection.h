#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "skins/skin_catalog.h"

namespace vorlix {

// Manage Skins: the file names (with extension) of every "*.wotmod" file below
// <game>\mods\<game version>\, any depth, that the skin cache Skins\ also holds. Other .wotmod
// mods are not skins and never listed.
std::vector<std::string> installed_skin_files(const SkinContext& context);

// The collection window " My Collection" and the mod editor's previews it uses. Every call is one
// step on the user-interface thread.
class SkinCollectionView {
public:
    virtual ~SkinCollectionView() = default;
    // The names of the installed skins (their files without the extension), as UTF-8 text in
    // list order; empty clears it.
    virtual void show_collection(const std::vector<std::string>& items) = 0;
    // The mod editor's big preview and thumbnails emptied and its switch hint hidden.
    virtual void clear_previews() = 0;
    virtual void show_preview(const std::filesystem::path& picture) = 0;
    // The start screen's skin counter: the "//Skins:" caption + the count.
    virtual void set_installed_skins_count(std::size_t count) = 0;
    // A skin's file left the game: the mod editor's skin browser shows its selected skin again,
    // so that neither its previews nor its switch still show what was deleted.
    virtual void skin_deleted() = 0;
};

// The collection window's list and buttons; runs on the user-interface thread.
class SkinCollection {
public:
    SkinCollection(const SkinContext& context, SkinCollectionView& view);

    // Manage Skins: fills the list afresh.
    void fill();
    // Shows MEDIA\<skin>-1.jpg of the clicked item in the big preview when it exists.
    void list_click(std::optional<std::size_t> index);
    // "Delete selected Skin": the game file goes, the list is filled again, Fav.skin forgets it.
    void delete_selected(std::optional<std::size_t> index);
    // "Delete ALL Skins from WoT": every listed skin file goes from the game, Fav.skin is
    // deleted, the count is 0; the skin cache stays.
    void delete_all();

    // The items' file names (bytes) in list order.
    const std::vector<std::string>& items() const { return m_items; }

private:
    const SkinContext& m_context;
    SkinCollectionView& m_view;
    std::vector<std::string> m_items;
};

}  // namespace vorlix
