#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/shell_port.h"
#include "core/local_data.h"
#include "core/text_list.h"
#include "net/ftp_connection.h"
#include "net/keep_alive.h"

namespace vorlix {

namespace local_files {
inline constexpr std::string_view k_server_ready_sound = "vx_server_ready.mp3";
}  // namespace local_files

inline constexpr std::string_view k_server_blocked_log_line =
    "INFO: Server is blocked because Game Updates or Vorlix Server maintenance. Please try again "
    "later or join us Discord for more Informations";
inline constexpr std::string_view k_server_ready_text = "Server is READY! Restart Vorlix!";
inline constexpr std::chrono::milliseconds k_blocked_poll_interval{60000};
inline constexpr std::chrono::milliseconds k_blink_interval{750};

struct GateResult {
    bool closed = false;
    // Whether BetaUpdate.txt exists, decided only when the server has a block file.
    std::optional<bool> beta_mode;
};

// Reads the block flags from the server (blocked_server.txt in the current folder): without the
// file the gate is open and a stale local copy is deleted; with it, the local copy is refreshed
// and line 1 ("YES") closes the gate for beta users, line 0 for everyone else. Transfer and file
// failures throw vorlix::Error: the start-up ends there.
GateResult pass_blocked_server_gate(net::FtpConnection& main, const LocalData& data);

class BlockedServerView {
public:
    virtual ~BlockedServerView() = default;
    // The play-mode panels, speed buttons and profile box refuse clicks.
    virtual void lock_start_screen() = 0;
    // Restarts the caller's keep-alive, since the start-up ends before its own last step.
    virtual void start_keep_alive() = 0;
    virtual void log(const std::string& line) = 0;
    virtual void enable_start_screen() = 0;
    // Brings the blocked-server window in front of the start screen; the message is 8-bit text.
    virtual void show_blocked_window(const TextList& message,
                                     const std::optional<std::filesystem::path>& picture) = 0;
};

// Shows a closed gate: locks and enables the start screen, logs the block and shows the
// administrator's message, in `language` when the server has blocked_server_<language>.txt, and
// picture. A language name that could leave the local data folder gets no translated message.
// Transfer failures throw vorlix::Error before the window is shown.
void show_server_blocked(net::FtpConnection& main, const LocalData& data,
                         const std::string& language, BlockedServerView& view);

class BlockedServerPollView {
public:
    virtual ~BlockedServerPollView() = default;
    virtual bool sound_option_ticked() = 0;
    // May throw; a sound that cannot play is ignored.
    virtual void play_ready_sound(const std::filesystem::path& sound) = 0;
    virtual void start_blink() = 0;
    virtual void stop_poll() = 0;
};

// The blocked-server window's poll for the end of the block, ticked every 60 s while enabled.
// Its transfers keep the connection alive, so the keep-alive pauses during a tick; a tick whose
// transfer fails ends at once and leaves the keep-alive paused until a later tick completes.
class BlockedServerPoll {
public:
    BlockedServerPoll(net::FtpConnection& main, const LocalData& data, net::KeepAlive& keep_alive,
                      BlockedServerPollView& view);

    void tick();

private:
    void announce_ready();

    net::FtpConnection& m_main;
    const LocalData& m_data;
    net::KeepAlive& m_keep_alive;
    BlockedServerPollView& m_view;
};

// The blinking label's next text (every 750 ms once the block has ended).
std::string blink_text(const std::string& current);

// Opens a link of the server settings ("Discord Community": server_settings_line::k_discord_link,
// "Homepage": k_homepage_link) when the line exists and is not empty.
void open_server_link(const TextList& server_settings, std::size_t line, ShellPort& shell);

}  // namespace vorlix
