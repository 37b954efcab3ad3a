#pragma once

#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>

#include "admin/admin_view.h"
#include "gui/widgets/worker_threads.h"

class QPlainTextEdit;

namespace vorlix::gui {

struct ProgramContext;

// A tab of the admin form whose actions run on a worker while the tab is disabled. Its log lines
// go to the live log; its messages are shown in a box on the user-interface thread.
class AdminTab : public QWidget, protected AdminView {
    Q_OBJECT

public:
    AdminTab(ProgramContext& context, const QString& name, QWidget* parent);
    ~AdminTab() override;

    bool busy() const { return m_workers.busy(); }

protected:
    // Starts `work` on a worker; nothing while one runs. `then`, when given, runs on the
    // user-interface thread once the worker has ended and the tab is enabled again, so it may
    // start the next worker (a list read again after a change).
    void run_in_background(std::function<void()> work, std::function<void()> then = {});
    // An open dialog's file, or nothing when it was cancelled.
    std::optional<std::filesystem::path> choose_file(const QString& filter);

    // ---- AdminView ----
    void log(const std::string& line) override;
    void show_message(const std::string& text) override;

    ProgramContext& m_context;

private:
    WorkerThreads m_workers;
    std::function<void()> m_then;
};

// A text area's lines and back, one list entry a line.
std::vector<std::string> text_lines(const QPlainTextEdit* text);
void show_text_lines(QPlainTextEdit* text, const std::vector<std::string>& lines);

}  // namespace vorlix::gui
