/*
 * Runs the skin update on one thread whose context and job live in the object, so each start and
 * the destructor first join the thread before it.
 */
#include "app/app_startup_hooks.h"

#include "app/skins/skin_actions.h"
#include "core/server_settings.h"

namespace vorlix {

AppStartupHooks::~AppStartupHooks() {
    wait_for_background_work();
}

void AppStartupHooks::start_skin_update(AppState& state) {
    // The old thread may still read m_context and m_job, and assigning to a joinable std::thread
    // would terminate the program.
    wait_for_background_work();
    m_context.emplace(skin_context(state));
    m_job.emplace(SkinUpdateJob{
        state.skin_catalog, state.current_profile,
        server_section_entries(state.server_settings, server_section::k_skin_conflict_mods),
        state.mod_catalog, state.media_queue, state.skin_media_queue, state.language,
        state.mode.base_dir});
    m_thread = std::thread([this, &state] {
        update_skins_in_background(*m_context, *m_job, state.connections.main,
                                   state.connections.second, m_view, m_stop.get_token());
    });
}

void AppStartupHooks::request_stop() {
    m_stop.request_stop();
}

void AppStartupHooks::wait_for_background_work() {
    // False before a start and after a join, so repeated calls are harmless.
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

}  // namespace vorlix
