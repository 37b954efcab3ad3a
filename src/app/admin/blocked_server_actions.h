#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "admin/admin_view.h"
#include "admin/blocked_server_admin.h"

namespace vorlix {

struct AppState;

// The "Blocked Server" tab's actions, each on the thread that runs the form's background work,
// through a session on the admin account (run_admin_action). Nothing when it failed.

// "Check Server State": the block as the server has it; without vx_server_ready.mp3 the admin is
// told to upload one.
std::optional<admin::BlockState> check_server_state(AppState& state, AdminView& view);

// The language selector: the translated message of `language`, empty when the server has none.
std::optional<TextList> load_block_translation(AppState& state, AdminView& view,
                                               const std::string& language);

// "Save changes on Server": with a language, its translated message; without, the flags and the
// message ("OK deleted block file" when both flags are off, which removes the block). "OK".
bool save_block_changes(AppState& state, AdminView& view,
                        const std::optional<std::string>& language, const admin::BlockState& block);

// "Upload / replace picture" ("OK" also when `picture` is nothing: the dialog was cancelled),
// "delete pic on server" and "Upload / replace Sound File"; the size limit is checked first.
bool upload_block_picture(AppState& state, AdminView& view,
                          const std::optional<std::filesystem::path>& picture);
bool delete_block_picture(AppState& state, AdminView& view);
bool upload_ready_sound(AppState& state, AdminView& view,
                        const std::optional<std::filesystem::path>& sound);

// One change of the block from the command line: the flag of players or of beta users set or
// cleared, the other as the server has it; a new message (lines, UTF-8) replaces the old one, in
// `language` when given; a picture is uploaded first. Both flags off removes the block.
struct BlockChange {
    bool beta = false;
    bool blocked = true;
    std::optional<TextList> message{};
    std::optional<std::string> language{};
    std::optional<std::filesystem::path> picture{};
};
bool change_block(AppState& state, AdminView& view, const BlockChange& change);

}  // namespace vorlix
