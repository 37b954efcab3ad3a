#pragma once

#include "admin/admin_view.h"
#include "cli/cli_session.h"

namespace vorlix::cli {

// The admin form's log lines in the live log (and so on standard output), its messages on the
// error stream.
class ConsoleAdminView : public AdminView {
public:
    explicit ConsoleAdminView(CliSession& session) : m_session(session) {}

    void log(const std::string& line) override { m_session.state().log.add_log_line(line); }
    void show_message(const std::string& text) override { m_session.show_message(text); }

private:
    CliSession& m_session;
};

}  // namespace vorlix::cli
