/*
 * Runs the start-up as a chain of steps on the calling thread, each filling part of the shared
 * AppState that later steps read. The chain stops at the first step that returns false. Steps that
 * can be done without log their Error and let the chain go on, while an exception they do not
 * catch ends the run. The order carries dependencies: the mode picks the server folder before the
 * connection is made, the local settings give the game directory before it is checked, and the
 * language texts are loaded before the category captions that use them.
 */
#include "app/startup_sequence.h"

#include "core/date_time.h"
#include "core/file_ops.h"
#include "core/local_settings.h"
#include "net/connect_server.h"
#include "platform/error.h"
#include "profiles/legacy_profile_paths.h"

namespace vorlix {
namespace {

using namespace local_files;
namespace line = local_settings_line;

// One run of the sequence; every step returns false when the start-up ends there.
class Startup {
public:
    // Only references are kept, so the state, view, environment and hooks must outlive the run.
    Startup(AppState& state, StartupView& view, const StartupEnvironment& environment,
            StartupHooks& hooks)
        : m_state(state), m_view(view), m_environment(environment), m_hooks(hooks) {}

    // The && chain is evaluated left to right and skips everything after the first false, so a
    // step may rely on all steps named before it. Moving one means checking which state members it
    // reads and which it fills. Both a false step and a caught exception give ended_early; the
    // difference is that a step returning false has already told the user what is needed.
    StartupResult run() {
        try {
            const bool completed =
                log_start() && check_data_folder() && decide_mode() && create_folders() &&
                set_up_tls() && connect() && load_local_settings() && check_version() &&
                refuse_running_game() && load_option_catalog() && apply_game_directory() &&
                finish_interrupted_work() && load_language() && apply_display() && pass_gate() &&
                reconcile() && load_skin_catalog() && start_background_work();
            return completed ? StartupResult::completed : StartupResult::ended_early;
        } catch (const std::exception& error) {
            // An unguarded step has failed: the start-up ends, and the log says why rather than
            // leaving a disabled start screen without a word.
            m_view.show_log();
            m_view.log(std::string("ERROR: ") + error.what());
            return StartupResult::ended_early;
        }
    }

private:
    bool log_start() {
        m_start_line =
            "INFO: Start " + std::string(k_program_caption) + " - " + current_date_time_text();
        m_view.log(m_start_line);
        // Must come before set_up_tls and connect, which both work on these connections.
        net::configure_server_connections(m_state.connections, m_state.config);
        return true;
    }

    bool check_data_folder() {
        const std::string folder = m_state.data.folder().string();
        // The folder is searched in both separator spellings, and a match anywhere in the path
        // counts, so a subfolder of the temporary folder is refused as well.
        if (folder.find("\\AppData\\Local\\Temp") == std::string::npos &&
            folder.find("/AppData/Local/Temp") == std::string::npos) {
            return true;
        }
        const std::string text =
            "Please extract first Vorlix.exe... Vorlix cannot run at \\AppData\\Local\\Temp";
        m_view.show_message(text);
        m_view.log(text);
        m_view.close_start_screen();
        return false;
    }

    bool decide_mode() {
        // Has to be settled before connect, which passes mode.base_dir on as the server folder of
        // the session.
        m_state.mode = determine_startup_mode(m_state.data, m_state.config.admin.code);
        if (m_state.mode.admin) {
            m_view.enable_admin_ui();
            m_state.data.create_admin_folder();
            if (m_state.mode.test_server) {
                m_view.log("!!! TEST SERVER DIRECTORY !!!");
                m_view.show_test_server_label();
            }
        }
        return true;
    }

    bool create_folders() {
        m_state.data.create_folders();
        return true;
    }

    // A failure here is only logged and the start-up goes on to connect. The switch must be set
    // before that step opens the session.
    bool set_up_tls() {
        try {
            // TLS comes from the linked library, so it is never missing here.
            if (m_state.data.has_marker(k_tls_marker)) {
                m_view.tick_tls_box();
                net::set_explicit_tls(m_state.connections, true);
            }
        } catch (const Error& error) {
            m_view.log(std::string("ERROR: TLS Loading Error: ") + error.what());
        }
        return true;
    }

