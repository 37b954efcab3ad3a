#pragma once

#include <QObject>
#include <QPointer>

#include <string>

#include "app/support/bug_report_actions.h"
#include "app/support/uninstall_actions.h"
#include "gui/widgets/ui_handover.h"

namespace vorlix::gui {

// A send or an uninstall runs on a worker, since its transfers and deletions take a while; these
// hand each of its view steps to the window on the main thread. A window closed in the meantime
// is not reached.
class BugReportViewOnUiThread : public BugReportView {
public:
    BugReportViewOnUiThread(QObject* window, BugReportView& view)
        : m_window(window), m_view(view) {}

    void show_message(const std::string& text) override {
        run_on_ui_thread(m_window, [&] { m_view.show_message(text); });
    }
    void drop_down_categories() override {
        run_on_ui_thread(m_window, [&] { m_view.drop_down_categories(); });
    }
    void thank_reporter() override {
        run_on_ui_thread(m_window, [&] { m_view.thank_reporter(); });
    }
    void clear_report_form() override {
        run_on_ui_thread(m_window, [&] { m_view.clear_report_form(); });
    }

private:
    QPointer<QObject> m_window;
    BugReportView& m_view;
};

class UninstallViewOnUiThread : public UninstallView {
public:
    UninstallViewOnUiThread(QObject* window, UninstallView& view)
        : m_window(window), m_view(view) {}

    void show_message(const std::string& text) override {
        run_on_ui_thread(m_window, [&] { m_view.show_message(text); });
    }
    void end_program() override {
        run_on_ui_thread(m_window, [&] { m_view.end_program(); });
    }

private:
    QPointer<QObject> m_window;
    UninstallView& m_view;
};

}  // namespace vorlix::gui
