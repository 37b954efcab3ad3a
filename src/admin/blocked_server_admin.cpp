/*
 * Reads and changes the server-side block: a text file of two flag lines followed by a message,
 * translations of that message, a picture and a sound. Reading the texts and the picture goes
 * through refresh_local_copy, so the local data folder follows the server, including the absence
 * of a file. Text is saved through replace_through_copy, which finishes a local file before the
 * server's one is replaced. Media go through upload_media, which tests the size first.
 */
#include "admin/blocked_server_admin.h"

#include "core/file_ops.h"
#include "mods/mod_context.h"
#include "platform/error.h"

namespace vorlix::admin {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view k_yes = "YES";
constexpr std::string_view k_no = "NO";
// The main message and the translations share this one scratch file, so a save must finish before
// the next one starts.
constexpr std::string_view k_upload_copy = "Admin\\temp.txt";
const std::string k_block_file{local_files::k_blocked_server};
const std::string k_picture{local_files::k_blocked_server_picture};
const std::string k_ready_sound = "vx_server_ready.mp3";

// Fetches a server file over its local copy, or deletes the copy; whether the server had it.
bool refresh_local_copy(AdminSession& session, const std::string& name, const fs::path& local) {
    // A negative size is how a missing server file is recognised. The local copy is deleted then,
    // because a stale one would keep showing a block or picture the server no longer has.
    if (session.connection().size(name) < 0) {
        delete_file_if_exists(local);
        return false;
    }
    session.connection().get(name, local);
    return true;
}

// Clients build the translated file's local name from their language too: a name that could
// leave a folder never becomes a file name here.
std::string translation_name(const std::string& language) {
    require_plain_name("language name", language);
    return "blocked_server_" + language + ".txt";
}

// The order matters: `write` completes the local copy before replace_file runs, so text that
// cannot be written throws while the server still holds its previous file.
void replace_through_copy(AdminSession& session, const LocalData& data, const std::string& name,
                          const std::function<void(const fs::path&)>& write) {
    data.create_admin_folder();
    const fs::path copy = data.path(k_upload_copy);
    write(copy);
    session.replace_file(copy, name);
    delete_file_if_exists(copy);
}

std::optional<std::string> upload_media(AdminSession& session, const fs::path& file,
                                        const std::string& name, std::string_view too_big) {
    // Exactly 150000 bytes still passes and 150001 is refused. The refusal is returned as text,
    // while a failing transfer throws.
    if (local_file_size(file) > k_max_block_media_size) {
        return std::string(too_big);
    }
    session.replace_file(file, name);
    return std::nullopt;
}

}  // namespace

BlockState read_block_state(AdminSession& session, const LocalData& data) {
    BlockState state;
    state.ready_sound_on_server = session.connection().size(k_ready_sound) >= 0;
    const fs::path picture = data.path(k_picture);
    if (refresh_local_copy(session, k_picture, picture)) {
        state.picture = picture;
    }
    const fs::path block = data.path(k_block_file);
    if (refresh_local_copy(session, k_block_file, block)) {
        // The lines "YES", "NO", "Back soon" give users on, beta off and a message of one line.
        // The comparison is exact, so "yes" or a missing line counts as off.
        TextList lines = load_text_list(block, data.code_page());
        state.users = !lines.empty() && lines[0] == k_yes;
        state.beta = lines.size() > 1 && lines[1] == k_yes;
        // The erase is capped at the number of lines present, so a file with one line or none
        // leaves an empty message instead of erasing past the end.
        lines.erase(lines.begin(), lines.begin() + std::min<std::size_t>(2, lines.size()));
        state.message = std::move(lines);
    }
    return state;
}

std::optional<TextList> read_block_translation(AdminSession& session, const LocalData& data,
                                               const std::string& language) {
    const std::string name = translation_name(language);
    const fs::path local = data.path(name);
    if (!refresh_local_copy(session, name, local)) {
        return std::nullopt;
    }
    return load_marked_text_list(local, data.code_page());
}

bool save_block(AdminSession& session, const LocalData& data, const BlockState& state) {
    // With both flags off there is no block to describe, so state.message is not saved. The result
    // tells the caller whether the file was to be deleted or was written.
    if (!state.users && !state.beta) {
        try {
            session.connection().delete_file(k_block_file);
        } catch (const Error&) {
            // Nothing to delete is what was asked for.
        }
        return true;
    }
    // The flags must stay in this order ahead of the message, since read_block_state finds them by
    // position. A block for beta alone starts with "NO", "YES".
    TextList lines{std::string(state.users ? k_yes : k_no), std::string(state.beta ? k_yes : k_no)};
    lines.insert(lines.end(), state.message.begin(), state.message.end());
    replace_through_copy(session, data, k_block_file, [&](const fs::path& copy) {
        save_text_list(copy, lines, data.code_page());
    });
    return false;
}

void save_block_translation(AdminSession& session, const LocalData& data,
                            const std::string& language, const TextList& message) {
    const std::string name = translation_name(language);
    replace_through_copy(session, data, name,
                         [&](const fs::path& copy) { save_utf16_text_list(copy, message); });
}

std::optional<std::string> upload_block_picture(AdminSession& session, const fs::path& picture) {
    return upload_media(session, picture, k_picture, k_picture_too_big_message);
}

std::optional<std::string> upload_ready_sound(AdminSession& session, const fs::path& sound) {
    return upload_media(session, sound, k_ready_sound, k_sound_too_big_message);
}

void delete_block_picture(AdminSession& session) noexcept {
    try {
        session.connection().delete_file(k_picture);
    } catch (const Error&) {
        // A picture already gone is what was asked for.
    }
}

}  // namespace vorlix::admin
