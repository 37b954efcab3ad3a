#pragma once

#include <string>

namespace vorlix {

// Where an admin action reports: live-log lines and messages for the administrator.
class AdminView {
public:
    virtual ~AdminView() = default;
    virtual void log(const std::string& line) = 0;
    virtual void show_message(const std::string& text) = 0;
};

}  // namespace vorlix
