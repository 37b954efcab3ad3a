#include "app/self_update.h"

#include "app/shell_port.h"
#include "core/app_config.h"
#include "platform/error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "server_folder.h"
#include "server_settings_builder.h"
#include "signing_key.h"
#include "temp_dir.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace vorlix {
namespace {

namespace fs = std::filesystem;

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

constexpr const char* k_release = "Vorlix 2.2.4";
constexpr const char* k_beta = "Vorlix 2.2.5b";
constexpr const char* k_old = "Vorlix 2.2.3a";
constexpr const char* k_available_prefix = "INFO: Vorlix.exe Update available! from";

struct RecordingUpdateView : UpdateView {
    void log(const std::string& line) override { lines.push_back(line); }
    DialogAnswer ask_with_buttons(const DialogQuestion& question) override {
        questions.push_back(question);
        return answer;
    }
    void close_start_screen() override { ++closed; }

    DialogAnswer answer = DialogAnswer::no;
    std::vector<std::string> lines;
    std::vector<DialogQuestion> questions;
    int closed = 0;
};

// Runs the updater for real, as a shell script, and records each start.
struct RecordingShell : ShellPort {
    void open(const std::string& link) override { ADD_FAILURE() << "opened " << link; }
    void run(const fs::path& executable) override {
        runs.push_back(executable);
        real.run(executable);
    }

    PlatformShell real{{"/bin/sh"}};
    std::vector<fs::path> runs;
};

// A shell script standing in for the updater: it leaves `marker` in its working folder. Padded
// with a comment to `size` bytes.
std::string updater_script(std::size_t size = 0, const std::string& marker = "updater_ran.txt") {
    std::string script = "#!/bin/sh\necho started > " + marker + "\nexit 0\n#";
    if (script.size() < size) {
        script.append(size - script.size(), 'x');
    }
    return script;
}

class SelfUpdateTest : public test::ServerFolderTest {
protected:
    SelfUpdateTest() { m_config.publisher_key = m_key.public_key(); }

    fs::path local_exe() const { return m_data.path("Updater.exe"); }
    fs::path local_signature() const { return m_data.path("Updater.exe.sig"); }

    // Puts the updater on the server with the publisher's signature beside it.
    void publish_updater(const std::string& bytes) {
        put_server_file("EXE/Updater.exe", bytes);
        m_key.sign(server_path("EXE/Updater.exe"), server_path("EXE/Updater.exe.sig"));
    }

