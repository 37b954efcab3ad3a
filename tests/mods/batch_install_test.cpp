/*
 * Plays a whole press of the install button against a test FTP server: the cached mods are
 * installed first, then the optional list is downloaded and installed on a worker thread. Both
 * phases work on the same marks and view, and the tests read the outcome from these, from the
 * installed files and from the number of transfers. An installed mod leaves its mark list, while a
 * failed one and those after it stay, so a second press continues from there. The keep-alive runs
 * from the set-up on, must be off between the two phases and has to be on again at the end.
 */
#include "mods/batch_install.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "mod_server_fixture.h"
#include "mods/apply_options.h"
#include "net/keep_alive.h"
#include "net/session_view.h"
#include "platform/error.h"
#include "recording_batch_view.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

constexpr std::int64_t k_megabyte = 1048576;

class BatchInstallTest : public test::ModServerTest {
protected:
    void SetUp() override {
        ModServerTest::SetUp();
        m_keep_alive = std::make_unique<net::KeepAlive>(*m_ftp, data() / "NOOP.txt", m_session);
        // Started here so that the tests can tell a batch that turns it off and on again from one
        // that leaves it alone.
        m_keep_alive->start();
    }

    BatchInstallSetup setup(bool admin) {
        // The worker and connection counts are not given, so these tests run with the defaults of
        // the setup type.
        return {context("Main", admin), *m_ftp, *m_keep_alive, m_catalog, "Install", true};
    }

    // As the GUI runs it: the button's phase here, the optional list on a worker thread.
    void run_batch(bool admin = false) {
        const BatchInstallSetup batch = setup(admin);
        // False means that there is no second phase: the worker thread must not be started then.
        if (!press_install_button(batch, m_marks, m_view)) {
            return;
        }
        // The button's phase has to leave the keep-alive off before another thread takes over the
        // connection.
        EXPECT_FALSE(m_keep_alive->enabled());
        std::thread worker([&] { thread_install_optional_list(batch, m_marks, m_view); });
        // Joined before returning, since the thread holds references to locals of this function
        // and the tests read marks and view right afterwards.
        worker.join();
    }

    void add_to_catalog(const std::vector<std::string>& ids) {
        TextList lines = m_catalog.lines();
        for (const std::string& id : ids) {
            lines.push_back(test::catalog_line(id));
        }
        m_catalog = std::move(lines);
    }

    ModCatalog m_catalog;
    InstallMarks m_marks;
    test::RecordingBatchView m_view;
    test::QuietSessionView m_session;
    std::unique_ptr<net::KeepAlive> m_keep_alive;
};

TEST_F(BatchInstallTest, CachedModsGoFirstThenTheUncachedOneIsDownloaded) {
    add_to_catalog({"101", "102", "103"});
    put_cached_archive("101", "a101");
    put_cached_archive("102", "a102");
    // Not on the server: a download of a cached mod would fail.
    put_server_archive("103", "a103", 2 * k_megabyte + k_megabyte / 2);
    // The archive is a little over 2.5 MB and the counter takes whole megabytes, so 5 - 2 leaves
    // 3.
    const std::int64_t size = server_size("103");
    m_marks = {{"101", "102"}, {"103"}, 5, false};

    run_batch();

    const std::string counter = "counter DLC: " + std::to_string(5 - size / k_megabyte) + " MB";
    // Pins the computed text to a literal, so a change in the size of the test archive shows up
    // here and not as a puzzling step list below.
    EXPECT_EQ(counter, "counter DLC: 3 MB");
    // The complete sequence in its exact order: the window is disabled before the first mod and
    // enabled again after the final caption, with the sound last.
    EXPECT_THAT(m_view.steps,
                ElementsAre("begin 3", "disable", "hide-profile", "position 1", "position 2",
                            "download-max " + std::to_string(size), "log Downloading Mod:Mod 103",
                            counter, "position 3", "log --------------------------------------",
                            "log INFO: All instalations completed!", "caption Install (0)", "front",
                            "hide-options", "enable", "sound installmods.wav"));
    // One transfer for three mods: the two cached ones never touched the server.
    EXPECT_EQ(m_transfers.transfers, 1);
    for (const std::string id : {"101", "102", "103"}) {
        EXPECT_TRUE(installed(id)) << id;
        EXPECT_EQ(installed_content(id), "a" + id);
    }
    EXPECT_THAT(m_marks.install_list, IsEmpty());
    EXPECT_THAT(m_marks.optional_list, IsEmpty());
    EXPECT_EQ(m_marks.download_counter_mb, 3);
    EXPECT_TRUE(m_keep_alive->enabled());
}

