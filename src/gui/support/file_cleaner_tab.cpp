/*
 * Lets the user tick kinds of game files and deletes them on a worker while a progress bar counts
 * the steps. A click reads the boxes and the game directory on the main thread, disables the
 * controls and starts the worker. The worker reports through WorkerView, which passes each step
 * and message to the main thread. When the workers have finished, the boxes are cleared and the
 * controls enabled again.
 */
#include "gui/support/file_cleaner_tab.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include "app/support/file_cleaner_actions.h"
#include "gui/app/window_ports.h"
#include "gui/widgets/language_caption.h"
#include "gui/widgets/message_boxes.h"
#include "gui/widgets/ui_handover.h"

namespace vorlix::gui {

// The clean's steps, handed to the tab on the main thread.
class FileCleanerTab::WorkerView : public FileCleanerView {
public:
    explicit WorkerView(FileCleanerTab* tab) : m_tab(tab) {}

    void advance_clean_progress() override {
        // Reading and raising the value both happen on the main thread. QProgressBar ignores a
        // value above its maximum, so a surplus step changes nothing.
        run_on_ui_thread(m_tab,
                         [this] { m_tab->m_progress->setValue(m_tab->m_progress->value() + 1); });
    }
    void show_message(const std::string& text) override {
        run_on_ui_thread(m_tab, [this, &text] { show_message_box(m_tab->window(), text); });
    }

private:
    QPointer<FileCleanerTab> m_tab;
};

FileCleanerTab::FileCleanerTab(ProgramContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName(QStringLiteral("file_cleaner_tab"));
    m_heading = new QLabel(QStringLiteral("Select what you want to delete"), this);
    m_heading->setObjectName(QStringLiteral("clean_heading"));
    // The captions given here are what the boxes carry until showEvent looks up the language's
    // texts.
    const auto box = [this](const char* name, const char* caption) {
        auto* check = new QCheckBox(QString::fromUtf8(caption), this);
        check->setObjectName(QString::fromUtf8(name));
        return check;
    };
    m_screenshots = box("clean_screenshots_box", "Game Screenshots");
    m_replays = box("clean_replays_box", "Game Replay Videos");
    m_update_files = box("clean_update_files_box", "Game Update Files");
    m_cache = box("clean_cache_box", "Game Cache");
    m_clean = new QPushButton(QStringLiteral("clean now"), this);
    m_clean->setObjectName(QStringLiteral("clean_now_button"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("clean_progress_bar"));
    m_progress->setTextVisible(false);
    m_progress->setValue(0);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_heading, 0, 0, 1, 2);
    layout->addWidget(m_screenshots, 1, 0);
    layout->addWidget(m_replays, 2, 0);
    layout->addWidget(m_update_files, 3, 0);
    layout->addWidget(m_cache, 4, 0);
    layout->addWidget(m_clean, 5, 0);
    layout->addWidget(m_progress, 5, 1);
    layout->setRowStretch(6, 1);

    connect(m_clean, &QPushButton::clicked, this, &FileCleanerTab::clean_now);
    connect(&m_workers, &WorkerThreads::finished, this, &FileCleanerTab::finish_clean);
}

void FileCleanerTab::showEvent(QShowEvent* event) {
    // Looked up on every show, so a language change made while the tab was hidden is picked up the
    // next time it appears.
    const AppState& state = m_context.state;
    show_caption(state.language_texts, "//cleanerlabel", m_heading);
    show_caption(state.language_texts, "//cleanerscreenshot", m_screenshots);
    show_caption(state.language_texts, "//cleanerreplayvideo", m_replays);
    show_caption(state.language_texts, "//cleanerupdatefiles", m_update_files);
    show_caption(state.language_texts, "//cleanercache", m_cache);
    show_caption(state.language_texts, "//cleanerstartbutton", m_clean);
    QWidget::showEvent(event);
}

CleanChoices FileCleanerTab::ticked() const {
    // The values are positional, so their order has to match the fields of CleanChoices.
    return {m_screenshots->isChecked(), m_replays->isChecked(), m_update_files->isChecked(),
            m_cache->isChecked()};
}

void FileCleanerTab::set_controls_enabled(bool enabled) {
    // The casts give the braced list one element type, which check boxes and a push button would
    // not otherwise share.
    for (QWidget* control : {static_cast<QWidget*>(m_screenshots), static_cast<QWidget*>(m_replays),
                             static_cast<QWidget*>(m_update_files), static_cast<QWidget*>(m_cache),
                             static_cast<QWidget*>(m_clean)}) {
        control->setEnabled(enabled);
    }
    if (m_context.windows.settings_window != nullptr) {
        // Found by object name: if the button's name changes, it is skipped silently and stays
        // enabled during a clean.
        if (auto* save = m_context.windows.settings_window->settings_window_widget()
                             ->findChild<QPushButton*>(QStringLiteral("save_button"))) {
            save->setEnabled(enabled);
        }
    }
}

void FileCleanerTab::clean_now() {
    const CleanChoices choices = ticked();
    const std::size_t count = chosen_clean_count(choices);
    if (count == 0 || m_workers.busy()) {
        return;
    }
    // The folder shown in the settings window takes precedence; the state's serves when that
    // window is absent.
    const std::string game_directory =
        m_context.windows.settings_window != nullptr
            ? m_context.windows.settings_window->settings_values().game_directory
            : m_context.state.game_directory;
    // One unit for each chosen clean: with a count of 2 the bar is full after two calls of
    // advance_clean_progress.
    m_progress->setMaximum(static_cast<int>(count));
    m_progress->setValue(0);
    set_controls_enabled(false);
    // Folder and choices are captured by copy, so the worker reads no widgets for them. The view
    // lives on the worker's stack for the length of the clean.
    m_workers.run([this, game_directory, choices] {
        WorkerView view(this);
        vorlix::clean_now(m_context.state, game_directory, choices, view);
    });
}

// Clearing the boxes also means that another click on the button does nothing until something is
// ticked again.
void FileCleanerTab::finish_clean() {
    for (QCheckBox* box : {m_screenshots, m_replays, m_update_files, m_cache}) {
        box->setChecked(false);
    }
    set_controls_enabled(true);
    m_progress->setValue(0);
}

}  // namespace vorlix::gui
