/*
 * Feeds built settings lists to apply_server_settings and checks the outcome together with what
 * changed on disk. SetUp connects to a shared FTP server, enters a server folder named after the
 * test and creates empty game and data folders under a temporary root. Tests then seed files on
 * either side, call one of the two apply helpers and compare values or whole folder trees. The
 * helper that takes a directory returns the full outcome; the other uses the game folder and
 * expects the settings to have been applied.
 */
#include "app/apply_server_settings.h"

#include "ftp_server.h"
#include "platform/error.h"
#include "server_settings_builder.h"
#include "temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vorlix {
namespace {

namespace fs = std::filesystem;

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ApplyServerSettingsTest : public ::testing::Test {
protected:
    // The server folder has to exist before change_dir enters it, and change_dir needs the
    // connection. From then on relative names on the connection resolve inside this test's folder.
    void SetUp() override {
        m_server = test::shared_ftp_server(test::FtpMode::plain);
        // Each test works in a server folder of its own, so tests can run in parallel.
        m_folder = std::string("apply_server_settings_") +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(m_server->root() / m_folder);
        // The default ticket count for every test; those about a missing or empty count remove or
        // overwrite it first.
        test::write_file(server_file("BugReport/TicketCount.txt"), "41\r\n");
        net::FtpSettings settings;
        settings.host = "127.0.0.1";
        settings.port = m_server->port();
        settings.user = m_server->user();
        settings.password = m_server->password();
        m_ftp = std::make_unique<net::FtpConnection>(settings);
        m_ftp->connect();
        m_ftp->change_dir(m_folder);
        fs::create_directories(game());
        fs::create_directories(data());
    }

    fs::path server_file(const std::string& name) const {
        return m_server->root() / m_folder / name;
    }
    // The game and local data folders sit beside a folder that no entry may reach.
    fs::path game() const { return m_root / "game"; }
    fs::path data() const { return m_root / "data"; }
    // SetUp does not create this folder, so a test that leaves it out can take its appearance as
    // proof that an entry escaped.
    fs::path outside() const { return m_root / "outside"; }

    ServerSettingsOutcome apply(const test::ServerSettingsBuilder& builder,
                                const std::string& game_directory) {
        // Both inputs are named locals so that they stay alive for the whole call.
        const TextList settings = builder.lines();
        const LocalData local_data(data());
        return apply_server_settings({settings, game_directory, local_data}, *m_ftp);
    }
    AppliedServerSettings apply(const test::ServerSettingsBuilder& builder) {
        ServerSettingsOutcome outcome = apply(builder, game().string());
        // A fatal ASSERT cannot be used in a function that returns a value. After a failed
        // expectation value_or hands back empty settings, so the calling test goes on without
        // reading an empty optional.
        EXPECT_TRUE(outcome.applied.has_value());
        return outcome.applied.value_or(AppliedServerSettings{});
    }

    std::shared_ptr<test::FtpServer> m_server;
    std::string m_folder;
    std::unique_ptr<net::FtpConnection> m_ftp;
    test::TempDir m_root;
};

TEST_F(ApplyServerSettingsTest, FixedLinesTicketCountAndSectionsReachTheOutcome) {
    test::ServerSettingsBuilder builder;
    builder.line(90, "1.1.2").section("MOD-CHANGES", {"A", "B", "C"});
    const ServerSettingsOutcome outcome = apply(builder, game().string());
    EXPECT_EQ(outcome.versions.game_version, "1.1.1.1");
    EXPECT_EQ(outcome.versions.released_caption, "Vorlix 2.2.3a");
    EXPECT_EQ(outcome.versions.beta_caption, "Vorlix 2.2.4b");
    EXPECT_EQ(outcome.versions.second_game_version, "1.1.2");
    ASSERT_TRUE(outcome.applied);
    const ServerAdminFields& fields = outcome.applied->admin_fields;
    EXPECT_EQ(fields.bug_report_count, "41");
    EXPECT_EQ(fields.discord_link, "https://discord.example/vorlix");
    EXPECT_EQ(fields.homepage_link, "https://vorlix.example");
    EXPECT_EQ(fields.mod_id_count, "612");
    EXPECT_EQ(fields.newest_donation, "Newest: Anna 5 EUR");
    EXPECT_EQ(fields.biggest_donation, "Biggest: Ben 50 EUR");
    EXPECT_EQ(fields.credit_card_link, "https://card.example/vorlix");
    EXPECT_EQ(fields.paypal_link, "https://paypal.example/vorlix");
    EXPECT_EQ(fields.bitcoin_link, "https://bitcoin.example/vorlix");
    EXPECT_EQ(fields.win32_digest, "00000000000000000000000000000000");
    EXPECT_EQ(fields.win64_digest, "11111111111111111111111111111111");
    EXPECT_EQ(fields.cached_server_address, "127.0.0.1");
    // The local copy keeps the server's bytes with the line end, while the admin field above holds
    // just "41".
    EXPECT_EQ(test::read_file(data() / "TicketCount.txt"), "41\r\n");
    // The section arrives in reverse: A, B, C in the list becomes C, B, A in the outcome.
    EXPECT_THAT(outcome.applied->sections.mod_changes, ElementsAre("C", "B", "A"));
    EXPECT_THAT(outcome.applied->questionable_files, IsEmpty());
    EXPECT_THAT(outcome.applied->skipped_entries, IsEmpty());
}

TEST_F(ApplyServerSettingsTest, NoneGameDirectoryStopsAfterTheVersionLines) {
    fs::remove(server_file("BugReport/TicketCount.txt"));
    // With "none" as the directory the version lines are still read, but the applied part stays
    // unset.
    const ServerSettingsOutcome outcome = apply(test::ServerSettingsBuilder(), "none");
    EXPECT_EQ(outcome.versions.game_version, "1.1.1.1");
    EXPECT_FALSE(outcome.applied);
    EXPECT_FALSE(fs::exists(data() / "TicketCount.txt"));
}

TEST_F(ApplyServerSettingsTest, FailuresEndTheStep) {
    // A missing or empty ticket count file on the server is only an empty admin field.
    fs::remove(server_file("BugReport/TicketCount.txt"));
    EXPECT_EQ(apply(test::ServerSettingsBuilder()).admin_fields.bug_report_count, "");
    test::write_file(server_file("BugReport/TicketCount.txt"), "");
    // This call runs over the version folders that the previous one created, so applying the
    // settings twice must not fail either.
    EXPECT_EQ(apply(test::ServerSettingsBuilder()).admin_fields.bug_report_count, "");
    // A listed XVM file that the server lacks is left alone, its local copy too.
    test::write_file(data() / "9_XVM_1.txt", "old");
    test::ServerSettingsBuilder builder;
    builder.section("AVAILABLE-XVMFILES", {"9_XVM_1.txt"});
    EXPECT_NO_THROW(apply(builder));
    EXPECT_EQ(test::read_file(data() / "9_XVM_1.txt"), "old");
    // A short file.
    EXPECT_THROW(apply(test::ServerSettingsBuilder().truncate(94)), Error);
}

TEST_F(ApplyServerSettingsTest, VersionFoldersAreCreatedWithoutCaseTwins) {
    // The existing folders differ in case from the usual mods and res_mods. On a case-sensitive
    // file system a plain create would put a second pair beside them; the version folders must go
    // into these instead.
    fs::create_directories(game() / "MODS");
    fs::create_directories(game() / "Res_Mods" / "1.1.1.1");
    test::ServerSettingsBuilder builder;
    builder.line(90, "1.1.2");
    apply(builder);
    EXPECT_EQ(test::tree_entries(game()),
              (std::vector<std::string>{"MODS", "MODS/1.1.1.1", "MODS/1.1.2", "Res_Mods",
                                        "Res_Mods/1.1.1.1", "Res_Mods/1.1.2"}));
}

TEST_F(ApplyServerSettingsTest, VersionLinesThatAreNoFolderNameAreRefused) {
    struct Case {
        std::size_t line;
        const char* text;
    };
    const Case cases[] = {{1, ".."},
                          {1, "..\\..\\outside"},
                          {1, "../outside"},
                          {1, "a/b"},
                          {1, ""},
                          {1, "."},
                          {1, "C:x"},
                          {90, ".."},
                          {90, "..\\outside"}};
    for (const Case& c : cases) {
        test::ServerSettingsBuilder builder;
        builder.line(c.line, c.text);
        EXPECT_THROW(apply(builder), Error) << c.line << " " << c.text;
        EXPECT_THAT(test::tree_entries(game()), IsEmpty()) << c.text;
        EXPECT_FALSE(fs::exists(outside())) << c.text;
    }
}

TEST_F(ApplyServerSettingsTest, DeleteSectionsRemoveWhatExistsInsideTheGameDirectory) {
    test::write_file(game() / "res_mods/0.9.1/scripts/a.py", "a");
    test::write_file(game() / "mods/1.0/old.wotmod", "w");
    test::write_file(game() / "mods/1.0/keep.wotmod", "k");
    test::write_file(game() / "res_mods/folder_not_file/x", "x");
    test::ServerSettingsBuilder builder;
    // The first section removes folders and the second removes files. RES_MODS\0.9.1 matches
    // res_mods/0.9.1 in spite of its case and goes with its contents; keep.wotmod survives because
    // it is a file in the folder section, and folder_not_file because it is a folder in the file
    // section.
    builder
        .section("DELETE-OLDWOT-Version",
                 {"RES_MODS\\0.9.1", "res_mods\\0.8.0", "mods\\1.0\\keep.wotmod"})
        .section("DELETE-MODFILES", {"mods\\1.0\\OLD.wotmod", "mods\\1.0\\missing.wotmod",
                                     "res_mods\\folder_not_file"});
    const AppliedServerSettings applied = apply(builder);
    // Entries that do not exist, or are of the other kind, are passed over without being reported
    // as skipped.
    EXPECT_THAT(applied.skipped_entries, IsEmpty());
    EXPECT_EQ(test::tree_entries(game()),
              (std::vector<std::string>{"mods", "mods/1.0", "mods/1.0/keep.wotmod", "mods/1.1.1.1",
                                        "res_mods", "res_mods/1.1.1.1", "res_mods/folder_not_file",
                                        "res_mods/folder_not_file/x"}));
}

TEST_F(ApplyServerSettingsTest, PathEntriesNeverLeaveTheirFolder) {
    test::write_file(outside() / "keep.txt", "keep");
    // The target of two entries below: from the game folder, both "a\..\..\b" and "..\b\keep.txt"
    // lead to this folder beside it.
    test::write_file(m_root / "b" / "keep.txt", "keep");
    // Joined to the game folder as plain text, the entry "\x" would hit this folder, so its
    // survival is checked as well.
    test::write_file(game() / "x" / "keep.txt", "keep");
    test::write_file(game() / "keep.txt", "keep");
    // Parent steps with either slash, absolute paths, a drive, a network share and ".", which
    // would name the game folder itself.
    const std::vector<std::string> hostile = {
        "..\\..\\x",    "..\\outside", "../outside/keep.txt", "/etc",           "C:\\x", "\\x",
        "a\\..\\..\\b", ".",           "\\\\server\\share",   "..\\b\\keep.txt"};
    test::ServerSettingsBuilder builder;
    for (const char* section :
         {"DELETE-OLDWOT-Version", "DELETE-MODFILES", "DETECT-BADFILES", "AVAILABLE-XVMFILES"}) {
        builder.section(section, hostile);
    }
    // Taken after the files are seeded and before the call, so the comparison at the end covers
    // every one of them.
    const auto before = test::tree_entries(m_root.path());
    const AppliedServerSettings applied = apply(builder);

    EXPECT_THAT(applied.questionable_files, IsEmpty());
    // Each entry is reported once per section: 4 sections with 10 entries make 40.
    EXPECT_EQ(applied.skipped_entries.size(), 4 * hostile.size());
    // A skipped entry pairs the section's start marker with the text exactly as the server wrote
    // it.
    EXPECT_THAT(applied.skipped_entries,
                Contains(::testing::FieldsAre("//START-DELETE-OLDWOT-Version", "..\\outside")));
    EXPECT_THAT(applied.skipped_entries,
                Contains(::testing::FieldsAre("//START-AVAILABLE-XVMFILES", "/etc")));
    // Only the version folders are new; everything else, inside and beside, survives.
    std::vector<std::string> after = test::tree_entries(m_root.path());
    // None of the seeded paths contains "mods", so this filter removes just the new version
    // folders and cannot hide a lost file.
    std::erase_if(after, [](const std::string& entry) {
        return entry.find("mods") != std::string::npos || entry == "data/TicketCount.txt";
    });
    EXPECT_EQ(after, before);
}

TEST_F(ApplyServerSettingsTest, DetectBadFilesListsExistingFilesAsWritten) {
    test::write_file(game() / "res/scripts/client/gui/mods/bad.pyc", "x");
    fs::create_directories(game() / "res/folder.pyc");
    test::ServerSettingsBuilder builder;
    // The missing file and the folder are dropped. The two spellings of bad.pyc are both kept, in
    // list order and in their own case, so the result is neither normalised nor stripped of
    // duplicates.
    builder.section(
        "DETECT-BADFILES",
        {"res\\scripts\\client\\gui\\mods\\missing.pyc", "RES\\scripts\\client\\gui\\mods\\bad.pyc",
         "res\\folder.pyc", "res\\scripts\\client\\gui\\mods\\bad.pyc"});
    EXPECT_THAT(apply(builder).questionable_files,
                ElementsAre("RES\\scripts\\client\\gui\\mods\\bad.pyc",
                            "res\\scripts\\client\\gui\\mods\\bad.pyc"));
}

TEST_F(ApplyServerSettingsTest, XvmFilesAreFetchedWhenTheSizeDiffers) {
    // "server" and "local!" are six bytes each, so the differing content goes unnoticed and the
    // local copy stays.
    test::write_file(server_file("1_XVM_1.txt"), "server");  // same size as the local copy
    test::write_file(data() / "1_XVM_1.txt", "local!");
    // 14 bytes against 5 in the local copy, which is therefore replaced; the third file has no
    // local copy at all and is fetched as new.
    test::write_file(server_file("2_XVM_1.txt"), "server, longer");
    test::write_file(data() / "2_XVM_1.txt", "short");
    test::write_file(server_file("3_XVM_1.txt"), "new");
    test::ServerSettingsBuilder builder;
    // Files of the data folder's own sub-folders are no XVM files.
    test::write_file(server_file("inf_active/Main/5.txt"), "server's list");
    builder.section("AVAILABLE-XVMFILES", {"1_XVM_1.txt", "2_XVM_1.txt", "3_XVM_1.txt",
                                           "4_XVM_absent.txt", "inf_active/Main/5.txt"});
    const AppliedServerSettings applied = apply(builder);
    EXPECT_EQ(test::read_file(data() / "1_XVM_1.txt"), "local!");
    EXPECT_EQ(test::read_file(data() / "2_XVM_1.txt"), "server, longer");
    EXPECT_EQ(test::read_file(data() / "3_XVM_1.txt"), "new");
    EXPECT_FALSE(fs::exists(data() / "4_XVM_absent.txt"));
    EXPECT_FALSE(fs::exists(data() / "inf_active/Main/5.txt"));
    // The file that the server lacks is not among the skipped entries; just the entry with a
    // sub-folder is.
    EXPECT_THAT(
        applied.skipped_entries,
        ElementsAre(::testing::FieldsAre("//START-AVAILABLE-XVMFILES", "inf_active/Main/5.txt")));
}

}  // namespace
}  // namespace vorlix