    bool connect() {
        const std::filesystem::path settings_file = m_state.data.path(k_server_settings);
        // On a first run there is no such file yet, and the request then carries the list as it
        // stands in the state.
        if (is_file(settings_file)) {
            m_state.server_settings = load_text_list(settings_file, ByteOrderMark::drop);
        }
        const net::ConnectRequest request{m_state.server_settings, m_state.config.server,
                                          m_state.data, m_state.mode.base_dir};
        // The request refers to the list, the configuration and the data held in the state, so
        // these have to stay in place during the call. A false result ends the start-up without a
        // further message from here.
        if (!net::connect_server(m_state.connections, request, m_view)) {
            return false;
        }
        // Read a second time because the copy loaded above dates from before the session; the
        // later steps work on this one.
        m_state.server_settings = load_text_list(settings_file, ByteOrderMark::drop);
        // A damaged file (a proxy's error page, a cut transfer) must not reach the version
        // check, which would take its first line for a new program version and fetch an updater.
        if (m_state.server_settings.size() < server_settings_line::k_fixed_line_count) {
            // Nothing in this step catches it, so run() shows the log, writes the message and ends
            // the start-up before check_version is reached.
            throw Error(std::string(k_server_settings) + " has " +
                        std::to_string(m_state.server_settings.size()) + " lines, fewer than its " +
                        std::to_string(server_settings_line::k_fixed_line_count) + " fixed lines");
        }
        m_state.mod_catalog =
            load_text_list(m_state.data.path(k_mod_catalog), m_state.data.code_page());
        return true;
    }

    // With a settings file, the saved lines and the profiles are loaded and applied; without one,
    // defaults are built, saved and shown as a first run. An Error in either branch is logged and
    // the start-up continues with whatever the state holds by then.
    bool load_local_settings() {
        try {
            const std::filesystem::path file = m_state.data.path(k_local_settings);
            if (is_file(file)) {
                m_state.local_settings = load_local_settings_list(m_state.data);
                m_state.profiles = load_profile_list(m_state.data);
                // Done before the settings are applied, because apply_local_settings is given the
                // profile list and should see the renamed paths.
                rename_legacy_profile_paths(m_state.data, m_state.profiles, m_state.log);
                LocalSettingsView settings;
                try {
                    apply_local_settings(m_state.local_settings, m_state.profiles,
                                         m_state.data.has_marker(k_beta_marker), settings);
                } catch (...) {
                    // The values read before the failing line are still taken over, so one damaged
                    // line does not cost the user the good ones above it. The rethrow then lets
                    // the outer handler log the cause.
                    take_local_settings(settings);
                    throw;
                }
                take_local_settings(settings);
            } else {
                m_state.local_settings =
                    default_local_settings(m_environment.game_directory_candidates);
                // take_local_settings is not called in this branch, so the directory is copied
                // into the state here; apply_game_directory would otherwise not see it.
                m_state.game_directory = m_state.local_settings[line::k_game_directory];
                save_local_settings_list(m_state.data, m_state.local_settings);
                m_view.show_first_run_settings(m_state.game_directory);
            }
        } catch (const Error& error) {
            m_view.show_log();
            m_view.log(std::string("ERROR: Loading Local Settings (") + error.what() + ")");
        }
        return true;
    }

    void take_local_settings(const LocalSettingsView& settings) {
        // An empty directory, as left when the settings broke off before that line, does not
        // overwrite the one already in the state.
        m_state.game_directory =
            settings.game_directory.empty() ? m_state.game_directory : settings.game_directory;
        m_state.current_profile = settings.selected_profile;
        m_state.flags.beta = settings.beta_mode;
        m_auto_language = settings.auto_language;
        m_news_at_start = settings.news_at_start;
        m_view.show_local_settings(settings);
        for (const std::string& log_line : settings.log_lines) {
            m_view.log(log_line);
        }
    }

