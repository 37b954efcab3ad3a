// The start-up against servers that misbehave as real ones do: each fault must end in a clear
// log line and a start that ends cleanly, with the installed mods, their lists, the local
// catalog copy and the game as they were. The start-up sets its connections' time-outs itself
// (10 s for a reply or for a byte of a transfer), so a stalled or trickling server costs that.
#include "app/startup_sequence.h"

#include "app/mod_startup_hooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "core/local_settings.h"
#include "core/text_list.h"
#include "ftp_server.h"
#include "recording_startup_view.h"
#include "temp_dir.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using test::FtpFaults;
using test::FtpMode;
using test::FtpServer;

constexpr std::string_view k_server_folder = "QenMod4/VorlixNEW";

// Every file below `root` with its bytes, and every folder: what must not change.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const std::string& entry : test::tree_entries(root)) {
        const fs::path path = root / entry;
        files[entry] = fs::is_regular_file(path) ? test::read_file(path) : "<folder>";
    }
    return files;
}

struct FaultCase {
    const char* name;
    FtpMode mode = FtpMode::plain;
    FtpFaults faults{};
    // Changes to the test's own side: the client's TLS, the server's content, the host.
    std::function<void(AppConfig&, const FtpServer&, const fs::path& data)> configure{};
    // A line of the log that names the fault.
    std::string log_line;
    StartupResult result = StartupResult::completed;
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

class ServerFaultTest : public ::testing::TestWithParam<FaultCase> {
protected:
    static void SetUpTestSuite() {
        // One good start leaves the state every fault must keep: the profile P1 with the mod
        // 512 installed, local_list.txt and the master files of that start.
        s_template = std::make_unique<test::TempDir>();
        FtpServer server(FtpMode::plain);
        fs::copy(VORLIX_DEMO_SERVER_DIR, server.root(), fs::copy_options::recursive);
        const fs::path data = s_template->path() / "data";
        const fs::path game = s_template->path() / "game";
        test::write_file(game / "win32/WorldOfTanks.exe", "game");
        test::write_file(game / "mods/1.24.0.1/demo_crosshair.wotmod", "installed");
        test::write_file(data / "inf_active/P1/512.txt",
                         "\\mods\\1.24.0.1\\demo_crosshair.wotmod\r\n");
        ASSERT_EQ(start(config_for(server), data, game).result, StartupResult::completed);
        TextList settings = load_text_list(data / "settings_local.txt");
        settings.at(local_settings_line::k_profile) = "P1";
        save_text_list(data / "settings_local.txt", settings);
        save_text_list(data / "user_profiles.txt", TextList{"P1"});
        const Run again = start(config_for(server), data, game);
        ASSERT_EQ(again.result, StartupResult::completed);
        ASSERT_EQ(again.profile, "P1");
    }
    static void TearDownTestSuite() { s_template.reset(); }

    static AppConfig config_for(const FtpServer& server) {
        AppConfig config;
        config.server.host = "127.0.0.1";
        config.server.port = server.port();
        config.server.user = server.user();
        config.server.password = server.password();
        config.server.ca_file = server.ca_file();
        return config;
    }

    struct Run {
        StartupResult result;
        TextList lines;
        std::string profile;
    };

    static Run start(const AppConfig& config, const fs::path& data, const fs::path& game) {
        AppState state(config, data);
        test::NoShell shell;
        test::RecordingStartupView view;
        const StartupEnvironment environment{
            shell, data.parent_path() / "vorlix", {game}, "", [](std::string_view) {
                return false;
            }};
        // The mod work of a real start: the reconciliation, without the background threads.
        ModStartupHooks hooks;
        const StartupResult result = run_startup_sequence(state, view, environment, hooks);
        return {result, view.lines, state.current_profile.value_or("")};
    }

