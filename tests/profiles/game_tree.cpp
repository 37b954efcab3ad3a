#include "game_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace vorlix::test {

namespace fs = std::filesystem;

// An empty path asks the other constructor for a game folder inside m_root.
GameTree::GameTree() : GameTree(fs::path()) {}

// The initializers use m_root, which is declared first. The records go below m_root even when the
// game folder lies elsewhere.
GameTree::GameTree(fs::path game)
    : m_game(game.empty() ? m_root / "drive_c/Games/World_of_Tanks_EU" : std::move(game)),
      m_records(m_root / "starts") {
    fs::create_directories(m_game);
    fs::create_directories(m_records);
}

// The shell's process id names the record: process 1234 writes ".1234" and renames it to
// "1234.start", the extension the waiting side looks for. `variant` lands in a shell comment, so
// it must not contain a line break.
fs::path GameTree::add_executable(std::string_view relative, std::string_view variant) {
    const fs::path executable = m_game / relative;
    // The record appears whole (rename), so a waiting test never reads half of one.
    write_file(executable,
               "#!/bin/sh\n# " + std::string(variant) + "\nrecords='" + m_records.string() +
                   "'\n"
                   "{ printf '%s\\n' \"$0\"; pwd -P; for a in \"$@\"; do printf '%s\\n' "
                   "\"$a\"; done; } > \"$records/.$$\"\n"
                   "mv \"$records/.$$\" \"$records/$$.start\"\n");
    return executable;
}

std::vector<RecordedStart> GameTree::wait_for_starts(std::size_t count) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::vector<fs::path> files;
    while (true) {
        files.clear();
        for (const fs::directory_entry& entry : fs::directory_iterator(m_records)) {
            if (entry.path().extension() == ".start") {
                files.push_back(entry.path());
            }
        }
        // Past the deadline it returns what is there, so callers check the size themselves. It can
        // also return more than `count`.
        if (files.size() >= count || std::chrono::steady_clock::now() > deadline) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Sorts by file name, that is by process id as text, which need not be the order of the
    // starts.
    std::sort(files.begin(), files.end());
    std::vector<RecordedStart> starts;
    for (const fs::path& file : files) {
        const std::string text = read_file(file);
        std::vector<std::string> lines;
        // Relies on the line break that the script writes after every line, the last included.
        // "a\nb\n" gives "a" from 0 and "b" from 2, then begin is 4 and the loop ends.
        for (std::size_t begin = 0; begin < text.size();) {
            const std::size_t end = text.find('\n', begin);
            lines.push_back(text.substr(begin, end - begin));
            begin = end + 1;
        }
        if (lines.size() < 2) {
            throw std::runtime_error("damaged start record " + file.string());
        }
        starts.push_back({lines[0], lines[1], {lines.begin() + 2, lines.end()}});
    }
    return starts;
}

void CountingRunner::run(const fs::path& executable, const std::vector<std::string>& arguments,
                         const std::optional<fs::path>& working_folder) {
    // Counted before the call, so a start that throws is counted too.
    ++runs;
    m_runner.run(executable, arguments, working_folder);
}

ServerFolder::ServerFolder() : m_server(shared_ftp_server(FtpMode::plain)) {
    // Needs a running test: outside one there is no current test info.
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_folder = std::string(info->test_suite_name()) + "_" + info->name();
    // Names of parameterized tests contain '/', which would turn the one folder into nested ones.
    std::replace(m_folder.begin(), m_folder.end(), '/', '_');
    // A fresh folder also when a test runs again (--gtest_repeat) on the same server.
    fs::remove_all(m_server->root() / m_folder);
    fs::create_directories(m_server->root() / m_folder);
    net::FtpSettings settings;
    settings.host = "127.0.0.1";
    settings.port = m_server->port();
    settings.user = m_server->user();
    settings.password = m_server->password();
    m_connection = std::make_unique<net::FtpConnection>(settings);
    m_connection->connect();
    m_connection->change_dir(m_folder);
}

fs::path ServerFolder::file(std::string_view name) const {
    return m_server->root() / m_folder / name;
}

}  // namespace vorlix::test
