// The hostile-input corpus (tests/data/hostile_input/) against the code that consumes each kind
// of outside input: every case is refused or harmless, and a walk of the tree around the test's
// folders shows that nothing outside them changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "app/apply_server_settings.h"
#include "core/zip_archive.h"
#include "mods/install_engine.h"
#include "profiles/profile_archive.h"
#include "profiles/profile_name.h"
#include "server_folder.h"
#include "server_settings_builder.h"
#include "skins/skin_install.h"
#include "zip_builder.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

// "\xNN" is the byte NN and "\\" a backslash; {OUTSIDE} is the folder beside the test's own.
std::string decode_case(const std::string& line, const fs::path& outside) {
    // Decodes in one pass from left to right, then puts in the path. An escape that is cut short
    // is copied as it stands.
    std::string decoded;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Tested before "\x", so a doubled backslash followed by "x41" gives the text "\x41" and
        // not the letter A.
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '\\') {
            decoded += '\\';
            ++i;
        } else if (line.compare(i, 2, "\\x") == 0 && i + 3 < line.size()) {
            // For "a\x41b" the match is at index 1, substr(3, 2) is "41" and A is added; i moves
            // to 4 and the loop's own step brings it to b. Digits that are not hexadecimal make
            // strtol return 0, which adds a zero byte.
            decoded += static_cast<char>(std::strtol(line.substr(i + 2, 2).c_str(), nullptr, 16));
            i += 3;
        } else {
            decoded += line[i];
        }
    }
    const std::string placeholder = "{OUTSIDE}";
    // Each search starts again from the beginning, so the loop ends only because the outside path
    // does not itself contain the placeholder.
    for (std::size_t at; (at = decoded.find(placeholder)) != std::string::npos;) {
        decoded.replace(at, placeholder.size(), outside.string());
    }
    return decoded;
}

std::vector<std::string> corpus(const std::string& file, const fs::path& outside) {
    // Binary mode passes the bytes on unchanged on each platform, which is why a trailing carriage
    // return is removed by hand below.
    std::ifstream in(fs::path(VORLIX_TEST_DATA_DIR) / "hostile_input" / file, std::ios::binary);
    EXPECT_TRUE(in) << file;
    std::vector<std::string> cases;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Blank lines and lines starting with "#" are no cases. A case that has to begin with "#"
        // can be written as \x23.
        if (!line.empty() && line.front() != '#') {
            cases.push_back(decode_case(line, outside));
        }
    }
    // Without this an empty corpus would let the loops over it pass with nothing checked.
    EXPECT_FALSE(cases.empty()) << file;
    return cases;
}

std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const std::string& entry : test::tree_entries(root)) {
        const fs::path path = root / entry;
        // Links are tested first because is_regular_file follows them and would read the target's
        // contents as if they belonged to this tree.
        files[entry] = fs::is_symlink(path)        ? "<link>"
                       : fs::is_regular_file(path) ? test::read_file(path)
                                                   : "<folder>";
    }
    return files;
}

class HostileInputTest : public test::ServerFolderTest {
protected:
    HostileInputTest() {
        test::write_file(outside() / "keep.txt", "keep");
        test::write_file(m_temp / "beside.txt", "beside");
        fs::create_directories(game());
        fs::create_directories(target());
        // Taken after all the folders and files above exist, as the destructor compares against
        // it.
        m_around = around();
    }

    ~HostileInputTest() override {
        // Placed in the destructor so that it covers each test without a call of its own. The base
        // class, which holds the temporary folder, is still alive at this point.
        EXPECT_EQ(around(), m_around) << "something outside the test's folders changed";
        RecordProperty("cases", static_cast<int>(m_cases));
    }

    fs::path outside() const { return m_temp / "outside"; }
    fs::path game() const { return m_temp / "game"; }
    fs::path target() const { return m_temp / "target"; }

    // Everything but the folders the consumers work in.
    std::map<std::string, std::string> around() const {
        std::map<std::string, std::string> files = snapshot(m_temp.path());
        std::erase_if(files, [](const auto& entry) {
            for (const char* own : {"data", "game", "target"}) {
                const std::string folder = own;
                // Matches the folder itself or a path below it: "data" and "data/x" are left out,
                // but a stray "database" would still be seen.
                if (entry.first == folder || entry.first.starts_with(folder + "/")) {
                    return true;
                }
            }
            return false;
        });
        return files;
    }

    std::vector<std::string> cases(const std::string& file) {
        std::vector<std::string> loaded = corpus(file, outside());
        // Adds up over all files a test loads; the destructor reports the total as a test
        // property.
        m_cases += loaded.size();
        return loaded;
    }

    LiveLog m_log;
    std::size_t m_cases = 0;

private:
    std::map<std::string, std::string> m_around;
};

