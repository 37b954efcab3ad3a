#include "core/date_time.h"

#include <array>
#include <mutex>

namespace vorlix {

namespace {

std::tm to_local_time(std::chrono::system_clock::time_point time) {
    // std::localtime hands out one shared buffer; copy it out under a lock.
    static std::mutex mutex;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local_time{};
    const std::lock_guard lock(mutex);
    if (const std::tm* converted = std::localtime(&seconds)) {
        local_time = *converted;
    }
    return local_time;
}

}  // namespace

std::string format_default_date_time(std::chrono::system_clock::time_point time) {
    return format_default_date_time(to_local_time(time));
}

std::string format_default_date_time(const std::tm& local_time) {
    std::array<char, 32> buffer{};
    const std::size_t length =
        std::strftime(buffer.data(), buffer.size(), "%d.%m.%Y %H:%M:%S", &local_time);
    return std::string(buffer.data(), length);
}

std::string current_date_time_text() {
    return format_default_date_time(std::chrono::system_clock::now());
}

std::string current_date_text() {
    const std::string now = current_date_time_text();
    return now.substr(0, now.find(' '));
}

std::tm current_local_time() {
    return to_local_time(std::chrono::system_clock::now());
}

}  // namespace vorlix