    // The script runs detached: wait until it has left its marker.
    bool updater_ran() const {
        const fs::path marker = m_data.path("updater_ran.txt");
        for (int attempt = 0; attempt < 3000 && !fs::exists(marker); ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return fs::exists(marker);
    }

    bool logged_line_starting_with(const std::string& prefix) const {
        for (const std::string& line : m_view.lines) {
            if (line.starts_with(prefix)) {
                return true;
            }
        }
        return false;
    }

    test::SigningKey m_key{test::KeyType::ed25519};
    AppConfig::Update m_config;
    RecordingShell m_shell;
    RecordingUpdateView m_view;
    UpdaterSetup m_setup{m_main, m_data, m_config, m_shell, "/opt/vorlix/Vorlix.exe"};
    TextList m_settings = test::ServerSettingsBuilder().line(0, k_release).line(2, k_beta).lines();
};

TEST_F(SelfUpdateTest, OrdinaryCheckComparesWithTheCaptionOfTheBetaBox) {
    struct Case {
        const char* name;
        bool beta_box;
        const char* caption;
        bool update;
        bool marker_kept;
        const char* logged_target;  // nullptr: no "Update available" line
    };
    const Case cases[] = {
        {"beta client on the beta caption, release differs", true, k_beta, false, true, nullptr},
        {"beta client on an old caption", true, k_old, true, true, nullptr},
        {"beta off, on the released caption", false, k_release, false, false, nullptr},
        {"beta off, on the beta caption", false, k_beta, true, false, k_release},
    };
    publish_updater(updater_script());
    for (const Case& c : cases) {
        test::write_file(m_data.path("BetaUpdate.txt"), "BetaGen\r\n");
        fs::remove(m_data.path("ExePlace.txt"));
        fs::remove(m_data.path("updater_ran.txt"));
        m_view = {};
        m_shell.runs.clear();

        const bool ended = check_version(
            {.server_settings = m_settings, .caption = c.caption, .beta_box_ticked = c.beta_box},
            m_setup, m_view);
        EXPECT_EQ(ended, c.update) << c.name;
        EXPECT_EQ(m_view.closed, c.update ? 1 : 0) << c.name;
        EXPECT_EQ(m_shell.runs.size(), c.update ? 1u : 0u) << c.name;
        EXPECT_EQ(fs::exists(m_data.path("ExePlace.txt")), c.update) << c.name;
        EXPECT_EQ(fs::exists(m_data.path("BetaUpdate.txt")), c.marker_kept) << c.name;
        if (c.logged_target != nullptr) {
            EXPECT_THAT(m_view.lines, Contains(std::string(k_available_prefix) + c.caption +
                                               " to: " + c.logged_target))
                << c.name;
        } else {
            EXPECT_FALSE(logged_line_starting_with(k_available_prefix)) << c.name;
        }
        if (c.update) {
            EXPECT_TRUE(updater_ran()) << c.name;
        }
    }
}

TEST_F(SelfUpdateTest, ShortServerSettingsThrow) {
    const TextList settings = test::ServerSettingsBuilder().line(0, k_release).truncate(2).lines();
    EXPECT_THROW(
        check_version({.server_settings = settings, .caption = k_release, .beta_box_ticked = true},
                      m_setup, m_view),
        Error);
    EXPECT_FALSE(fs::exists(m_data.path("ExePlace.txt")));
}

TEST_F(SelfUpdateTest, AdminIsAskedAndOnlyYesUpdates) {
    struct Case {
        const char* name;
        bool beta_marker;
        bool beta_box;
        const char* caption;
        DialogAnswer answer;
        bool asked;
        bool update;
        const char* logged_target;
    };
    const Case cases[] = {
        {"current release, not asked", false, false, k_release, DialogAnswer::yes, false, false,
         nullptr},
        {"current beta, not asked", true, true, k_beta, DialogAnswer::yes, false, false, nullptr},
        {"answered no", false, false, k_old, DialogAnswer::no, true, false, nullptr},
        {"dialog closed", false, false, k_old, DialogAnswer::none, true, false, nullptr},
        {"yes, release", false, false, k_old, DialogAnswer::yes, true, true, nullptr},
        {"yes, beta", true, true, k_old, DialogAnswer::yes, true, true, k_beta},
        {"yes, beta box unticked since, release current", true, false, k_release, DialogAnswer::yes,
         true, false, nullptr},
    };
    publish_updater(updater_script());
    for (const Case& c : cases) {
        if (c.beta_marker) {
            test::write_file(m_data.path("BetaUpdate.txt"), "BetaGen\r\n");
        } else {
            fs::remove(m_data.path("BetaUpdate.txt"));
        }
        fs::remove(m_data.path("updater_ran.txt"));
        m_view = {};
        m_view.answer = c.answer;
        m_shell.runs.clear();

        const bool ended = check_version_as_admin(
            {.server_settings = m_settings, .caption = c.caption, .beta_box_ticked = c.beta_box},
            m_setup, m_view);
        EXPECT_EQ(ended, c.update) << c.name;
        EXPECT_EQ(m_view.questions.size(), c.asked ? 1u : 0u) << c.name;
        EXPECT_EQ(m_shell.runs.size(), c.update ? 1u : 0u) << c.name;
        EXPECT_EQ(m_view.closed, c.update ? 1 : 0) << c.name;
        const bool marker_deleted = c.answer == DialogAnswer::yes && c.asked && !c.beta_box;
        EXPECT_EQ(fs::exists(m_data.path("BetaUpdate.txt")), c.beta_marker && !marker_deleted)
            << c.name;
        if (c.logged_target != nullptr) {
            EXPECT_THAT(m_view.lines, Contains(std::string(k_available_prefix) + c.caption +
                                               " to: " + c.logged_target))
                << c.name;
        } else {
            EXPECT_FALSE(logged_line_starting_with(k_available_prefix)) << c.name;
        }
        if (c.update) {
            EXPECT_TRUE(updater_ran()) << c.name;
        }
    }
    ASSERT_FALSE(m_view.questions.empty());
    const DialogQuestion& question = m_view.questions.front();
    EXPECT_EQ(question.message, "ADMIN QUESTION: Check for Updates?");
    EXPECT_EQ(question.caption, "Vorlix");
    EXPECT_EQ(question.style, DialogStyle::information);
    ASSERT_EQ(question.buttons.size(), 2u);
    EXPECT_EQ(question.buttons[0].answer, DialogAnswer::yes);
    EXPECT_EQ(question.buttons[0].text, "yes");
    EXPECT_EQ(question.buttons[1].answer, DialogAnswer::no);
    EXPECT_EQ(question.buttons[1].text, "no");
}

TEST_F(SelfUpdateTest, UpdaterOfTheExpectedSizeIsKeptAndItsSignatureFetched) {
    const std::string updater = updater_script(3478528);
    test::write_file(local_exe(), updater);
    put_server_file("EXE/Updater.exe", "another build");
    m_key.sign(local_exe(), server_path("EXE/Updater.exe.sig"));

    start_updater(m_setup, m_view);
    EXPECT_THAT(m_view.lines, IsEmpty());
    EXPECT_EQ(test::read_file(local_exe()), updater);
    EXPECT_EQ(test::read_file(local_signature()),
              test::read_file(server_path("EXE/Updater.exe.sig")));
    EXPECT_THAT(m_shell.runs, ElementsAre(local_exe()));
    EXPECT_TRUE(updater_ran());
    EXPECT_EQ(m_view.closed, 1);
    EXPECT_EQ(test::read_file(m_data.path("ExePlace.txt")), "/opt/vorlix/Vorlix.exe\r\n");
}

TEST_F(SelfUpdateTest, UpdaterOfAnotherSizeIsReplaced) {
    test::write_file(local_exe(), updater_script(3478529));
    test::write_file(local_signature(), "stale signature");
    const std::string updater = updater_script();
    publish_updater(updater);

    start_updater(m_setup, m_view);
    EXPECT_THAT(m_view.lines, ElementsAre("INFO: Downloading new Exe Updater v1.4"));
    EXPECT_EQ(test::read_file(local_exe()), updater);
    EXPECT_THAT(m_shell.runs, ElementsAre(local_exe()));
    EXPECT_TRUE(updater_ran());
    EXPECT_EQ(m_view.closed, 1);
}

TEST_F(SelfUpdateTest, EmptyUpdaterIsNotStartedAndTheProgramStillCloses) {
    test::write_file(local_exe(), "");
    start_updater(m_setup, m_view);
    EXPECT_THAT(m_view.lines, ElementsAre("INFO: Downloading new Exe Updater v1.4",
                                          StartsWith("ERROR: DL Exe Updater v1.4 ")));
    EXPECT_THAT(m_shell.runs, IsEmpty());
    EXPECT_EQ(m_view.closed, 1);
    EXPECT_EQ(fs::file_size(local_exe()), 0u);
}

TEST_F(SelfUpdateTest, UpdaterThatFailsTheCheckIsNotStarted) {
    enum class Fault { tampered, no_signature, other_key, bad_signature, no_key };
    struct Case {
        const char* name;
        Fault fault;
        const char* error_prefix;
        bool deleted;
    };
    const Case cases[] = {
        {"changed after signing", Fault::tampered, "ERROR: Updater.exe failed its signature check",
         true},
        {"no signature on the server", Fault::no_signature,
         "ERROR: Updater.exe failed its signature check", true},
        {"signed by another key", Fault::other_key, "ERROR: Updater.exe failed its signature check",
         true},
        {"signature of another file", Fault::bad_signature,
         "ERROR: Updater.exe failed its signature check", true},
        {"no publisher key configured", Fault::no_key,
         "ERROR: Updater.exe not started: no publisher key is configured", false},
    };
    const std::string updater = updater_script();
    for (const Case& c : cases) {
        fs::remove(local_exe());
        fs::remove(local_signature());
        m_view = {};
        m_shell.runs.clear();
        publish_updater(updater);
        m_config.publisher_key = m_key.public_key();
        switch (c.fault) {
            case Fault::tampered:
                put_server_file("EXE/Updater.exe", updater + "echo changed\n");
                break;
            case Fault::no_signature:
                fs::remove(server_path("EXE/Updater.exe.sig"));
                break;
            case Fault::other_key: {
                const test::SigningKey other(test::KeyType::ed25519);
                other.sign(server_path("EXE/Updater.exe"), server_path("EXE/Updater.exe.sig"));
                break;
            }
            case Fault::bad_signature:
                put_server_file("other.txt", "other");
                m_key.sign(server_path("other.txt"), server_path("EXE/Updater.exe.sig"));
                break;
            case Fault::no_key:
                m_config.publisher_key.clear();
                break;
        }

        start_updater(m_setup, m_view);
        EXPECT_TRUE(logged_line_starting_with(c.error_prefix)) << c.name;
        EXPECT_THAT(m_shell.runs, IsEmpty()) << c.name;
        EXPECT_EQ(fs::exists(local_exe()), !c.deleted) << c.name;
        EXPECT_EQ(m_view.closed, 1) << c.name;
    }
}

TEST_F(SelfUpdateTest, UpdaterMissingEverywhereLeavesTheStartScreen) {
    start_updater(m_setup, m_view);
    EXPECT_THAT(m_view.lines, ElementsAre("INFO: Downloading new Exe Updater v1.4",
                                          StartsWith("ERROR: DL Exe Updater v1.4 "),
                                          "INFO: Updater.exe begin recovery",
                                          "ERROR: Updater.exe cant open / doesnt exists"));
    EXPECT_THAT(m_shell.runs, IsEmpty());
    EXPECT_EQ(m_view.closed, 0);
    EXPECT_TRUE(fs::exists(m_data.path("ExePlace.txt")));
}

}  // namespace
}  // namespace vorlix
