/*
 * Checks the verification of installed mods against real files: the tests install mods from a
 * cache, damage the game folder, the cache or the installed list, and compare what verifying
 * reports with that damage. Most then pass a reported ModDamage to the repair over the fixture's
 * FTP connection and verify again, expecting nothing damaged. Each mod has two files, an archive
 * below mods and an XML file below res_mods whose value line shows whether options were applied.
 */
#include "mods/mod_verification.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "mod_server_fixture.h"
#include "mods/apply_options.h"
#include "mods/install_engine.h"
#include "mods/mod_repair.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Keeps just the latest numbers, so a test sees the final position and not the steps before it.
struct RecordingProgress : VerifyProgressView {
    void begin_progress(std::size_t maximum_) override { maximum = maximum_; }
    void set_progress(std::size_t position_) override { position = position_; }
    std::size_t maximum = 0;
    std::size_t position = 0;
};

class ModVerificationTest : public test::ModServerTest {
protected:
    // Installed in the profile Main from its cache, with its options applied when it has any.
    void install(const std::string& id, const std::string& content, bool options = false) {
        // The cache has to exist first, since the installation takes its files from there.
        put_cached_archive(id, content);
        if (options) {
            give_options(id, test::OptionKind::plain);
        }
        // Options come after the files because they rewrite "value=default" in the installed XML;
        // the cached copy keeps the default.
        install_mod_files(context(), id);
        apply_mod_options(context(), id);
    }

    VerifyResult verify() { return verify_installed_mods(context(), 4, m_progress); }

    // The pointer leads into result and is valid only as long as that lives; nullptr means that
    // the mod has no damage entry.
    static const ModDamage* damage_of(const VerifyResult& result, const std::string& id) {
        for (const ModDamage& damage : result.damaged) {
            if (damage.mod_id == id) {
                return &damage;
            }
        }
        return nullptr;
    }

    RecordingProgress m_progress;
};

TEST_F(ModVerificationTest, FindsDeletedChangedAndOptionsChangedFilesAndRepairRestoresEach) {
    install("91", "content 91");
    install("92", "content 92");
    install("93", "content 93", true);
    install("94", "content 94", true);
    ASSERT_EQ(option_value("94"), "value=plain");
    // Taken after the options and before any damage, so the repairs must also bring back the
    // "value=plain" lines.
    const std::map<std::string, std::string> whole_game = test::snapshot_tree(game());
    fs::remove(game() / "mods/1.0/91.wotmod");
    // Same size, other bytes: only reading them tells.
    test::write_file(game() / "mods/1.0/92.wotmod", "CONTENT 92");
    // The player's choice undone by hand: the cache's bytes, but not what the options write.
    test::write_file(game() / "res_mods/1.0/93.xml", "value=default\r\n");
    // The cache of 91 is gone: its repair downloads the archive.
    discard_mod_cache(context(), "91");
    // Written straight into the server's folder, not through m_ftp, so it does not count as a
    // transfer.
    put_server_archive("91", "content 91");

    const std::string choices = test::read_file(data() / "OPT/Main.txt");

    const VerifyResult found = verify();

    EXPECT_EQ(found.mods, 4u);
    // Four mods with two files each; the deleted file counts too.
    EXPECT_EQ(found.files, 8u);
    EXPECT_EQ(m_progress.maximum, 8u);
    EXPECT_EQ(m_progress.position, 8u);
    // An ASSERT, because the lines below index the list.
    ASSERT_EQ(found.damaged.size(), 3u);
    const ModDamage& deleted = found.damaged[0];
    EXPECT_EQ(deleted.mod_id, "91");
    EXPECT_THAT(deleted.missing, ElementsAre("\\mods\\1.0\\91.wotmod"));
    // This file is still in the game but has no cached copy to compare with. The deleted archive
    // lacks one too, yet is listed only as missing.
    EXPECT_THAT(deleted.not_in_cache, ElementsAre("\\res_mods\\1.0\\91.xml"));
    EXPECT_EQ(found.damaged[1].mod_id, "92");
    EXPECT_THAT(found.damaged[1].changed, ElementsAre("\\mods\\1.0\\92.wotmod"));
    EXPECT_THAT(found.damaged[1].missing, IsEmpty());
    EXPECT_EQ(found.damaged[2].mod_id, "93");
    EXPECT_THAT(found.damaged[2].changed, ElementsAre("\\res_mods\\1.0\\93.xml"));
    // The options make 94 differ from its cache as well, but in the way its choices ask for, so it
    // is not damage.
    EXPECT_EQ(damage_of(found, "94"), nullptr);
    // Verifying wrote nothing: no scratch folder is left, the choices are as they were.
    EXPECT_EQ(test::read_file(data() / "OPT/Main.txt"), choices);
    for (const auto& entry : fs::directory_iterator(data())) {
        EXPECT_EQ(entry.path().filename().string().find(".vxtmp-"), std::string::npos);
    }

    const int transfers_before = m_transfers.transfers;
    EXPECT_EQ(repair_mod(context(), *m_ftp, found.damaged[0]), RepairSource::download);
    EXPECT_EQ(repair_mod(context(), *m_ftp, found.damaged[1]), RepairSource::cache);
    EXPECT_EQ(repair_mod(context(), *m_ftp, found.damaged[2]), RepairSource::cache);
    // Only 91 was fetched; the two repairs from the cache transferred nothing.
    EXPECT_EQ(m_transfers.transfers, transfers_before + 1);

    EXPECT_EQ(test::snapshot_tree(game()), whole_game);
    EXPECT_EQ(option_value("93"), "value=plain");
    EXPECT_THAT(verify().damaged, IsEmpty());
}