TEST_F(HostileInputTest, ArchiveEntriesAreRefusedBeforeAnythingIsWritten) {
    std::vector<std::vector<test::ZipTestEntry>> archives;
    for (const std::string& name : cases("archive_entries.txt")) {
        // The harmless entry comes first, so an extraction that checked names only as it went
        // along would leave fine.txt behind and fail the emptiness check.
        archives.push_back({{"fine.txt", "fine"}, {name, "hostile"}});
    }
    for (const std::string& link : {outside().string(), std::string("../outside")}) {
        // The link comes before a file that is written through it. From the target folder both
        // "../outside" and the absolute path lead to outside, so following the link would
        // overwrite keep.txt there.
        archives.push_back({{"fine.txt", "fine"},
                            {"linked", link, test::ZipTestEntry::Kind::symlink},
                            {"linked/keep.txt", "hostile"}});
        ++m_cases;
    }
    for (const auto& entries : archives) {
        const fs::path archive = m_temp / "hostile.zip";
        test::make_zip(archive, entries);
        EXPECT_THROW(extract_archive(archive, target()), Error) << entries.back().name;
        EXPECT_TRUE(fs::is_empty(target())) << entries.back().name;
        // The archive lies in the part of the tree that around() watches; left there, it would
        // make the destructor's comparison fail.
        fs::remove(archive);
    }
}

TEST_F(HostileInputTest, InstalledFilesListLinesOutsideTheModFoldersDeleteNothing) {
    test::write_file(game() / "win64/WorldOfTanks.exe", "the game");
    test::write_file(game() / "replays/last.wotreplay", "a replay");
    fs::create_directories(game() / "mods/1.0");
    fs::create_directories(game() / "res_mods/1.0");
    // Through these links a path can begin in a mod folder and still end outside the game folder
    // or in win64, so checking the text of a line is not enough.
    fs::create_directory_symlink(outside(), game() / "res_mods/1.0/linked");
    fs::create_directory_symlink(game() / "win64", game() / "res_mods/ext");
    const auto game_before = snapshot(game());
    const ModContext context{m_data, game(), "Main", m_log};
    const fs::path list = m_data.path("inf_active/Main/512.txt");
    for (const std::string& line : cases("installed_lists.txt")) {
        test::write_file(list, line + "\r\n");
        remove_mod_files(context, "512");
        // The list itself must survive when one of its lines is refused.
        EXPECT_TRUE(fs::exists(list)) << line;
        // The refusal is logged with the game folder, a backslash and the line as it was read.
        EXPECT_EQ(m_log.lines().back(),
                  std::string(k_refused_list_line_log) + game().string() + "\\" + line);
        EXPECT_EQ(snapshot(game()), game_before) << line;
    }
}

TEST_F(HostileInputTest, ServerSectionEntriesStayInTheGameDirectory) {
    test::write_file(game() / "win64/WorldOfTanks.exe", "the game");
    fs::create_directories(game() / "res_mods");
    fs::create_directory_symlink(outside(), game() / "res_mods/linked");
    const auto game_before = snapshot(game());
    for (const std::string& entry : cases("server_sections.txt")) {
        test::ServerSettingsBuilder builder;
        builder.section("DELETE-OLDWOT-Version", {entry}).section("DELETE-MODFILES", {entry});
        const TextList settings = builder.lines();

        const ServerSettingsOutcome outcome =
            apply_server_settings({settings, game().string(), m_data}, m_main);

        ASSERT_TRUE(outcome.applied);
        // The same entry stands in both delete sections, so it has to be skipped twice.
        EXPECT_EQ(outcome.applied->skipped_entries.size(), 2U) << entry;
        auto game_after = snapshot(game());
        // The version folders are new; nothing of what was there went.
        for (const auto& [name, bytes] : game_before) {
            // For a name that has gone, operator[] inserts an empty string, which differs from the
            // contents or the folder mark recorded before, so a deletion shows up as a mismatch.
            EXPECT_EQ(game_after[name], bytes) << entry << ": " << name;
        }
    }
}

TEST_F(HostileInputTest, ProfileArchivesWithEntriesOutsideTheirFoldersAreRefused) {
    test::write_file(m_data.path("settings_local.txt"), "Main\r\n");
    const auto data_before = snapshot(m_data.folder());
    for (const std::string& name : cases("profile_archives.txt")) {
        const fs::path archive = m_temp / "shared.VX2C";
        // The first entry has the form of a normal installed-files list, so the second one is what
        // the refusal must rest on.
        test::make_zip(archive,
                       {{"TEMPimpINF\\512.txt", "\\mods\\1.0\\a.wotmod\r\n"}, {name, "hostile"}});
        EXPECT_THROW(extract_profile_archive(m_data, archive), Error) << name;
        // Nothing of the first entry may remain either: the data folder has to be exactly as it
        // was.
        EXPECT_EQ(snapshot(m_data.folder()), data_before) << name;
        fs::remove(archive);
    }
}

TEST_F(HostileInputTest, ProfileAndSkinNamesNameNoFileOutside) {
    test::write_file(game() / "mods/1.0/keep.wotmod", "keep");
    const SkinContext skins{m_data, game(), "1.0", m_log};
    for (const std::string& name : cases("names.txt")) {
        EXPECT_TRUE(profile_name_problem(name, m_data.code_page())) << name;
        const ModContext context{m_data, game(), name, m_log};
        try {
            // An Error from either call ends the block, so ADD_FAILURE is reached only when both
            // accept the name.
            add_missed_mod(context, "512");
            remove_mod_files(context, "512");
            ADD_FAILURE() << "profile name taken: " << name;
        } catch (const Error&) {
        }
        try {
            delete_skin_files(skins, name);
            copy_skin_to_game(skins, name);
            ADD_FAILURE() << "skin name taken: " << name;
        } catch (const Error&) {
        }
        // Checked after each name, so the message tells which one caused a loss.
        EXPECT_EQ(test::read_file(game() / "mods/1.0/keep.wotmod"), "keep") << name;
    }
}

}  // namespace
}  // namespace vorlix
