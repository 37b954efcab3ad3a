#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/live_log.h"
#include "core/local_data.h"
#include "net/ftp_connection.h"

namespace vorlix {

// Server folder (below the server base folder) where players' skins wait for the administrators.
inline constexpr std::string_view k_user_skin_folder = "UserSkin";
inline constexpr std::size_t k_max_upload_pictures = 3;
// The creator line travels as a file of its own; it is written here and deleted once sent.
inline constexpr std::string_view k_creator_line_file = "UserSkinCreator.txt";

// What the upload window holds when "send" is pressed. The name is what the player typed, not the
// file's name: everything is sent under it.
struct UserSkinUpload {
    std::string wotmod_file;  // full path, as the file field shows it
    std::string skin_name;
    std::string creator;                // optional
    std::vector<std::string> pictures;  // full paths, in list order
};

// The result of checking a chosen .wotmod file: when accepted, `skin_name` is the file's base name
// for the name field; otherwise `message` says why the file is not taken.
struct SkinFileCheck {
    bool accepted = false;
    std::string message;
    std::string skin_name;
};

inline constexpr std::string_view k_not_a_skin_message =
    "This looks not like a Skin .wotmod File!? res\\vehicles missing?";

// What a .wotmod holds that decides whether it is a skin: res\vehicles, and the small vehicle
// icons of res\gui\maps\icons\vehicle\small, which would replace the carousel's icons of every
// tank. Letter case does not matter.
struct WotmodFolders {
    bool vehicles = false;
    bool small_icons = false;
};

// Unpacks the .wotmod (a zip archive) into `work_folder`, emptied first, and looks at its
// folders. Throws vorlix::Error (libzip's or the OS's message) when it cannot be unpacked.
WotmodFolders inspect_skin_wotmod(const std::filesystem::path& work_folder,
                                  const std::filesystem::path& wotmod);

// Unpacks the .wotmod (a zip archive) into a fresh UserTest folder in the local data folder and
// looks at its folders, without regard to letter case: a skin has res\vehicles and must not carry
// res\gui\maps\icons\vehicle\small. Throws vorlix::Error (libzip's or the OS's message) when the
// file cannot be unpacked; the window shows that and does not take the file either.
SkinFileCheck check_skin_wotmod(const LocalData& data, const std::filesystem::path& wotmod);

// "Add Image": appends the picture unless the list is full, in which case the message to show is
// returned and nothing changes.
std::optional<std::string> add_upload_picture(std::vector<std::string>& pictures,
                                              std::string picture);

// The checks before anything is sent, in order; the message of the first that fails. The name
// becomes a server file name, so a name that could leave UserSkin/ is refused after the empty-name
// check.
std::optional<std::string> check_skin_send(const UserSkinUpload& upload);

// The user-interface steps of a send. Each call is one step on the user-interface thread (the GUI
// hands it over and waits); tests record them.
class SkinUploadView {
public:
    virtual ~SkinUploadView() = default;
    virtual void show_message(const std::string& text) = 0;
    // Stops the keep-alive timer, disables the mod editor, the profile window and the upload
    // window, and brings the mod editor to the front when it is showing.
    virtual void take_windows() = 0;
    // The mod editor's progress bar.
    virtual void set_progress_maximum(std::int64_t bytes) = 0;
    // Enables the three windows again and starts the keep-alive timer.
    virtual void give_back_windows() = 0;
    // Closes the upload window, disables its send button and clears the file field, the name and
    // the picture list; the creator field keeps its text.
    virtual void close_and_clear_form() = 0;
};

// "OK, send the Skin to Vorlix Database", on the user-interface thread: runs check_skin_send and
// shows its message, or takes the windows and sets the progress maximum to the file's size.
// Returns whether the GUI is to start upload_user_skin.
bool begin_skin_send(const UserSkinUpload& upload, SkinUploadView& view);

// The upload worker, on the main connection (in the server base folder) while the windows are
// taken: UserSkin/<n>.wotmod, then UserSkin/<n>-<i>.jpg for the pictures in list order, then,
// when a creator is given, UserSkin/<n>.txt with the line "Skin created by: " + creator. It always
// ends by giving the windows back; after a success it shows "OK, Thank you very much" and closes
// the form, after a failure it logs "ERROR: User Skin Upload: " + the message and shows the
// message, keeping the form's content for another try.
void upload_user_skin(const UserSkinUpload& upload, const LocalData& data,
                      net::FtpConnection& main_connection, LiveLog& log, SkinUploadView& view);

}  // namespace vorlix
