#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vorlix {

// The desktop's "open" action and the start of another program, as the core asks for them; the
// GUI or the platform implements it.
class ShellPort {
public:
    virtual ~ShellPort() = default;
    // Opens a link or a file with the desktop's preferred application.
    virtual void open(const std::string& link_or_file) = 0;
    // Starts a Windows program in a normal window in its own folder and does not wait for it.
    virtual void run(const std::filesystem::path& executable) = 0;
};

// xdg-open for links and the configured runner (`[game] runner`, "wine" by default) for programs.
// Both throw vorlix::Error when the program cannot be started.
class PlatformShell : public ShellPort {
public:
    explicit PlatformShell(std::vector<std::string> runner);

    void open(const std::string& link_or_file) override;
    void run(const std::filesystem::path& executable) override;

private:
    std::vector<std::string> m_runner;
};

}  // namespace vorlix