TEST_F(BatchInstallTest, NothingMarkedOnlyLogsAndFreesTheList) {
    run_batch();

    ASSERT_EQ(m_view.steps.size(), 2u);
    // The line ends in the current date and time, so only its shape can be checked.
    EXPECT_TRUE(std::regex_match(
        m_view.steps[0],
        std::regex(R"(log INFO: install procedure over b3\.\.\. but 0 mods in install lists )"
                   R"(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d)")))
        << m_view.steps[0];
    // With nothing marked there is no "begin" and no "disable" step, so freeing the list is all
    // the view needs.
    EXPECT_EQ(m_view.steps[1], "enable-list");
    EXPECT_TRUE(m_keep_alive->enabled());
    EXPECT_EQ(m_transfers.transfers, 0);
}

TEST_F(BatchInstallTest, XvmModsGetTheirPagesAndNotTheOptionCatalogInBothPhases) {
    add_to_catalog({"201", "202", "203", "204"});
    put_cached_archive("201", "a");
    put_cached_archive("202", "a");
    put_server_archive("203", "a");
    put_server_archive("204", "a");
    // Each phase gets one mod of either kind, and the value written to the game tells which of the
    // two sources was applied.
    give_options("201", test::OptionKind::xvm);
    give_options("202", test::OptionKind::plain);
    give_options("203", test::OptionKind::xvm);
    give_options("204", test::OptionKind::plain);
    m_marks = {{"201", "202"}, {"203", "204"}, 0, false};

    run_batch(true);

    EXPECT_EQ(option_value("201"), "value=xvm");
    EXPECT_EQ(option_value("202"), "value=plain");
    EXPECT_EQ(option_value("203"), "value=xvm");
    EXPECT_EQ(option_value("204"), "value=plain");
    // The admin lines belong to the install button's phase only.
    EXPECT_THAT(
        m_view.lines,
        ElementsAre("Admin: Write XVM OPTIONS to GAME START",
                    "Admin: Write XVM OPTIONS to GAME END", "Admin: Write OPTIONS to GAME START",
                    "Admin: Write OPTIONS to GAME END",
                    "Admin: Install List finished... Begin now with optional List",
                    "Downloading Mod:Mod 203", "Downloading Mod:Mod 204",
                    "--------------------------------------", "INFO: All instalations completed!"));
}

