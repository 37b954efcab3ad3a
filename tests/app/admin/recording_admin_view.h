#pragma once

#include <string>
#include <vector>

#include "admin/admin_view.h"

namespace vorlix::test {

// The log lines and messages of the skin administration and the language editor.
class RecordingAdminView : public AdminView {
public:
    void log(const std::string& line) override { logs.push_back(line); }
    void show_message(const std::string& text) override { messages.push_back(text); }

    std::vector<std::string> logs;
    std::vector<std::string> messages;
};

}  // namespace vorlix::test