TEST_F(ModVerificationTest, ACachedArchiveOfAnotherSizeThanTheServersIsDownloadedAgain) {
    install("95", "old content");
    put_server_archive("95", "new content of another size");
    // Only the XML is damaged and the cache still holds a copy of it, so the download below is due
    // to the archive's size alone.
    fs::remove(game() / "res_mods/1.0/95.xml");

    const VerifyResult found = verify();
    ASSERT_EQ(found.damaged.size(), 1u);
    EXPECT_EQ(repair_mod(context(), *m_ftp, found.damaged[0]), RepairSource::download);

    // The repair replaces the whole mod, including the archive that was not damaged.
    EXPECT_EQ(installed_content("95"), "new content of another size");
    EXPECT_EQ(option_value("95"), "value=default");
    EXPECT_THAT(verify().damaged, IsEmpty());
}

TEST_F(ModVerificationTest, NamesOfAnotherLetterCaseAreFoundAsWindowsWouldFindThem) {
    install("96", "content 96");
    // One rename is in the game and one in the cache, so both sides of the comparison must ignore
    // case.
    fs::rename(game() / "res_mods", game() / "RES_MODS");
    fs::rename(data() / "FILES/96/mods", data() / "FILES/96/Mods");

    EXPECT_THAT(verify().damaged, IsEmpty());
}

TEST_F(ModVerificationTest, ListLinesOutsideTheGamesModFoldersAreRefusedAndNeverRead) {
    install("97", "content 97");
    test::write_file(game() / "WorldOfTanks.exe", "game");
    test::write_file(m_root / "outside.txt", "outside");
    // "\mods\..\..\outside.txt" starts in a permitted folder and still climbs out of the game, so
    // looking at the beginning of a line is not enough. "\mods" names the folder itself and no
    // file in it.
    const std::vector<std::string> stray{"\\WorldOfTanks.exe",          "\\..\\outside.txt",
                                         "\\mods\\..\\..\\outside.txt", "C:\\outside.txt",
                                         "\\\\server\\share\\x",        "\\mods"};
    TextList list = load_text_list(data() / "inf_active/Main/97.txt");
    list.insert(list.end(), stray.begin(), stray.end());
    save_text_list(data() / "inf_active/Main/97.txt", list);
    // Cache copies that a line leading out of the cache would find.
    test::write_file(data() / "FILES/97/WorldOfTanks.exe", "not the game");

    const VerifyResult found = verify();

    ASSERT_EQ(found.damaged.size(), 1u);
    // Refused lines are reported as written and in list order.
    EXPECT_EQ(found.damaged[0].refused, stray);
    EXPECT_THAT(found.damaged[0].missing, IsEmpty());
    EXPECT_THAT(found.damaged[0].changed, IsEmpty());
    // Only the mod's own two files are counted, none of the six refused lines.
    EXPECT_EQ(found.files, 2u);

    // The repair writes a sound list and touches nothing the refused lines name.
    EXPECT_EQ(repair_mod(context(), *m_ftp, found.damaged[0]), RepairSource::cache);
    // Would read "not the game" if the repair had copied the cached file of that name.
    EXPECT_EQ(test::read_file(game() / "WorldOfTanks.exe"), "game");
    EXPECT_EQ(test::read_file(m_root / "outside.txt"), "outside");
    EXPECT_THAT(verify().damaged, IsEmpty());
}

TEST_F(ModVerificationTest, WithoutAProfileNothingIsInstalled) {
    install("98", "content 98");
    // 98 is installed in Main, so an empty profile name must not fall back to another profile's
    // list.
    const VerifyResult found = verify_installed_mods(context(""), 4, m_progress);
    EXPECT_EQ(found.mods, 0u);
    EXPECT_THAT(found.damaged, IsEmpty());
}

}  // namespace
}  // namespace vorlix
