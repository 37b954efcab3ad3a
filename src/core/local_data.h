#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/codec.h"

namespace vorlix {

// Names of the files and folders kept in the local data folder, spelled as the Windows program
// spells them so that a data folder copied from there keeps working.
namespace local_files {

// Folders created at every start, in this order.
inline constexpr std::string_view k_media_folder = "MEDIA";
inline constexpr std::string_view k_zip_folder = "ZIP";
inline constexpr std::string_view k_files_folder = "FILES";
inline constexpr std::string_view k_installed_lists_folder = "inf_active";
inline constexpr std::string_view k_options_folder = "OPT";
inline constexpr std::string_view k_news_folder = "news";

// Folders created on demand.
inline constexpr std::string_view k_admin_folder = "Admin";
inline constexpr std::string_view k_user_test_folder = "UserTest";
inline constexpr std::string_view k_skin_images_folder = "skinimg";
inline constexpr std::string_view k_skin_upload_folder = "SkinUP";
inline constexpr std::string_view k_skin_upload_media_folder = "SkinUPMedia";
inline constexpr std::string_view k_admin_test_zip_folder = "AdminTestZIP";
inline constexpr std::string_view k_skins_folder = "Skins";
inline constexpr std::string_view k_export_work_folder = "tempexport";
inline constexpr std::string_view k_import_lists_work_folder = "TEMPimpINF";
inline constexpr std::string_view k_import_options_work_folder = "TEMPimpOPT";

// Marker files: their existence switches behaviour (ADMIN.txt also carries the admin code).
inline constexpr std::string_view k_admin_marker = "ADMIN.txt";
inline constexpr std::string_view k_test_server_marker = "TEST_SERVER.txt";
inline constexpr std::string_view k_skin_admin_marker = "SKIN_ADMIN.txt";
inline constexpr std::string_view k_tls_marker = "NEW_CONNECTION.txt";
inline constexpr std::string_view k_beta_marker = "BetaUpdate.txt";

// Settings, lists and histories.
inline constexpr std::string_view k_local_settings = "settings_local.txt";
inline constexpr std::string_view k_user_profiles = "user_profiles.txt";
inline constexpr std::string_view k_external_apps = "3rdparty.txt";
inline constexpr std::string_view k_profile_window_history = "VorlixLogHistory.txt";
inline constexpr std::string_view k_mod_editor_history = "vxloghistory.log";
inline constexpr std::string_view k_favourite_skins = "Fav.skin";
inline constexpr std::string_view k_local_catalog_copy = "local_list.txt";
inline constexpr std::string_view k_bug_report_user = "BugReportUser.txt";
inline constexpr std::string_view k_bug_report_archive = "userBugreportConfig.zip";
inline constexpr std::string_view k_uninstalls = "UNINSTALLS.txt";
// The mods whose media archive the server does not have, with the media stamp of that answer.
inline constexpr std::string_view k_media_not_on_server = "media_not_on_server.txt";

// Master files downloaded at every start and the server's notices.
inline constexpr std::string_view k_server_settings = "settings_server.txt";
inline constexpr std::string_view k_mod_catalog = "server_list.txt";
inline constexpr std::string_view k_option_catalog = "optionenkatalog.txt";
inline constexpr std::string_view k_language_table = "languages.txt";
inline constexpr std::string_view k_updater_texts = "updaterstring.txt";
inline constexpr std::string_view k_skin_catalog = "skincatalog.txt";
inline constexpr std::string_view k_skin_catalog_new = "skincatalogNEW.txt";
inline constexpr std::string_view k_keep_alive_probe = "NOOP.txt";
inline constexpr std::string_view k_blocked_server = "blocked_server.txt";
inline constexpr std::string_view k_blocked_server_picture = "blocked_server.jpg";
inline constexpr std::string_view k_blocked_server_probe = "NOOP_blocked.txt";
inline constexpr std::string_view k_ticket_count = "TicketCount.txt";
inline constexpr std::string_view k_exe_place = "ExePlace.txt";
inline constexpr std::string_view k_updater = "Updater.exe";

// Sound effects.
inline constexpr std::string_view k_sound_click = "clickonbutton.wav";
inline constexpr std::string_view k_sound_type = "type.wav";
inline constexpr std::string_view k_sound_checklist = "checklist.wav";
inline constexpr std::string_view k_sound_error = "error.wav";
inline constexpr std::string_view k_sound_game_start = "gamestart.wav";
inline constexpr std::string_view k_sound_install_mods = "installmods.wav";
inline constexpr std::string_view k_sound_switch_profile = "switchProfile.wav";
inline constexpr std::string_view k_sound_upgrade_complete = "upgradecomplete.wav";

}  // namespace local_files

// The local data folder. The platform layer finds where it is; this class knows what is in it.
class LocalData {
public:
    // `code_page` is the game's 8-bit code page, the encoding of the lists kept here (profile
    // list, local settings, catalog copies, installed-files lists, Fav.skin).
    explicit LocalData(std::filesystem::path folder,
                       const CodePage& code_page = CodePage::windows_1252());

    const std::filesystem::path& folder() const { return m_folder; }
    const CodePage& code_page() const { return *m_code_page; }

    // A name relative to the folder, written with either separator ("settings_local.txt",
    // "OPT\<profile>.txt"). Nothing is confined here: a name from outside input must be checked
    // by the caller first.
    std::filesystem::path path(std::string_view name) const;

    // A path built below the folder (by path() or a context) as it is found on disk: a data folder
    // copied from Windows may spell OPT, inf_active or FILES in another letter case.
    std::filesystem::path on_disk(const std::filesystem::path& path) const;

    // Creates, where missing, the folder itself and MEDIA, ZIP, FILES, inf_active, OPT and news in
    // this order, then remove_stray_temps. Throws vorlix::Error naming the folder that could not
    // be created.
    void create_folders() const;
    // Takes out what an interrupted transfer, extraction or save left beside its target in the
    // data folder and its subfolders (part of create_folders).
    void remove_stray_temps() const;

    // Creates the Admin folder where missing (admin mode only).
    void create_admin_folder() const;

    // Whether the marker file exists; its content does not matter.
    bool has_marker(std::string_view name) const;

    // Whether ADMIN.txt exists and its first line equals the configured code exactly. An empty
    // file has no first line and an empty configured code never matches: a configuration
    // without an admin code must not open admin mode to anyone. Throws vorlix::Error when the
    // file exists but cannot be read.
    bool admin_code_matches(const std::string& configured_code) const;

private:
    std::filesystem::path m_folder;
    const CodePage* m_code_page;
};

}  // namespace vorlix