    // Runs after the local settings because the beta flag comes from them, and after connect
    // because the version is compared with the downloaded server settings.
    bool check_version() {
        const UpdaterSetup setup{m_state.connections.main, m_state.data, m_state.config.update,
                                 m_environment.shell, m_environment.program_executable};
        const VersionCheck check{m_state.server_settings, std::string(k_program_caption),
                                 m_state.flags.beta};
        if (m_state.mode.admin) {
            // The saved line is used when the list is long enough to hold that index; otherwise
            // the directory in the state stands in, which avoids reading past the end of a short
            // list.
            const std::string game = m_state.local_settings.size() > line::k_game_directory
                                         ? m_state.local_settings[line::k_game_directory]
                                         : m_state.game_directory;
            for (const std::string& log_line :
                 check_game_exe_hashes(game, m_state.server_settings)) {
                m_view.log(log_line);
            }
            // The check answers true when the start-up has to end, while a step answers true to go
            // on, hence the negation here and below.
            return !check_version_as_admin(check, setup, m_view);
        }
        // The qualifier is needed: inside the class the plain name finds this member function,
        // which hides the free function and takes no arguments.
        return !vorlix::check_version(check, setup, m_view);
    }

    // Placed before the steps that work in the game folder, so finish_interrupted_work can count
    // on the game being closed.
    bool refuse_running_game() {
        if (!m_environment.is_process_running(k_game_executable)) {
            return true;
        }
        m_view.show_message("Close World of Tanks first");
        m_view.close_start_screen();
        return false;
    }

    // The option catalog is not required for a start: a load Error is logged and the list in the
    // state stays as it was.
    bool load_option_catalog() {
        try {
            m_state.option_catalog = load_text_list(m_state.data.path(k_option_catalog));
        } catch (const Error& error) {
            m_view.log(std::string("ERROR: Loading Mods-OptionCatalog: ") + error.what());
        }
        return true;
    }

    bool apply_game_directory() {
        // Cleared first, so the flag ends up true only if this run finds no usable directory.
        m_state.flags.restart_needed = false;
        const bool none = m_state.game_directory == local_settings_value::k_none;
        std::error_code error;
        // The error_code overload reports a path that cannot be examined as "not a directory"
        // instead of throwing, so such a path also leads to the question. The "none" value is
        // caught before the disk is asked.
        if (none || !std::filesystem::is_directory(m_state.game_directory, error)) {
            m_view.ask_for_game_directory();
            m_state.flags.restart_needed = true;
            return false;
        }
        ServerSettingsOutcome outcome =
            apply_server_settings({m_state.server_settings, m_state.game_directory, m_state.data},
                                  m_state.connections.main);
        // Taken whether or not the settings were applied; only `applied` is optional.
        m_state.game_version = outcome.versions.game_version;
        if (outcome.applied && m_state.mode.admin) {
            for (const SkippedEntry& skipped : outcome.applied->skipped_entries) {
                m_view.log("ADMIN: settings_server.txt entry refused, it leaves its folder: " +
                           std::string(skipped.section) + " " + skipped.entry);
            }
        }
        // A copy, since show_server_settings below still needs the whole outcome. When nothing was
        // applied, this empties the state's server value too.
        m_state.server = outcome.applied;
        m_view.show_server_settings(outcome);
        return true;
    }

    // The earliest point that has all it takes: the game directory, the server settings (version
    // and backup-config folders), the profile list, a connection for a mod not in the cache, and
    // the game not running.
    bool finish_interrupted_work() {
        // An Error from the hook opens the log but does not stop the start-up; any other exception
        // type passes on to run().
        try {
            m_hooks.finish_interrupted_work(m_state, m_view);
        } catch (const Error& error) {
            m_view.show_log();
            m_view.log(std::string("ERROR: Finishing interrupted work (") + error.what() + ")");
        }
        return true;
    }

