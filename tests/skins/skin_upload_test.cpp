/*
 * Tests for sending a user's own skin: checking the chosen .wotmod file, collecting pictures,
 * checking the form and uploading to the server's UserSkin folder. The stages are tested one by
 * one, in the order a send passes through them. begin_skin_send() joins the form checks to the
 * upload by taking the windows and announcing the file's size once the form is accepted. Only the
 * upload tests need the FTP server; the others work on temporary folders.
 */
#include "skins/skin_upload.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/error.h"
#include "skin_server_test.h"
#include "temp_dir.h"
#include "zip_builder.h"

namespace vorlix {
namespace {

using test::ZipTestEntry;

// Messages, window changes and progress sizes go into one list, so a test can also check their
// order, such as the windows being given back before the closing message.
struct RecordingUploadView : SkinUploadView {
    void show_message(const std::string& text) override { events.push_back("message " + text); }
    void take_windows() override { events.push_back("take"); }
    void set_progress_maximum(std::int64_t bytes) override {
        events.push_back("maximum " + std::to_string(bytes));
    }
    void give_back_windows() override { events.push_back("give back"); }
    void close_and_clear_form() override { events.push_back("close"); }
    std::vector<std::string> events;
};

constexpr std::string_view k_not_a_skin =
    "This looks not like a Skin .wotmod File!? res\\vehicles missing?";
// Compared character by character, including the two spaces after "with".
constexpr std::string_view k_small_icons =
    "skins with  res\\gui\\maps\\icons\\vehicle\\small folder inside are not possible to upload "
    "at the moment.";

TEST(SkinWotmodCheck, TakesOnlyFilesWithVehiclesAndWithoutSmallIcons) {
    struct Case {
        const char* what;
        std::vector<ZipTestEntry> entries;
        std::string_view message;  // empty: accepted
    };
    // Matching ignores case and accepts either slash. An empty vehicles folder is enough, but a
    // file of that name is not, and small icons rule out a file that has vehicles.
    const std::vector<Case> cases = {
        {"skin", {{"res/vehicles/german/tank.dds", "dds"}}, ""},
        {"windows names, other case", {{"RES\\Vehicles\\german\\tank.dds", "dds"}}, ""},
        {"folder entry only", {{"res/vehicles/", "", ZipTestEntry::Kind::folder}}, ""},
        {"no vehicles", {{"res/gui/flash/x.swf", "swf"}}, k_not_a_skin},
        {"vehicles as a file", {{"res/vehicles", "file"}}, k_not_a_skin},
        {"small icons",
         {{"res/vehicles/german/tank.dds", "dds"},
          {"res\\gui\\maps\\icons\\vehicle\\small\\tank.png", "png"}},
         k_small_icons},
        {"small icons, other case",
         {{"res/vehicles/german/tank.dds", "dds"},
          {"res/GUI/maps/icons/Vehicle/SMALL/tank.png", "png"}},
         k_small_icons},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so that nothing unpacked for one can influence the next.
        test::TempDir temp;
        const LocalData data(temp / "data");
        const std::filesystem::path wotmod = temp / "My Skin.wotmod";
        test::make_zip(wotmod, c.entries);

        const SkinFileCheck check = check_skin_wotmod(data, wotmod);
        EXPECT_EQ(check.accepted, c.message.empty());
        EXPECT_EQ(check.message, c.message);
        // The name is the file name without its extension; a refused file leaves it empty.
        EXPECT_EQ(check.skin_name, c.message.empty() ? "My Skin" : "");
    }
}

TEST(SkinWotmodCheck, ForgetsWhatAnEarlierFileLeftAndRefusesBrokenArchives) {
    test::TempDir temp;
    const LocalData data(temp / "data");
    test::make_zip(temp / "skin.wotmod", {{"res/vehicles/a.dds", "dds"}});
    test::make_zip(temp / "other.wotmod", {{"res/scripts/a.pyc", "pyc"}});
    // Begins with the signature of a zip entry, so the first bytes alone do not show that it is
    // broken.
    test::write_file(temp / "broken.wotmod", "PK\x03\x04 not really a zip");

    // Asserted, because the next check means something only if this file was unpacked and left its
    // vehicles folder behind.
    ASSERT_TRUE(check_skin_wotmod(data, temp / "skin.wotmod").accepted);
    // If UserTest were not emptied in between, the vehicles folder of the file before would make
    // this one pass.
    EXPECT_EQ(check_skin_wotmod(data, temp / "other.wotmod").message, k_not_a_skin);
    EXPECT_FALSE(std::filesystem::exists(data.path("UserTest/res/vehicles")));

    test::make_zip(temp / "escaping.wotmod",
                   {{"res/vehicles/a.dds", "dds"}, {"../outside.txt", "x"}});
    // The vehicles entry alone would be accepted, so it is the "../" entry that makes this fail.
    // Such archives throw instead of returning a message.
    EXPECT_THROW(check_skin_wotmod(data, temp / "escaping.wotmod"), Error);
    EXPECT_FALSE(std::filesystem::exists(temp / "outside.txt"));
    EXPECT_THROW(check_skin_wotmod(data, temp / "broken.wotmod"), Error);
}

TEST(SkinUploadPictures, AFourthPictureIsRefused) {
    std::vector<std::string> pictures;
    for (const char* picture : {"a.jpg", "b.jpg", "c.jpg"}) {
        // No value means that the picture was added; a refusal returns the message and leaves the
        // list as it was.
        EXPECT_EQ(add_upload_picture(pictures, picture), std::nullopt);
    }
    EXPECT_EQ(add_upload_picture(pictures, "d.jpg"), "max 3 image's");
    EXPECT_EQ(pictures, (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg"}));
}

TEST(SkinSendChecks, StopAtTheFirstFailingCheckInOrder) {
    test::TempDir temp;
    const std::string wotmod = (temp / "skin.wotmod").string();
    test::write_file(wotmod, "wotmod");
    struct Case {
        UserSkinUpload upload;
        std::optional<std::string> message;
    };
    // Several cases would fail later checks as well, so the message shows which check comes first:
    // file chosen, file present, name entered, name plain, picture picked. A folder does not count
    // as the file.
    const std::vector<Case> cases = {
        {{"", "", "", {}}, "Please the wotmod file of skin! abort..."},
        {{(temp / "missing.wotmod").string(), "", "", {}}, "The wotmod File was not found! "},
        {{temp.path().string(), "name", "", {"a.jpg"}}, "The wotmod File was not found! "},
        {{wotmod, "", "", {}}, "Please enter the Name of this Skin"},
        {{wotmod, "../Skins/evil", "", {"a.jpg"}},
         "skin name is not a plain file name: \"../Skins/evil\""},
        {{wotmod, "a\\b", "", {"a.jpg"}}, "skin name is not a plain file name: \"a\\b\""},
        {{wotmod, "..", "", {"a.jpg"}}, "skin name is not a plain file name: \"..\""},
        {{wotmod, "My Skin", "", {}}, "you must select a preview picture for this skin! abort..."},
        {{wotmod, "My Skin", "", {"a.jpg"}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.upload.wotmod_file + " | " + c.upload.skin_name);
        EXPECT_EQ(check_skin_send(c.upload), c.message);
    }
}

TEST(SkinSendChecks, ARefusedSendKeepsTheWindowsAndAnAcceptedOneTakesThem) {
    test::TempDir temp;
    const std::string wotmod = (temp / "skin.wotmod").string();
    test::write_file(wotmod, std::string(1234, 'w'));

    RecordingUploadView refused;
    EXPECT_FALSE(begin_skin_send({wotmod, "", "", {"a.jpg"}}, refused));
    // The message is the only event: the windows were not taken and no size was announced.
    EXPECT_EQ(refused.events,
              (std::vector<std::string>{"message Please enter the Name of this Skin"}));

    RecordingUploadView accepted;
    EXPECT_TRUE(begin_skin_send({wotmod, "My Skin", "", {"a.jpg"}}, accepted));
    // The maximum is the size of the .wotmod file written above.
    EXPECT_EQ(accepted.events, (std::vector<std::string>{"take", "maximum 1234"}));
}

class SkinUploadTest : public test::SkinServerTest {
protected:
    SkinUploadTest() {
        // The picked files have names unlike the skin's, so one sent under its original name would
        // show in the server listing.
        test::write_file(m_temp / "picked/original.wotmod", "wotmod bytes");
        test::write_file(m_temp / "picked/first.jpg", "first picture");
        test::write_file(m_temp / "picked/second.jpg", std::string(3000, 's'));
        std::filesystem::create_directories(server_path("UserSkin"));
    }

    UserSkinUpload upload(std::string name, std::string creator) const {
        return {(m_temp / "picked/original.wotmod").string(),
                std::move(name),
                std::move(creator),
                {(m_temp / "picked/first.jpg").string(), (m_temp / "picked/second.jpg").string()}};
    }

    RecordingUploadView m_view;
};

TEST_F(SkinUploadTest, SendsEverythingUnderTheTypedNameWithoutACreatorFile) {
    upload_user_skin(upload("Tiger Snow", ""), m_data, m_main, m_log, m_view);

    // The complete listing is compared, so a creator file for the empty creator would show up
    // here. The pictures are numbered in the order they were picked.
    EXPECT_EQ(
        test::tree_entries(server_path("UserSkin")),
        (std::vector<std::string>{"Tiger Snow-1.jpg", "Tiger Snow-2.jpg", "Tiger Snow.wotmod"}));
    EXPECT_EQ(test::read_file(server_path("UserSkin/Tiger Snow.wotmod")), "wotmod bytes");
    EXPECT_EQ(test::read_file(server_path("UserSkin/Tiger Snow-1.jpg")), "first picture");
    EXPECT_EQ(test::read_file(server_path("UserSkin/Tiger Snow-2.jpg")), std::string(3000, 's'));
    // 13 and 3000 are the sizes of the two pictures. The size of the .wotmod file is missing
    // because begin_skin_send() announces it, and this test does not call that.
    EXPECT_EQ(m_view.events,
              (std::vector<std::string>{"maximum 13", "maximum 3000", "give back",
                                        "message OK, Thank you very much", "close"}));
    EXPECT_TRUE(m_log.lines().empty());
}

TEST_F(SkinUploadTest, SendsTheCreatorLineAndRemovesItsLocalFile) {
    upload_user_skin(upload("Panzer", "Bob \xC3\x84"), m_data, m_main, m_log, m_view);

    // The UTF-8 bytes of the typed creator arrive unchanged, and the line ends in CR LF.
    EXPECT_EQ(test::read_file(server_path("UserSkin/Panzer.txt")),
              "Skin created by: Bob \xC3\x84\r\n");
    EXPECT_FALSE(std::filesystem::exists(m_data.path(std::string(k_creator_line_file))));
    EXPECT_EQ(m_view.events.back(), "close");
}

TEST_F(SkinUploadTest, AFailedUploadGivesTheWindowsBackAndShowsTheError) {
    UserSkinUpload broken = upload("Panzer", "Bob");
    // The pictures before it exist, so the error must name this last one.
    broken.pictures.push_back((m_temp / "picked/vanished.jpg").string());

    upload_user_skin(broken, m_data, m_main, m_log, m_view);

    const TextList lines = m_log.lines();
    ASSERT_EQ(lines.size(), 1U);
    const std::string& line = lines[0];
    EXPECT_EQ(line.rfind("ERROR: User Skin Upload: ", 0), 0U) << line;
    EXPECT_NE(line.find("vanished.jpg"), std::string::npos) << line;
    // Asserted, because the next lines index the list. The count also rules out a "close" after
    // the message, so the form stays open and filled in.
    ASSERT_EQ(m_view.events.size(), 5U);
    EXPECT_EQ(m_view.events[3], "give back");
    // 25 is the length of "ERROR: User Skin Upload: ", so the user sees the logged error without
    // its prefix.
    EXPECT_EQ(m_view.events[4], "message " + line.substr(25));
    // A creator was given, but after the failed picture the creator line is not sent.
    EXPECT_FALSE(std::filesystem::exists(server_path("UserSkin/Panzer.txt")));
}

}  // namespace
}  // namespace vorlix
