#pragma once

#include <functional>
#include <iosfwd>
#include <mutex>
#include <string>
#include <vector>

#include "app/skins/skin_actions.h"
#include "skins/skin_update.h"

namespace vorlix::cli {

// The background skin update as a console runs it: the console has no event loop, and its main
// thread only waits for the update, so a user-interface step runs on the update's own thread, one
// at a time. Progress bars and sounds do not exist here.
class ConsoleSkinUpdateView : public SkinUpdateView {
public:
    void run_on_ui_thread(const std::function<void()>& step) override;
    void play_upgrade_complete_sound() override {}
    void set_progress_maximum(std::int64_t) override {}

private:
    std::mutex m_ui_thread;
};

// The skin actions as a console runs them: messages go to `errors` prefixed "message: ".
class ConsoleSkinView : public InlineSkinActionView {
public:
    ConsoleSkinView(AppState& state, std::ostream& errors)
        : InlineSkinActionView(state), m_errors(errors) {}

    void show_message(const std::string& text) override;
    // The command named what it deletes: that is the player's answer.
    DialogAnswer ask_with_buttons(const DialogQuestion& question) override;

private:
    std::ostream& m_errors;
};

}  // namespace vorlix::cli
