#pragma once

#include <chrono>
#include <ctime>
#include <string>

namespace vorlix {

// The date and time in the form every log line and history file uses, "31.12.2026 05:28:20"
// (day.month.year hours:minutes:seconds, as the Windows program printed them on a German
// system). One format for all callers, so histories written here and there read alike.
std::string format_default_date_time(std::chrono::system_clock::time_point time);

// The same for a broken-down local time.
std::string format_default_date_time(const std::tm& local_time);

// The current local time in that form.
std::string current_date_time_text();

// The date part of it, "31.12.2026", as the changelog lines begin.
std::string current_date_text();

// The current local time, broken down.
std::tm current_local_time();

}  // namespace vorlix