TEST_F(BatchInstallTest, AnOptionsErrorIsLoggedAndTheBatchGoesOn) {
    add_to_catalog({"301", "302", "303"});
    put_cached_archive("301", "a");
    put_cached_archive("302", "a");
    put_server_archive("303", "a");
    give_options("301", test::OptionKind::plain, "not a number");
    give_options("302", test::OptionKind::plain);
    give_options("303", test::OptionKind::plain, "not a number");
    m_marks = {{"301", "302"}, {"303"}, 0, true};

    run_batch();

    // Applies the options once more outside the batch to get the expected text, so the wording is
    // not repeated here. If nothing is thrown, "no error" makes the comparison fail.
    const auto error_text = [this](const std::string& id) {
        try {
            apply_mod_options(context(), id);
        } catch (const Error& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_THAT(
        m_view.lines,
        ElementsAre(error_text("301"), "Downloading Mod:Mod 303", error_text("303"),
                    "--------------------------------------", "INFO: All instalations completed!"));
    // An options error comes after the files are in place, so the mod counts as installed and the
    // mods after it still get their turn.
    EXPECT_TRUE(installed("301"));
    EXPECT_TRUE(installed("303"));
    EXPECT_EQ(option_value("302"), "value=plain");
    // Closed with Yes: the editor closes itself once everything is installed.
    EXPECT_THAT(m_view.steps, Contains("close"));
    // The request to close is used up by the batch and does not carry over to the next one.
    EXPECT_FALSE(m_marks.close_when_done);
}

TEST_F(BatchInstallTest, AFailedDownloadEndsTheBatchAndLeavesTheRestMarked) {
    add_to_catalog({"401", "402", "403", "404"});
    put_cached_archive("401", "a");
    // Slightly over one megabyte, which counts as 1: the counter goes from 3 to 2, and the failed
    // 403 takes nothing off.
    put_server_archive("402", "a", k_megabyte + 1000);
    // 403 is missing on the server.
    put_server_archive("404", "a");
    m_marks = {{"401"}, {"402", "403", "404"}, 3, true};

    run_batch();

    EXPECT_TRUE(installed("401"));
    EXPECT_TRUE(installed("402"));
    EXPECT_FALSE(installed("403"));
    EXPECT_FALSE(installed("404"));
    EXPECT_THAT(m_marks.install_list, IsEmpty());
    // 404 is on the server and could have been installed, but the batch ends at the first failure,
    // and the failed mod stays at the head of the list.
    EXPECT_THAT(m_marks.optional_list, ElementsAre("403", "404"));
    EXPECT_EQ(m_marks.download_counter_mb, 2);
    ASSERT_GE(m_view.lines.size(), 3u);
    EXPECT_THAT(m_view.lines, Contains(StartsWith("ERROR: Download Mod Mod 403 (403): ")));
    EXPECT_THAT(m_view.lines, Not(Contains("INFO: All instalations completed!")));
    EXPECT_EQ(m_view.lines.back(),
              "ERROR: Installation stopped, 2 mods not installed and still marked");
    // The window is usable again, the editor stays open to show what is left, no fanfare.
    EXPECT_TRUE(m_keep_alive->enabled());
    EXPECT_THAT(m_view.steps, Contains("caption Install (2)"));
    EXPECT_THAT(m_view.steps, Contains("enable"));
    EXPECT_THAT(m_view.steps, Not(Contains("close")));
    EXPECT_THAT(m_view.steps, Not(Contains(StartsWith("sound "))));
    EXPECT_FALSE(m_marks.close_when_done);

    // Pressing install again, once the archive is there, carries on where the batch stopped.
    put_server_archive("403", "a");
    // Only the view is emptied. The marks are left as the failed batch left them, because they are
    // what the second press works on.
    m_view = {};
    run_batch();

    EXPECT_TRUE(installed("403"));
    EXPECT_TRUE(installed("404"));
    EXPECT_THAT(m_marks.optional_list, IsEmpty());
    EXPECT_THAT(m_view.steps, Contains("begin 2"));
    EXPECT_EQ(m_view.lines.back(), "INFO: All instalations completed!");
}

TEST_F(BatchInstallTest, AFailedCachedInstallEndsTheBatchBeforeAnyDownload) {
    add_to_catalog({"501", "502", "503"});
    put_cached_archive("501", "a");
    put_cached_archive("502", "a");
    put_server_archive("503", "a");
    // A folder where the mod's file must go makes the copy fail.
    fs::create_directories(game() / "mods/1.0/501.wotmod");
    // 502 stands before 501, so its success shows that the list order counts and not the order of
    // the ids.
    m_marks = {{"502", "501"}, {"503"}, 0, false};

    run_batch();

    EXPECT_TRUE(installed("502"));
    EXPECT_FALSE(installed("501"));
    EXPECT_THAT(m_marks.install_list, ElementsAre("501"));
    EXPECT_THAT(m_marks.optional_list, ElementsAre("503"));
    // 503 is ready on the server, so the missing transfer comes from the stop and not from a
    // failed download.
    EXPECT_EQ(m_transfers.transfers, 0);
    ASSERT_EQ(m_view.lines.size(), 3u);
    EXPECT_THAT(m_view.lines[0], StartsWith("ERROR: Install Mod Mod 501 (501): "));
    // Counts what is left on both lists: 501 among the cached mods and 503 among the optional
    // ones.
    EXPECT_EQ(m_view.lines[2],
              "ERROR: Installation stopped, 2 mods not installed and still marked");
    EXPECT_TRUE(m_keep_alive->enabled());
    EXPECT_EQ(m_view.steps.back(), "enable");
}

}  // namespace
}  // namespace vorlix
