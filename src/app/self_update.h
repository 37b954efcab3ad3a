#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/shell_port.h"
#include "core/app_config.h"
#include "core/dialog_question.h"
#include "core/local_data.h"
#include "core/text_list.h"
#include "net/ftp_connection.h"

namespace vorlix {

// "Exe Updater v1.4": any other local size is replaced from the server.
inline constexpr std::int64_t k_updater_size = 3478528;
inline constexpr std::string_view k_updater_server_folder = "EXE/";
inline constexpr std::string_view k_signature_suffix = ".sig";
inline constexpr std::string_view k_no_publisher_key_log_line =
    "ERROR: Updater.exe not started: no publisher key is configured";

class UpdateView {
public:
    virtual ~UpdateView() = default;
    virtual void log(const std::string& line) = 0;
    virtual DialogAnswer ask_with_buttons(const DialogQuestion& question) = 0;
    // Closing the start screen ends the program.
    virtual void close_start_screen() = 0;
};

// What starting the updater needs. The updater and its detached signature (name + ".sig") come
// from the server folder EXE/ into the local data folder.
struct UpdaterSetup {
    net::FtpConnection& main;
    const LocalData& data;
    // publisher_key verifies the updater (none: it never runs); updater names its file.
    const AppConfig::Update& config;
    ShellPort& shell;
    // Written into ExePlace.txt for the updater to find the program it replaces.
    std::filesystem::path program_executable;
};

struct VersionCheck {
    const TextList& server_settings;
    // The start screen's caption, the running program's version ("Vorlix 2.2.3a").
    std::string caption;
    // The settings box "Enable BETA MODE ...".
    bool beta_box_ticked = false;
};

// The check of an ordinary user: the beta caption applies when the beta box is ticked, else the
// released one (and BetaUpdate.txt goes). Starts the updater when the caption differs and then
// returns true: the start-up ends. Throws vorlix::Error when the server settings lack the line.
bool check_version(const VersionCheck& check, const UpdaterSetup& setup, UpdateView& view);

// The check in admin mode: only when the caption of the current beta mode (BetaUpdate.txt)
// differs, the admin is asked, and only Yes goes on to the update as in check_version. Returns
// true when the start-up ends.
bool check_version_as_admin(const VersionCheck& check, const UpdaterSetup& setup, UpdateView& view);

// Writes ExePlace.txt, refreshes the local updater unless it has the expected size, and starts it
// once its signature checks out, then closes the start screen. Transfer failures are logged and
// the hand-over goes on; only when the updater can neither be fetched nor started after a second
// attempt does the start screen stay as it is. An updater that fails the check is deleted.
void start_updater(const UpdaterSetup& setup, UpdateView& view);

}  // namespace vorlix