    static inline std::unique_ptr<test::TempDir> s_template;
};

TEST_P(ServerFaultTest, EndsWithALogLineAndKeepsTheInstalledState) {
    const FaultCase& c = GetParam();
    test::TempDir dir;
    fs::copy(s_template->path(), dir.path(), fs::copy_options::recursive);
    const fs::path data = dir / "data";
    const fs::path game = dir / "game";
    const auto game_before = snapshot(game);
    const auto lists_before = snapshot(data / "inf_active");
    const std::string local_list_before = test::read_file(data / "local_list.txt");
    const auto data_before = snapshot(data);

    FtpServer server(c.mode, c.faults);
    fs::copy(VORLIX_DEMO_SERVER_DIR, server.root(), fs::copy_options::recursive);
    AppConfig config = config_for(server);
    if (c.configure) {
        c.configure(config, server, data);
    }
    const Run run = start(config, data, game);

    EXPECT_EQ(run.result, c.result) << ::testing::PrintToString(run.lines);
    EXPECT_TRUE(std::any_of(
        run.lines.begin(), run.lines.end(),
        [&](const std::string& line) { return line.find(c.log_line) != std::string::npos; }))
        << c.log_line << " not in " << ::testing::PrintToString(run.lines);
    EXPECT_EQ(snapshot(game), game_before);
    EXPECT_EQ(snapshot(data / "inf_active"), lists_before);
    EXPECT_EQ(test::read_file(data / "local_list.txt"), local_list_before);
    // A master file is the old one or the server's whole, never a part of it.
    for (const auto& [name, bytes] : data_before) {
        const fs::path server_file = server.root() / k_server_folder / name;
        const fs::path local = data / name;
        if (bytes == "<folder>" || !fs::exists(server_file)) {
            continue;
        }
        const std::string now = fs::exists(local) ? test::read_file(local) : "<gone>";
        EXPECT_TRUE(now == bytes || now == test::read_file(server_file)) << name;
    }
}

void replace_catalog(const FtpServer& server, const std::string& bytes) {
    test::write_file(server.root() / k_server_folder / "server_list.txt", bytes);
}

// A master file large enough that a transfer cut after 100 bytes is cut for certain.
void enlarge_languages(const FtpServer& server) {
    const fs::path file = server.root() / k_server_folder / "languages.txt";
    test::write_file(file, test::read_file(file) + std::string(200000, '\n'));
}

constexpr std::string_view k_master_files_failed = "ERROR: Downloading Master Files: ";
constexpr std::string_view k_catalog_refused =
    "ERROR: Mod catalog not applied, the installed mods stay as they are: server_list.txt holds "
    "no valid mod record";

const FaultCase k_fault_cases[] = {
    // Size answers are only a hint: the master files are fetched whole all the same.
    {.name = "SizeAnswered550",
     .faults = {.size_reply = 550},
     .log_line = "INFO: Search for Updates: "},
    {.name = "SizeAnswered500",
     .faults = {.size_reply = 500},
     .log_line = "INFO: Search for Updates: "},
    {.name = "DataDroppedAfter100Bytes",
     .faults = {.drop_after = 100},
     .configure = [](AppConfig&, const FtpServer& server,
                     const fs::path&) { enlarge_languages(server); },
     .log_line = std::string(k_master_files_failed),
     .result = StartupResult::ended_early},
    {.name = "Reply421AndClose",
     .faults = {.close_421_on = "RETR"},
     .log_line = std::string(k_master_files_failed),
     .result = StartupResult::ended_early},
    {.name = "EpsvRefused",
     .faults = {.refuse_epsv = true},
     .log_line = "INFO: Search for Updates: "},
    {.name = "StalledServer",
     .faults = {.stall_on = "RETR"},
     .log_line = std::string(k_master_files_failed) + "server response timeout",
     .result = StartupResult::ended_early},
    {.name = "TricklingServer",
     .faults = {.trickle_interval_ms = 1500},
     .log_line = std::string(k_master_files_failed) + "Operation too slow",
     .result = StartupResult::ended_early},
    {.name = "TlsRequiredClientPlain",
     .mode = FtpMode::explicit_tls,
     .log_line = "ERROR: Connecting: Access denied: 530",
     .result = StartupResult::ended_early},
    {.name = "TlsWantedServerPlain",
     .configure = [](AppConfig&, const FtpServer&,
                     const fs::path& data) { test::write_file(data / "NEW_CONNECTION.txt", ""); },
     .log_line = "ERROR: Connecting: Requested SSL level failed",
     .result = StartupResult::ended_early},
    {.name = "MainHostDown",
     .configure =
         [](AppConfig& config, const FtpServer& server, const fs::path&) {
             config.server.backup_server = "127.0.0.1";
             config.server.backup_port = server.port();
             config.server.backup_user = server.user();
             config.server.backup_password = server.password();
             config.server.port = 1;
         },
     .log_line = "INFO: CONNECTED TO BACKUP SERVER ! "},
    {.name = "EmptyCatalog",
     .configure = [](AppConfig&, const FtpServer& server,
                     const fs::path&) { replace_catalog(server, ""); },
     .log_line = std::string(k_catalog_refused)},
    {.name = "GarbageCatalog",
     .configure =
         [](AppConfig&, const FtpServer& server, const fs::path&) {
             replace_catalog(server,
                             "<html><body>502 Bad Gateway</body></html>\r\n\x01\x02,\xFF\r\n");
         },
     .log_line = std::string(k_catalog_refused)},
    {.name = "GarbageServerSettings",
     .configure =
         [](AppConfig&, const FtpServer& server, const fs::path&) {
             test::write_file(server.root() / k_server_folder / "settings_server.txt",
                              "<html><body>502 Bad Gateway</body></html>\r\n");
         },
     .log_line = "ERROR: settings_server.txt has 1 lines, fewer than its 95 fixed lines",
     .result = StartupResult::ended_early},
};

INSTANTIATE_TEST_SUITE_P(Faults, ServerFaultTest, ::testing::ValuesIn(k_fault_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorlix
