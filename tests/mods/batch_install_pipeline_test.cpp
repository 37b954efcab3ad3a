/*
 * Installs one batch of mods with a single worker and with four, and checks that the game folder,
 * the per-profile lists and the recorded view steps agree. The runs share one data folder and one
 * catalog, but each gets a game folder and profile of its own, so both results can be compared
 * after the second run. A second scenario puts a broken archive in the middle of the list and
 * checks where the batch stops and what stays marked. Marks and view are refilled at the start of
 * a run, so a test has to copy what it needs from the first run before starting the next.
 */
#include "mods/batch_install.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "mod_server_fixture.h"
#include "net/keep_alive.h"
#include "recording_batch_view.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr std::int64_t k_megabyte = 1048576;

// The download phase of a batch with the archives fetched ahead on connections of their own,
// over plain FTP and explicit TLS.
class BatchPipelineTest : public test::ModServerTest,
                          public ::testing::WithParamInterface<test::FtpMode> {
protected:
    test::FtpMode server_mode() const override { return GetParam(); }

    // The base set-up comes first because its connection is dereferenced here. The keep-alive is
    // created but not started.
    void SetUp() override {
        ModServerTest::SetUp();
        m_keep_alive = std::make_unique<net::KeepAlive>(*m_ftp, data() / "NOOP.txt", m_session);
    }

    // Every id on the optional list; the profile and game folder are named after the workers.
    void run_batch(const std::vector<std::string>& ids, std::size_t workers,
                   std::int64_t counter_mb = 0) {
        // With 4 workers the profile is "w4": the game goes to w4 under the temporary root and the
        // lists to inf_active/w4, which is where the assertions look.
        const std::string profile = "w" + std::to_string(workers);
        ModContext mods{m_data, m_root / profile, profile, m_log};
        fs::create_directories(mods.game_directory);
        // The catalog grows with each call: a second run over the same ids appends their lines
        // again.
        TextList lines = m_catalog.lines();
        for (const std::string& id : ids) {
            lines.push_back(test::catalog_line(id));
        }
        m_catalog = std::move(lines);
        BatchInstallSetup batch{mods, *m_ftp, *m_keep_alive, m_catalog, "Install", false};
        batch.workers = workers;
        batch.transfer_connections = 3;
        // No mod on the cached list, the ids on the optional one, the counter in whole megabytes,
        // and no closing at the end.
        m_marks = {{}, ids, counter_mb, false};
        m_view = {};
        thread_install_optional_list(batch, m_marks, m_view);
    }

    // The view steps that name the mod or come between its download and the next mod's.
    std::vector<std::string> steps_of(const std::string& id) const {
        std::vector<std::string> steps;
        for (const std::string& step : m_view.steps) {
            // A plain text search, so the ids of one test must not be prefixes of each other: "Mod
            // 1" would also match "Mod 11".
            if (step.find("Mod " + id) != std::string::npos) {
                steps.push_back(step);
            }
        }
        return steps;
    }

    bool listed(const std::string& profile, const std::string& id) const {
        return fs::exists(data() / "inf_active" / profile / (id + ".txt"));
    }

    ModCatalog m_catalog;
    InstallMarks m_marks;
    test::RecordingBatchView m_view;
    test::QuietSessionView m_session;
    std::unique_ptr<net::KeepAlive> m_keep_alive;
};

TEST_P(BatchPipelineTest, InstallsTheSameTreeListsAndStepsAsOneModAfterTheOther) {
    const std::vector<std::string> ids{"11", "12", "13", "14", "15", "16"};
    for (const std::string& id : ids) {
        std::vector<test::ZipTestEntry> entries = mod_entries(id, "mod " + id);
        // 12 and 15 bring one file; 13 too, named in its MultiUse.txt.
        if (id == "12" || id == "13" || id == "15") {
            // The three mods write the same game file with different text, so the text left at the
            // end tells which of them was installed last.
            entries.push_back({"FILES\\" + id + "\\res_mods\\1.0\\shared.xml", "from " + id});
        }
        if (id == "13") {
            entries.push_back({"FILES\\13\\MultiUse.txt", "res_mods\\1.0\\shared.xml\r\n"});
        }
        test::make_zip(server_file(id + ".zip"), entries);
    }

    run_batch(ids, 1);
    // A copy, because the next run empties the view.
    const std::vector<std::string> steps_one = m_view.steps;
    run_batch(ids, 4);

    EXPECT_EQ(test::snapshot_tree(m_root / "w1"), test::snapshot_tree(m_root / "w4"));
    // 15 is the last of the three in list order. Had the installations followed the order in which
    // downloads finish, the text could be that of 12 or 13.
    EXPECT_EQ(test::read_file(m_root / "w4" / "res_mods/1.0/shared.xml"), "from 15");
    for (const std::string& id : ids) {
        EXPECT_EQ(test::read_file(data() / "inf_active/w1" / (id + ".txt")),
                  test::read_file(data() / "inf_active/w4" / (id + ".txt")))
            << id;
    }
    EXPECT_THAT(test::read_file(data() / "inf_active/w4/15.txt"), HasSubstr("shared.xml"));
    EXPECT_THAT(test::read_file(data() / "inf_active/w4/13.txt"),
                ::testing::Not(HasSubstr("shared.xml")));
    // Downloads first, in list order, then the installations; each mod's own steps as before.
    std::vector<std::string> sorted_one = steps_one;
    std::vector<std::string> sorted_four = m_view.steps;
    std::sort(sorted_one.begin(), sorted_one.end());
    std::sort(sorted_four.begin(), sorted_four.end());
    // Only the order of the steps may differ between the two runs, so both are compared sorted:
    // the same steps, each the same number of times.
    EXPECT_EQ(sorted_one, sorted_four);
    std::vector<std::string> downloads;
    for (const std::string& step : m_view.steps) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (step.rfind("log Downloading Mod:", 0) == 0) {
            downloads.push_back(step);
        }
    }
    EXPECT_THAT(downloads, ElementsAre("log Downloading Mod:Mod 11", "log Downloading Mod:Mod 12",
                                       "log Downloading Mod:Mod 13", "log Downloading Mod:Mod 14",
                                       "log Downloading Mod:Mod 15", "log Downloading Mod:Mod 16"));
    EXPECT_THAT(m_view.steps, ::testing::IsSupersetOf({"position 6"}));
    EXPECT_EQ(m_view.steps.back(), "enable");
    EXPECT_TRUE(m_marks.optional_list.empty());
}

TEST_P(BatchPipelineTest, ABrokenArchiveStopsTheBatchAndLeavesItAndTheLaterModsMarked) {
    const std::vector<std::string> ids{"21", "22", "23", "24", "25"};
    for (const std::string& id : ids) {
        put_server_archive(id, "mod " + id, k_megabyte);
    }
    // Begins with the signature of a zip entry, but no archive follows. The transfer can succeed,
    // so the failure has to come from reading the file.
    test::write_file(server_file("23.zip"), "PK\x03\x04 not a zip archive");
    const std::int64_t size_21 = server_size("21");
    const std::int64_t size_22 = server_size("22");

    run_batch(ids, 4, 10);

    EXPECT_TRUE(listed("w4", "21"));
    EXPECT_TRUE(listed("w4", "22"));
    for (const std::string id : {"23", "24", "25"}) {
        EXPECT_FALSE(listed("w4", id)) << id;
        // 24 and 25 are good archives that may already have been fetched when 23 fails. Still,
        // nothing of them may reach the game.
        EXPECT_FALSE(fs::exists(m_root / "w4" / "mods/1.0" / (id + ".wotmod"))) << id;
    }
    EXPECT_THAT(m_marks.optional_list, ElementsAre("23", "24", "25"));
    // Each archive is rounded down to whole megabytes on its own: two of 1.5 MB would take 2 off
    // the counter, not 3.
    EXPECT_EQ(m_marks.download_counter_mb, 10 - size_21 / k_megabyte - size_22 / k_megabyte);
    EXPECT_THAT(steps_of("21"), ElementsAre("log Downloading Mod:Mod 21"));
    const std::vector<std::string> lines = m_view.lines;
    const auto error = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("ERROR: Download Mod Mod 23 (23): ", 0) == 0;
    });
    ASSERT_NE(error, lines.end());
    // The announcement of 23 stands directly before its error, with no line of a mod fetched at
    // the same time in between.
    EXPECT_EQ(*(error - 1), "Downloading Mod:Mod 23");
    EXPECT_THAT(std::vector<std::string>(lines.end() - 2, lines.end()),
                ElementsAre("--------------------------------------",
                            "ERROR: Installation stopped, 3 mods not installed and still marked"));
    // The position counts installed mods, so the failed third one does not move it.
    EXPECT_THAT(m_view.steps, ::testing::Contains("position 2"));
    EXPECT_THAT(m_view.steps, ::testing::Not(::testing::Contains("position 3")));
}

INSTANTIATE_TEST_SUITE_P(Servers, BatchPipelineTest,
                         ::testing::Values(test::FtpMode::plain, test::FtpMode::explicit_tls),
                         [](const auto& info) {
                             return info.param == test::FtpMode::plain ? "Plain" : "Tls";
                         });

}  // namespace
}  // namespace vorlix
