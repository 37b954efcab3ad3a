/*
 * Decides at start-up whether the server is closed to this user, shows the administrator's message
 * and picture when it is, and then polls until the block ends. All server questions go through one
 * FTP connection, where a negative size is taken as a file that does not exist. The gate check
 * leaves a local copy of the block file, and the later message is read from that copy, so the gate
 * has to run before the message is shown.
 */
#include "app/blocked_server_gate.h"

#include "core/file_ops.h"
#include "core/text_list.h"
#include "platform/error.h"

#include <algorithm>
#include <cstddef>
#include <exception>

namespace vorlix {
namespace {

constexpr std::string_view k_yes = "YES";
constexpr std::size_t k_everyone_flag_line = 0;
constexpr std::size_t k_beta_flag_line = 1;
constexpr std::size_t k_message_first_line = 2;

// A file too short to have the line counts as not matching, so an empty block file leaves the gate
// open.
bool line_is(const TextList& lines, std::size_t index, std::string_view text) {
    return index < lines.size() && lines[index] == text;
}

std::string server_name(std::string_view name) {
    return std::string(name);
}

// The language name comes from the language table, which the server supplies.
bool is_plain_file_name_part(const std::string& language) {
    // The name becomes part of both a server path and a local path, so separators and ".." are
    // refused along with an empty name.
    return !language.empty() && language.find_first_of("/\\") == std::string::npos &&
           language.find("..") == std::string::npos;
}

TextList block_message(net::FtpConnection& main, const LocalData& data,
                       const std::string& language) {
    // Drops the two flag lines: a file of five lines leaves three, and the minimum keeps the erase
    // in range when there are fewer than two.
    TextList message = load_text_list(data.path(local_files::k_blocked_server), data.code_page());
    message.erase(message.begin(), message.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                         message.size(), k_message_first_line)));
    if (!is_plain_file_name_part(language)) {
        return message;
    }
    const std::string translated = "blocked_server_" + language + ".txt";
    if (main.size(translated) < 0) {
        return message;
    }
    main.get(translated, data.path(translated));
    return load_marked_text_list(data.path(translated), data.code_page());
}

std::optional<std::filesystem::path> block_picture(net::FtpConnection& main,
                                                   const LocalData& data) {
    const std::filesystem::path local = data.path(local_files::k_blocked_server_picture);
    const std::string name = server_name(local_files::k_blocked_server_picture);
    if (main.size(name) < 0) {
        // Without this, a picture from an earlier block would stay in the local data folder.
        delete_file_if_exists(local);
        return std::nullopt;
    }
    main.get(name, local);
    return local;
}

}  // namespace

GateResult pass_blocked_server_gate(net::FtpConnection& main, const LocalData& data) {
    const std::filesystem::path local = data.path(local_files::k_blocked_server);
    const std::string name = server_name(local_files::k_blocked_server);
    if (main.size(name) < 0) {
        delete_file_if_exists(local);
        return {};
    }
    main.get(name, local);
    const TextList flags = load_text_list(local);
    const bool beta = data.has_marker(local_files::k_beta_marker);
    return {.closed = line_is(flags, beta ? k_beta_flag_line : k_everyone_flag_line, k_yes),
            .beta_mode = beta};
}

void show_server_blocked(net::FtpConnection& main, const LocalData& data,
                         const std::string& language, BlockedServerView& view) {
    view.lock_start_screen();
    view.start_keep_alive();
    view.log(std::string(k_server_blocked_log_line));
    view.enable_start_screen();
    // Message and picture are both fetched before the window opens, so a failed transfer leaves
    // the start screen already locked, logged and enabled.
    const TextList message = block_message(main, data, language);
    const std::optional<std::filesystem::path> picture = block_picture(main, data);
    view.show_blocked_window(message, picture);
}

BlockedServerPoll::BlockedServerPoll(net::FtpConnection& main, const LocalData& data,
                                     net::KeepAlive& keep_alive, BlockedServerPollView& view)
    : m_main(main), m_data(data), m_keep_alive(keep_alive), m_view(view) {}

void BlockedServerPoll::tick() {
    // The counter needs no reset here: start() at the end of the tick begins it afresh.
    m_keep_alive.stop();
    try {
        if (m_main.size(server_name(local_files::k_blocked_server)) == -1) {
            announce_ready();
        } else {
            // The content goes to a separate probe file, which leaves the local block file
            // untouched; the transfer itself is what keeps the connection in use.
            m_main.get(server_name(local_files::k_blocked_server),
                       m_data.path(local_files::k_blocked_server_probe));
        }
    } catch (const Error&) {
        return;
    }
    m_keep_alive.start();
}

void BlockedServerPoll::announce_ready() {
    const std::filesystem::path sound = m_data.path(local_files::k_server_ready_sound);
    const std::string name = server_name(local_files::k_server_ready_sound);
    // Downloaded only when there is no local copy yet and the server has the sound.
    if (local_file_size(sound) < 0 && m_main.size(name) >= 0) {
        m_main.get(name, sound);
    }
    if (m_view.sound_option_ticked()) {
        try {
            m_view.play_ready_sound(sound);
        } catch (const std::exception&) {
            // A missing or unplayable sound must not hide the announcement.
        }
    }
    m_view.start_blink();
    // Reached only when the transfers above succeeded; if one throws, the poll stays on and the
    // next tick tries the announcement again.
    m_view.stop_poll();
}

std::string blink_text(const std::string& current) {
    // Alternates between the two texts, so feeding each result back in makes the label blink.
    return current.empty() ? std::string(k_server_ready_text) : std::string();
}

void open_server_link(const TextList& server_settings, std::size_t line, ShellPort& shell) {
    if (line < server_settings.size() && !server_settings[line].empty()) {
        shell.open(server_settings[line]);
    }
}

}  // namespace vorlix
