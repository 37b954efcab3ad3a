/*
 * Carries out the start screen's tiles. A simple tile goes through run_tile, which notes the
 * selection and runs the tile on a StartScreen inside run_action. The preset tiles go through
 * run_preset_tile, which first downloads the archive in the background and then runs the tile back
 * on the user-interface thread. Both ways give the tile the selection as it was at the click.
 */
#include <exception>

#include "app/app_state.h"
#include "app/profiles/profile_action_views.h"
#include "app/profiles/profile_actions.h"
#include "app/profiles/profile_questions.h"
#include "app/profiles/profile_setups.h"
#include "net/keep_alive.h"

namespace vorlix {

ProfileSelection ProfileActions::selection(const std::optional<std::string>& chosen) {
    return {m_view.selected_entry(), m_state.current_profile, chosen};
}

void ProfileActions::run_tile(const std::optional<std::string>& chosen, const PresetTile& tile) {
    // Taken before the action starts, so the tile sees the entry and the current profile from the
    // moment of the click even if the action changes them.
    const ProfileSelection current = selection(chosen);
    run_action([&](ProfileSetups& setups) {
        StartScreen screen(setups.tiles, *m_views, *m_views, *m_views);
        tile(screen, current);
    });
}

void ProfileActions::play_vanilla() {
    run_tile(std::nullopt,
             [](StartScreen& screen, const ProfileSelection&) { screen.play_vanilla(); });
}

void ProfileActions::play_preset(const PresetProfile& preset) {
    // The preset is captured by value because the tile runs after the download, when the caller's
    // reference may be gone. Passing downloaded holds true, since run_preset_tile skips the tile
    // when the transfer failed.
    run_preset_tile(preset, [preset](StartScreen& screen, const ProfileSelection& current) {
        screen.play_preset(preset, current, PresetArchive::downloaded);
    });
}

void ProfileActions::create_custom_config(const PresetProfile& preset) {
    // Tested before the question so the user is not asked about something that would be refused.
    // run_preset_tile tests again, as the game may be started while the question is open.
    if (game_running()) {
        return;
    }
    const std::optional<std::string> question =
        custom_config_question(preset, find_profile(std::string(preset.name)).has_value(),
                               find_profile(std::string(preset.custom_name)).has_value());
    if (question &&
        !confirm_deletion(m_state, m_view, *question, std::string(k_custom_config_caption))) {
        return;
    }
    run_preset_tile(preset, [preset](StartScreen& screen, const ProfileSelection& current) {
        screen.create_custom_config(preset, current, PresetArchive::downloaded);
    });
}

void ProfileActions::run_preset_tile(const PresetProfile& preset, PresetTile tile) {
    const ProfileSelection current = selection(std::nullopt);
    const std::shared_ptr<ProfileSetups> setups = make_setups();
    // A temporary screen is enough for the check. It comes before the windows are disabled and the
    // keep-alive is stopped, so this return has nothing to undo.
    if (StartScreen(setups->tiles, *m_views, *m_views, *m_views).game_running()) {
        return;
    }
    m_view.enable_profile_windows(false);
    // The transfer has the main connection to itself: no probe may run on it meanwhile.
    net::KeepAlive& keep_alive = m_ports.keep_alive;
    // Remembered so that a keep-alive that was off before the transfer is not switched on after
    // it.
    const bool keep_alive_on = keep_alive.enabled();
    keep_alive.stop();
    run_background([this, setups, preset, current, tile = std::move(tile), keep_alive_on] {
        // The exception is held back rather than let through, because the keep-alive and the
        // windows must be restored whether or not the transfer worked.
        std::exception_ptr failure;
        try {
            download_preset_archive(setups->tiles, preset);
        } catch (...) {
            failure = std::current_exception();
        }
        m_view.run_on_ui_thread([&] {
            if (keep_alive_on) {
                m_ports.keep_alive.start();
            }
            m_view.enable_profile_windows(true);
            if (!failure) {
                // Uses new setups, since the state may have changed during the download; the
                // earlier ones served the transfer only. run_action shows the tile's own errors,
                // so they never mix with failure. The background work still counts as running
                // here, so busy() is true for the tile.
                run_action([&](ProfileSetups& fresh) {
                    StartScreen screen(fresh.tiles, *m_views, *m_views, *m_views);
                    tile(screen, current);
                });
            }
        });
        // Thrown again only after everything is restored, so that run_background records the
        // failure and shows its message.
        if (failure) {
            std::rethrow_exception(failure);
        }
    });
}

void ProfileActions::play_custom(const std::optional<std::string>& chosen) {
    run_tile(chosen, [this](StartScreen& screen, const ProfileSelection& current) {
        // Comes before the test of the choice, so with the game running and no profile chosen the
        // user is not also told to choose one.
        if (screen.game_running()) {
            return;
        }
        if (!current.chosen_profile) {
            // The tile plays the profile chosen below it: without one nothing would start.
            m_views->show_message(m_state.language_texts.caption_or(
                k_choose_profile_first_key, "Please choose a profile below first."));
            return;
        }
        screen.play_custom(current);
    });
}

void ProfileActions::edit_custom(const std::optional<std::string>& chosen) {
    run_tile(chosen, [](StartScreen& screen, const ProfileSelection& current) {
        screen.edit_custom(current);
    });
}

void ProfileActions::choose_profile(const std::optional<std::string>& chosen) {
    run_tile(chosen, [](StartScreen& screen, const ProfileSelection& current) {
        screen.choose_profile(current);
    });
}

void ProfileActions::skin_section(const std::optional<std::string>& chosen) {
    run_tile(chosen, [](StartScreen& screen, const ProfileSelection& current) {
        screen.skin_section(current);
    });
}

// No choice is passed in the selection; the screen gets the state's current profile directly
// instead.
void ProfileActions::refresh_profile_choice() {
    run_tile(std::nullopt, [this](StartScreen& screen, const ProfileSelection&) {
        screen.refresh_profile_choice(m_state.current_profile);
    });
}

}  // namespace vorlix
