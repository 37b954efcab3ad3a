#pragma once

#include <string>
#include <string_view>

#include "admin/admin_session.h"
#include "app/apply_server_settings.h"
#include "app/startup_mode.h"
#include "core/app_config.h"
#include "core/external_apps.h"
#include "core/language_table.h"
#include "core/live_log.h"
#include "core/local_data.h"
#include "core/text_list.h"
#include "mods/media_queue.h"
#include "mods/mod_catalog.h"
#include "net/server_connections.h"
#include "skins/skin_media.h"

namespace vorlix {

// The start screen's caption is the program's version; the server compares it with its own.
inline constexpr std::string_view k_program_caption = "Vorlix 2.2.3a";
inline constexpr std::string_view k_application_title = "Vorlix 2";
inline constexpr std::string_view k_game_executable = "WorldOfTanks.exe";

struct AppFlags {
    bool beta = false;
    bool skin_admin = false;
    // Set when the game directory is missing; saving the settings then ends the program.
    bool restart_needed = false;
    // Set by an uninstall: the data folder is gone, so the profile window's close writes no log
    // history.
    bool skip_log_history = false;
};

// Everything the program holds for the whole run, owned by the front end and passed by
// reference. The start-up fills it; later work reads it and changes only what it owns.
struct AppState {
    // The data folder's lists are kept in the code page vorlix.ini names.
    explicit AppState(AppConfig config_, std::filesystem::path data_folder)
        : config(std::move(config_)),
          data(std::move(data_folder), CodePage::by_name(config.game.codepage)) {}

    AppConfig config;
    LocalData data;
    StartupMode mode;
    AppFlags flags;
    LiveLog log;
    net::ServerConnections connections;

    TextList server_settings;
    ModCatalog mod_catalog;
    TextList local_settings;
    TextList option_catalog;
    TextList language_table;
    TextList local_catalog_copy;
    TextList missed_mods;
    TextList installed_lists_index;
    TextList skin_catalog;
    TextList profiles;

    // Line 2 of the local settings: a folder, or "none".
    std::string game_directory{"none"};
    // The folder below mods\ and res_mods\ that mods go into (server settings line 1).
    std::string game_version;
    std::optional<std::string> current_profile;
    std::string language{"English"};
    LanguageTexts language_texts;
    std::optional<AppliedServerSettings> server;
    // Mods whose media the background media thread fetches; the start-up's reconciliation
    // fills it.
    MediaQueue media_queue;
    // Skins whose media the skins' background media thread fetches; the skin update fills it.
    SkinMediaQueue skin_media_queue;
    // 3rdparty.txt as the settings window shows it.
    ExternalApps external_apps;
    // The program version the server named before the first admin action; the admin saves of
    // the server settings refuse once it changes.
    std::optional<ProgramVersion> admin_started_version;
};

}  // namespace vorlix
