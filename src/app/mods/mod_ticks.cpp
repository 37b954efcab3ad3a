/*
 * Ticks mods on or off by id through the editor, as clicks would, and installs what was marked.
 * The batch functions turn on deferred profile saves, work through the ids while catching each
 * one's errors, and finish with save_profile_files_of_batch, which ends the deferral. Their result
 * combines the outcome of the ids with that of the save, so one refused id makes it false without
 * stopping the others.
 */
#include "app/mods/mod_ticks.h"

#include "app/mods/install_marked_mods.h"
#include "app/mods/mod_editing.h"
#include "platform/error.h"

namespace vorlix {
namespace {

// The ticks of one batch leave the profile list and the local settings to this one save (the
// install saves them before it starts, so they are on disk while it runs).
bool save_profile_files_of_batch(ModEditing& editing) {
    try {
        // Ending the deferral is what triggers the save, so a write error surfaces here and
        // becomes a message and a false result.
        editing.editor().set_deferring_profile_saves(false);
        return true;
    } catch (const Error& error) {
        editing.view().show_message(error.what());
        return false;
    }
}

}  // namespace

bool tick_mod_on(ModEditing& editing, const std::string& mod_id) {
    ModEditor& editor = editing.editor();
    const std::optional<std::size_t> index = editing.select_mod(mod_id);
    if (!index) {
        return false;
    }
    if (editor.items()[*index].ticked) {
        return true;
    }
    if (!editor.items()[*index].enabled) {
        editing.view().show_message("The mod " + mod_id + " is disabled by the server");
        return false;
    }
    editor.tick_item(*index, true);
    // tick_item returns no verdict here, so the item is read again to learn whether the editor
    // accepted the tick.
    if (!editor.items()[*index].ticked) {
        return false;
    }
    if (editor.options_panel().shown()) {
        editor.options_panel().press_save();
    }
    return true;
}

bool tick_and_install_mods(ModEditing& editing, net::KeepAlive& keep_alive,
                           BatchInstallView& batch_view, const std::vector<std::string>& ids) {
    bool accepted = true;
    editing.editor().set_deferring_profile_saves(true);
    for (const std::string& mod_id : ids) {
        try {
            // The tick stands left of && so that it still runs after an earlier refusal. With the
            // order swapped, a refused first id would skip all later ones.
            accepted = tick_mod_on(editing, mod_id) && accepted;
        } catch (const Error& error) {
            editing.view().show_message(error.what());
            accepted = false;
        }
    }
    bool completed = false;
    try {
        // Without a profile every tick was refused, and there is nothing to install into.
        completed = editing.has_profile() && install_marked_mods(editing, keep_alive, batch_view);
    } catch (const Error& error) {
        editing.view().show_message(error.what());
    }
    // Reached after a failed install too, since its error was caught above; otherwise the deferral
    // would stay on. The result is kept in a variable so that && below cannot skip the save.
    const bool saved = save_profile_files_of_batch(editing);
    return accepted && completed && saved;
}

bool untick_mods(ModEditing& editing, const std::vector<std::string>& ids) {
    ModEditor& editor = editing.editor();
    bool removed = true;
    editor.set_deferring_profile_saves(true);
    for (const std::string& mod_id : ids) {
        try {
            const std::optional<std::size_t> index = editing.select_mod(mod_id);
            if (!index) {
                removed = false;
                continue;
            }
            if (editor.items()[*index].ticked) {
                editor.tick_item(*index, false);
            }
            // Checked after the untick and also for an item that was not ticked, because the
            // installed-files list on disk decides, not the check box.
            if (editing.is_installed(mod_id)) {
                editing.view().show_message("The mod " + mod_id + " is still installed");
                removed = false;
            }
        } catch (const Error& error) {
            editing.view().show_message(error.what());
            removed = false;
        }
    }
    // The save comes first in the expression, so it happens even when removed is already false.
    return save_profile_files_of_batch(editing) && removed;
}

}  // namespace vorlix
