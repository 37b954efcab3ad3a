#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ftp_server.h"
#include "net/ftp_connection.h"
#include "profiles/game_ports.h"
#include "temp_dir.h"

namespace vorlix::test {

// How a stand-in game executable was started.
struct RecordedStart {
    std::filesystem::path executable;
    // Resolved, symbolic links and all.
    std::filesystem::path working_folder;
    std::vector<std::string> arguments;
};

// A game directory below a temporary folder whose executables are /bin/sh scripts that record
// their own path, their working folder and their arguments, one start a file.
class GameTree {
public:
    GameTree();
    // Stand-ins in a game directory made elsewhere.
    explicit GameTree(std::filesystem::path game);

    const std::filesystem::path& game() const { return m_game; }
    const std::filesystem::path& root() const { return m_root.path(); }

    // Writes <game>/<relative> as a recording script; `variant` changes its bytes (and digest).
    std::filesystem::path add_executable(std::string_view relative, std::string_view variant = {});

    // Waits (up to half a minute) until `count` starts are recorded and returns them.
    std::vector<RecordedStart> wait_for_starts(std::size_t count) const;

private:
    TempDir m_root;
    std::filesystem::path m_game;
    std::filesystem::path m_records;
};

// The platform runner with /bin/sh as the runner, counting the starts it was asked for so that a
// test can tell that none happened without waiting.
class CountingRunner : public GameRunner {
public:
    void run(const std::filesystem::path& executable, const std::vector<std::string>& arguments,
             const std::optional<std::filesystem::path>& working_folder) override;

    std::size_t runs = 0;

private:
    PlatformGameRunner m_runner{{"/bin/sh"}};
};

// Sounds played, by file name.
class RecordingSounds : public SoundPlayer {
public:
    void play(const std::filesystem::path& sound) override {
        played.push_back(sound.filename().string());
    }
    std::vector<std::string> played;
};

// A folder of this test's own on the shared plain FTP server, and a main connection in it (the
// server base directory of the code under test).
class ServerFolder {
public:
    ServerFolder();

    net::FtpConnection& connection() { return *m_connection; }
    // The served file behind a server name relative to the folder.
    std::filesystem::path file(std::string_view name) const;

private:
    std::shared_ptr<FtpServer> m_server;
    std::string m_folder;
    std::unique_ptr<net::FtpConnection> m_connection;
};

}  // namespace vorlix::test
