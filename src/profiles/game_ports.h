#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vorlix {

// Starts a Windows program (the game, or a replay through it) and does not wait for it. The GUI
// and the command line use PlatformGameRunner; the start of a program is a port so that the
// profile logic never reaches the operating system itself.
class GameRunner {
public:
    virtual ~GameRunner() = default;
    // Each argument reaches the program as one argument, blanks and all. Without a working folder
    // the program starts in the current folder. Throws vorlix::Error when it cannot be started.
    virtual void run(const std::filesystem::path& executable,
                     const std::vector<std::string>& arguments,
                     const std::optional<std::filesystem::path>& working_folder) = 0;
};

// Runs the executable through the configured runner (`[game] runner`, "wine" by default).
class PlatformGameRunner : public GameRunner {
public:
    explicit PlatformGameRunner(std::vector<std::string> runner);

    void run(const std::filesystem::path& executable, const std::vector<std::string>& arguments,
             const std::optional<std::filesystem::path>& working_folder) override;

private:
    std::vector<std::string> m_runner;
};

// Plays a sound effect (.wav) asynchronously; the GUI implements it. A sound that cannot be
// played is silence, never an error.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const std::filesystem::path& sound) = 0;
};

}  // namespace vorlix
