#pragma once

#include <optional>
#include <stop_token>
#include <thread>

#include "app/mod_startup_hooks.h"
#include "skins/skin_catalog.h"
#include "skins/skin_update.h"

namespace vorlix {

// The start-up's work for the mods and the skins: the reconciliation of installed mods, and at
// the end the background skin update (update_skins_in_background on the second connection), which
// runs the mods' and the skins' background media threads after it and disconnects the second
// connection. The update runs on a thread of its own and reaches the user interface through `view`;
// the hooks must outlive the start-up until wait_for_background_work has returned.
class AppStartupHooks : public ModStartupHooks {
public:
    explicit AppStartupHooks(SkinUpdateView& view) : m_view(view) {}
    AppStartupHooks(const AppStartupHooks&) = delete;
    AppStartupHooks& operator=(const AppStartupHooks&) = delete;
    // Waits for the background work: the thread reads the state and its lists until it ends.
    ~AppStartupHooks() override;

    void start_skin_update(AppState& state) override;

    // Returns once the skin update and the media threads after it have ended (at once when the
    // start-up ended before starting them). The caller's user-interface thread must keep serving
    // the view's run_on_ui_thread meanwhile, unless that runs its steps inline.
    void wait_for_background_work();

    // Asks the background work to end early, for a program that is closing: the skin update and
    // the media threads finish the item in progress, start no other and leave no half-done work.
    // Returns at once; wait_for_background_work waits for the end. The request stays for the
    // rest of the hooks' life, so a skin update started after it ends at once.
    void request_stop();

private:
    SkinUpdateView& m_view;
    std::stop_source m_stop;
    // What the thread works with, kept here for as long as it runs.
    std::optional<SkinContext> m_context;
    std::optional<SkinUpdateJob> m_job;
    std::thread m_thread;
};

}  // namespace vorlix