    bool load_language() {
        try {
            m_state.language_table = load_language_table(m_state.data.path(k_language_table));
            LanguageShown shown;
            shown.languages = available_languages(m_state.language_table);
            // The saved language is the starting point, and the default language replaces it when
            // no settings were loaded at all.
            shown.selected = m_state.local_settings.empty()
                                 ? std::string(local_settings_value::k_default_language)
                                 : m_state.local_settings[line::k_language];
            if (m_auto_language) {
                // Two conditions must hold before the system language wins: a match was found, and
                // its index lies within the languages this table offers. With 5 languages, index 4
                // is accepted and index 5 leaves the saved choice alone.
                if (const auto index =
                        select_windows_language(m_environment.system_language, shown.selected);
                    index && *index < shown.languages.size()) {
                    shown.selected = shown.languages[*index];
                    set_language_line(m_state.local_settings, shown.selected);
                }
            }
            m_state.language = shown.selected;
            // Merged into the texts already in the state rather than replacing them. The counters
            // below and the captions in reconcile read the merged result.
            merge_into(m_state.language_texts,
                       apply_language_by_name(m_state.language_table, shown.selected));
            // Written only if the texts hold a label, so a language without one leaves the stored
            // label untouched.
            if (m_state.language_texts.updater_label) {
                write_updater_label(m_state.data, *m_state.language_texts.updater_label);
            }
            shown.texts = m_state.language_texts;
            shown.mods_counter =
                mods_counter_text(m_state.language_texts.mods_counter_prefix.value_or(""),
                                  m_state.data, m_state.current_profile);
            // The profile comes from the settings line here, with "none" standing in when the list
            // is too short to have that line.
            shown.skins_counter = skins_counter_text(
                m_state.language_texts.skins_counter_prefix.value_or(""), m_state.data,
                m_state.local_settings.size() > line::k_profile
                    ? m_state.local_settings[line::k_profile]
                    : std::string(local_settings_value::k_none));
            m_view.show_language(shown);
        } catch (const Error& error) {
            m_view.show_log();
            m_view.log(std::string("ERROR: loading language (") + error.what() + ")");
        }
        return true;
    }

    bool apply_display() {
        DisplaySettingsView display;
        apply_display_settings(m_state.local_settings, display);
        m_view.show_display_settings(display);
        m_state.flags.skin_admin = m_state.data.has_marker(k_skin_admin_marker);
        return true;
    }

    bool pass_gate() {
        if (m_state.mode.admin) {
            m_view.replace_log_line(0, m_start_line + " ADMIN MODE");
            return true;
        }
        const GateResult gate = pass_blocked_server_gate(m_state.connections.main, m_state.data);
        // The gate may have no opinion on beta mode, and then the flag from the local settings
        // stays. A value from the gate overrides it for the steps that follow, but check_version
        // has already run with the earlier one.
        if (gate.beta_mode) {
            m_state.flags.beta = *gate.beta_mode;
        }
        if (!gate.closed) {
            return true;
        }
        // The language chosen in load_language is passed along, one reason for the gate to come
        // after that step.
        show_server_blocked(m_state.connections.main, m_state.data, m_state.language, m_view);
        return false;
    }

    // A failure to load the categories is logged and does not keep the mods from being reconciled.
    // An exception from the hook is not caught here, so finish_startup_ui is then skipped and
    // run() ends the start-up.
    bool reconcile() {
        try {
            const Categories categories = load_categories(m_state.server_settings);
            m_view.show_categories(
                categories,
                pair_category_captions(categories.keys, m_state.language_texts.category_captions));
        } catch (const Error& error) {
            m_view.show_log();
            m_view.log(std::string("ERROR: Loading Cats (") + error.what() + ")");
        }
        m_hooks.reconcile_installed_mods(m_state, m_view);
        m_view.finish_startup_ui(m_news_at_start);
        return true;
    }

    bool load_skin_catalog() {
        const std::filesystem::path file = m_state.data.path(k_skin_catalog);
        try {
            m_state.skin_catalog = load_text_list(file);
        } catch (const Error& error) {
            m_view.log(std::string("ERROR: Skin Catalog encoding fails with ansi: ") +
                       error.what());
            try {
                m_state.skin_catalog = load_text_list(file);
            } catch (const Error& again) {
                m_view.log(std::string("ERROR: Skin Catalog encoding fails with utf8: ") +
                           again.what());
            }
        }
        return true;
    }

    // Last in the chain, so the background work starts only when no earlier step has ended the
    // start-up.
    bool start_background_work() {
        m_hooks.start_skin_update(m_state);
        m_view.start_keep_alive();
        return true;
    }

    AppState& m_state;
    StartupView& m_view;
    const StartupEnvironment& m_environment;
    StartupHooks& m_hooks;
    std::string m_start_line;
    // Both defaults matter on a first run and when the settings fail to load early:
    // take_local_settings is not reached then, so the language follows the system and the news
    // opens.
    bool m_auto_language = true;
    bool m_news_at_start = true;
};

}  // namespace

// The Startup object lives for this one call; what lasts beyond it is in `state` and in the view.
StartupResult run_startup_sequence(AppState& state, StartupView& view,
                                   const StartupEnvironment& environment, StartupHooks& hooks) {
    return Startup(state, view, environment, hooks).run();
}

}  // namespace vorlix
