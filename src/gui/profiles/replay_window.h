#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/profiles/replay_actions.h"
#include "core/language_table.h"
#include "gui/widgets/worker_threads.h"
#include "profiles/replays.h"

class QButtonGroup;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vorlix::gui {

struct ProgramContext;

// The replay window "Test your Config with a replay.": the player's replays or the server's test
// replay, played by the game. "Play replay" runs on a worker while this window, its owner (the
// profile window) and the start screen are disabled, so that a download of the test replay freezes
// nothing and nothing else uses the main connection meanwhile; every step the worker shows is
// handed over.
class ReplayWindow : public QWidget, public ReplayView {
    Q_OBJECT

public:
    // `owner` (the profile window) is disabled with this window while a replay is prepared.
    ReplayWindow(ProgramContext& context, QWidget* owner);
    // Serves the worker's hand-overs until it has ended.
    ~ReplayWindow() override;

    // The window's caption and its play button's, from the language or as designed.
    void show_language(const LanguageTexts& texts);
    bool busy() const { return m_workers.busy(); }

signals:
    void replay_finished();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    // ---- ReplayView ----
    void show_replays(const std::vector<std::string>& names) override;
    void select_replay(std::optional<std::size_t> index) override;
    void set_choice(ReplayChoice choice) override;
    void enable_list(bool enabled) override;
    void enable_play(bool enabled) override;
    void show_message(const std::string& text) override;
    // The worker runs the steps itself; each of the calls above reaches the window on the main
    // thread.
    void run_on_ui_thread(const std::function<void()>& step) override;

private:
    void play();
    void block_windows(bool blocked);

    ProgramContext& m_context;
    QPointer<QWidget> m_owner;
    QListWidget* m_list = nullptr;
    QRadioButton* m_test_replay = nullptr;
    QRadioButton* m_user_replay = nullptr;
    QButtonGroup* m_choice = nullptr;
    QPushButton* m_play = nullptr;
    ReplayActions m_replays;
    WorkerThreads m_workers;
};

}  // namespace vorlix::gui
