#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

#include "gui/app/program_context.h"
#include "skins/skin_update.h"

namespace vorlix::gui {

// The background skin update's view on the program's windows. The update calls it from its own
// thread; every step is handed to the main thread and the update waits for it. Steps are never
// dropped while the program runs: the update's shared lists change only in them, so the program
// keeps serving them until the update has ended.
class GuiSkinUpdateView : public SkinUpdateView {
public:
    explicit GuiSkinUpdateView(ProgramContext& context);

    void run_on_ui_thread(const std::function<void()>& step) override;
    // The start screen's second progress bar.
    void set_progress_maximum(std::int64_t bytes) override;
    void play_upgrade_complete_sound() override;

private:
    ProgramContext& m_context;
    // The main-thread object the steps are handed to; gone with the view.
    QObject m_receiver;
};

}  // namespace vorlix::gui
