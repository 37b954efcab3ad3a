#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "admin/admin_session.h"
#include "core/local_data.h"
#include "core/text_list.h"

namespace vorlix::admin {

inline constexpr std::string_view k_missing_ready_sound_message =
    "ATTENTION! NO SERVER READY SOUND FILE on Server! Please upload a MP3 !";
inline constexpr std::string_view k_block_deleted_message = "OK deleted block file";
inline constexpr std::string_view k_picture_too_big_message =
    "Picture Filesize is over 150kb! Please reduce the filesize first";
inline constexpr std::string_view k_sound_too_big_message =
    "Sound Filesize is over 150kb! Please reduce the filesize first";
// Every blocked client downloads the picture, and the waiting ones the sound.
inline constexpr std::int64_t k_max_block_media_size = 150000;

// What blocked_server.txt says, as "Check Server State" shows it.
struct BlockState {
    bool users = false;
    bool beta = false;
    // Lines 2 onward (UTF-8).
    TextList message{};
    // The local copy of blocked_server.jpg when the server has one.
    std::optional<std::filesystem::path> picture{};
    bool ready_sound_on_server = false;
};

// Fetches blocked_server.txt and blocked_server.jpg into the local data folder, or deletes the
// local copies when the server has none. Throws vorlix::Error when a transfer fails.
BlockState read_block_state(AdminSession& session, const LocalData& data);

// The translated message of `language` (UTF-8), fetched into the local data folder; nothing when
// the server has none. Throws vorlix::Error for a language name that is no plain file name part.
std::optional<TextList> read_block_translation(AdminSession& session, const LocalData& data,
                                               const std::string& language);

// Saves the block: both flags off deletes blocked_server.txt (errors ignored) and gives true;
// otherwise the flags and the message replace it through Admin\temp.txt (in the code page) and
// false. Throws vorlix::Error before anything is sent when the code page cannot hold the message.
bool save_block(AdminSession& session, const LocalData& data, const BlockState& state);

// blocked_server_<language>.txt, UTF-16 with byte-order mark, through Admin\temp.txt; the
// language name must be a plain file name part.
void save_block_translation(AdminSession& session, const LocalData& data,
                            const std::string& language, const TextList& message);

// Uploads the picture as blocked_server.jpg or the sound as vx_server_ready.mp3; a file over
// k_max_block_media_size gives the refusal to show and sends nothing.
std::optional<std::string> upload_block_picture(AdminSession& session,
                                                const std::filesystem::path& picture);
std::optional<std::string> upload_ready_sound(AdminSession& session,
                                              const std::filesystem::path& sound);

// Deletes blocked_server.jpg on the server; errors are ignored.
void delete_block_picture(AdminSession& session) noexcept;

}  // namespace vorlix::admin
