#include "mods/media_not_on_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text_list.h"
#include "mod_server_fixture.h"
#include "mods/background_media.h"
#include "mods/reconciliation.h"
#include "recording_reconciliation_view.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using test::FtpMode;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Starts of the program as far as the mods' media go, without a profile: the reconciliation
// queues, then the background media thread fetches, over a real server.
class MediaStartTest : public test::ModServerTest {
protected:
    void serve_media(const std::string& id, std::size_t bytes = 10) const {
        // Stored, so that the archive is at least `bytes` long.
        test::make_zip(server_file(id + "_media.zip"),
                       {{"MEDIA\\" + id + "-1.jpg", std::string(bytes, 'p'),
                         test::ZipTestEntry::Kind::file, true}});
    }

    // Returns the mods whose media this start asked the server for.
    std::vector<std::string> start(const TextList& catalog) {
        save_text_list(data() / "server_list.txt", catalog);
        ModCatalog mod_catalog(catalog);
        TextList local_copy;
        TextList missed;
        TextList index;
        MediaQueue queue;
        test::RecordingReconciliationView view;
        reconcile_installed_mods(context(""), *m_ftp, {}, {mod_catalog, local_copy, missed, index},
                                 queue, view);
        fetch_mod_media_in_background(context(""), *m_ftp, queue, media_stamps_by_id(mod_catalog),
                                      "English", {});
        return queue.snapshot();
    }

    TextList not_on_server() const {
        const fs::path file = data() / "media_not_on_server.txt";
        return fs::exists(file) ? load_text_list(file) : TextList{};
    }
};

class MediaNotOnServerTest : public MediaStartTest, public ::testing::WithParamInterface<FtpMode> {
protected:
    std::shared_ptr<test::FtpServer> make_server() override {
        return test::shared_ftp_server(GetParam());
    }
};

TEST_P(MediaNotOnServerTest, MissingMediaAreAskedForOnceUntilTheirStampChanges) {
    serve_media("31");
    // A media stamp of "none" still gets the media fetched once.
    TextList catalog{test::catalog_line("31"), test::catalog_line("32"),
                     test::catalog_line("33", "01.01.2026", "none", "01.02.2026")};

    EXPECT_THAT(start(catalog), UnorderedElementsAre("31", "32", "33"));
    EXPECT_TRUE(fs::exists(data() / "ZIP" / "31_media.zip"));
    EXPECT_EQ(not_on_server(), (TextList{"32,none", "33,01.02.2026"}));

    EXPECT_THAT(start(catalog), IsEmpty());

    // 32's media changed on the server; 33 left the catalog, so its refusal goes too.
    serve_media("32");
    catalog = {test::catalog_line("31"),
               test::catalog_line("32", "01.01.2026", "none", "05.05.2026")};
    EXPECT_THAT(start(catalog), ElementsAre("32"));
    EXPECT_TRUE(fs::exists(data() / "MEDIA" / "32-1.jpg"));
    EXPECT_EQ(not_on_server(), TextList{});
}

INSTANTIATE_TEST_SUITE_P(Modes, MediaNotOnServerTest,
                         ::testing::Values(FtpMode::plain, FtpMode::explicit_tls),
                         [](const auto& info) {
                             return info.param == FtpMode::plain ? "plain" : "tls";
                         });

// A cut transfer says nothing about what the server has: the next start asks again.
class CutMediaTransferTest : public MediaStartTest {
protected:
    std::shared_ptr<test::FtpServer> make_server() override {
        return std::make_shared<test::FtpServer>(FtpMode::plain,
                                                 test::FtpFaults{.drop_after = 1000});
    }
};

TEST_F(CutMediaTransferTest, IsAskedForAgainAtTheNextStart) {
    serve_media("41", 200000);
    const TextList catalog{test::catalog_line("41")};

    EXPECT_THAT(start(catalog), ElementsAre("41"));
    EXPECT_FALSE(fs::exists(data() / "ZIP" / "41_media.zip"));
    EXPECT_EQ(not_on_server(), TextList{});
    EXPECT_THAT(start(catalog), ElementsAre("41"));
}

}  // namespace
}  // namespace vorlix
