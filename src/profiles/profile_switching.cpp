#include "profiles/profile_switching.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <system_error>
#include <utility>

#include "core/date_time.h"
#include "core/file_ops.h"
#include "core/local_settings.h"
#include "core/paths.h"
#include "core/pending_work.h"
#include "mods/apply_options.h"
#include "mods/install_engine.h"
#include "mods/kept_options.h"
#include "mods/mod_catalog.h"
#include "mods/mod_context.h"
#include "mods/parallel_install.h"
#include "net/ftp_connection.h"
#include "net/keep_alive.h"
#include "platform/error.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view k_switch_error_prefix = "ERROR: Switch Profile (";
constexpr std::string_view k_wotmod_suffix = ".wotmod";
constexpr std::int64_t k_bytes_per_megabyte = 1048576;

void log_switch_error(LiveLog& log, const std::exception& error) {
    log.add_log_line(std::string(k_switch_error_prefix) + error.what() + ")");
}

// The player asked for the switch: a log line alone would leave the game's mods a mystery.
std::string switch_failed_message(const std::string& profile, const std::exception& error) {
    return "The switch to the profile \"" + profile + "\" did not complete: " + error.what();
}

// Empty when the line is missing: the skins' paths then refuse it one by one, and the worker
// must not throw before its exit path is in place.
std::string game_version(const TextList& server_settings) {
    return server_settings.size() > server_settings_line::k_game_version
               ? server_settings[server_settings_line::k_game_version]
               : std::string();
}

ModContext mod_context(const ProfileSwitchSetup& setup, const std::string& profile) {
    return {setup.data, setup.game_directory, profile, setup.log, setup.admin};
}

// ---- the backup-config folders ----

fs::path backup_folder(const ProfileSwitchSetup& setup) {
    return setup.game_directory / std::string(k_switch_backup_folder);
}

// How the log names a folder of the game: the game directory's text, a backslash, the rest.
std::string game_text(const ProfileSwitchSetup& setup, std::string_view relative) {
    return setup.game_directory.string() + "\\" + std::string(relative);
}

// Everything in vx_backup was moved there from the same place in the game, so the whole tree
// goes back, whatever the server's list says now. The backup is deleted only once all of it is
// back: a failed copy must not lose the player's configuration.
void restore_backup(const ProfileSwitchSetup& setup, std::string_view error_line) {
    const fs::path backup = backup_folder(setup);
    if (!path_exists(backup)) {
        return;
    }
    try {
        copy_tree(backup, setup.game_directory);
        delete_tree(backup);
    } catch (const std::exception& error) {
        setup.log.add_log_line(std::string(error_line) + game_text(setup, k_switch_backup_folder) +
                               " " + error.what());
    }
}

constexpr std::string_view k_leftover_backup_error = "ERROR: Delete Directory not possible ";
constexpr std::string_view k_restore_backup_error = "ERROR: Restore Backup not possible ";

void move_backup_folders_aside(const ProfileSwitchSetup& setup) {
    const std::vector<std::string>& folders = setup.sections.backup_config;
    if (folders.empty()) {
        return;
    }
    const fs::path backup = backup_folder(setup);
    std::error_code ignored;
    fs::create_directories(backup, ignored);
    PathResolver game(setup.game_directory);
    for (const std::string& folder : folders) {
        const std::optional<fs::path> source = game.resolve_confined(folder, PathPolicy::strict);
        if (!source) {
            setup.log.add_log_line("ERROR: Backup folder refused, outside the game directory: " +
                                   folder);
            continue;
        }
        if (!path_exists(*source)) {
            continue;
        }
        try {
            const fs::path target = backup / source->lexically_relative(setup.game_directory);
            if (path_exists(target)) {
                // A backup that could not be restored before: this copy is the newer one.
                copy_tree(*source, target);
                delete_tree(*source);
            } else {
                fs::create_directories(target.parent_path(), ignored);
                move_path(*source, target);
            }
        } catch (const Error& error) {
            setup.log.add_log_line("ERROR: Move File to Backup: " + game_text(setup, folder) + " " +
                                   error.what());
        }
    }
}

// The switch has ended, well or with its failure reported: the next start has nothing to finish.
void end_pending_switch(const ProfileSwitchSetup& setup) {
    try {
        clear_pending_work(setup.data, PendingWork::profile_switch);
    } catch (const std::exception& error) {
        log_switch_error(setup.log, error);
    }
}

// ---- the worker ----

class SwitchWorker {
public:
    SwitchWorker(const ProfileSwitchSetup& setup, const std::string& profile,
                 ProfileSwitchView& view)
        : m_setup(setup),
          m_profile(profile),
          m_view(view),
          m_mods(mod_context(setup, profile)),
          m_restrictions(setup.sections),
          m_game(setup.game_directory),
          m_skins{setup.data, setup.game_directory, game_version(setup.server_settings),
                  setup.log,  setup.admin,          setup.skin_admin} {}

    void run() {
        std::optional<std::string> failure;
        try {
            work();
        } catch (const std::exception& error) {
            log_switch_error(m_setup.log, error);
            failure = switch_failed_message(m_profile, error);
        }
        finish(failure.has_value());
        if (failure) {
            guarded([&] { m_view.show_message(*failure); });
        }
    }

private:
    void work() {
        m_setup.keep_alive.stop();
        m_favourites = load_favourites(m_skins);
        start_step();
        for (std::size_t i = 0; i < m_mod_lists.size();) {
            ModCheck first = check_mod(i);
            if (m_setup.workers <= 1 || !first.cached_as_is) {
                install_mod(first);
                ++i;
                continue;
            }
            std::vector<ModCheck> run{std::move(first)};
            std::optional<ModCheck> breaker;
            while (i + run.size() < m_mod_lists.size()) {
                ModCheck next = check_mod(i + run.size());
                if (!next.cached_as_is) {
                    breaker = std::move(next);
                    break;
                }
                run.push_back(std::move(next));
            }
            install_cached_run(run);
            i += run.size();
            if (breaker) {
                install_mod(*breaker);
                ++i;
            }
        }
        install_favourites();
    }

    void start_step() {
        try {
            list_files(m_setup.data.on_disk(m_mods.installed_lists_folder()), m_mod_lists, true,
                       "*.*");
            m_setup.log.add_log_line(std::string(k_loading_profile_line) + m_profile + " " +
                                     current_date_time_text());
        } catch (const Error& error) {
            log_switch_error(m_setup.log, error);
        }
        m_view.begin_worker_progress(m_mod_lists.size() + m_favourites.size());
    }

    // What the switch knows of a mod before it goes into the game.
    struct ModCheck {
        std::size_t index = 0;
        std::string id;
        bool disabled = false;
        std::string name;
        bool size_unknown = false;
        bool current = false;
        std::int64_t server_size = -1;
        // Enabled, its cache current and unpacked: nothing but copying stands before it.
        bool cached_as_is = false;
        // Why the mod could not be looked at; it is then not installed.
        std::optional<std::string> failure;
    };

    ModCheck check_mod(std::size_t index) {
        ModCheck check;
        check.index = index;
        const std::string list_name = fs::path(m_mod_lists[index]).filename().string();
        // The list <id>.txt names the mod; a shorter name leaves an empty id, which every path
        // of the mod refuses.
        check.id = list_name.size() > 4 ? list_name.substr(0, list_name.size() - 4) : "";
        check.disabled = m_restrictions.is_disabled(check.id);
        if (check.disabled) {
            return check;
        }
        try {
            check.name = m_setup.mod_catalog.lookup(check.id, m_setup.category_items).name;
            check_archive(check);
            check.cached_as_is = check.current && is_folder(cache_folder(check.id));
        } catch (const std::exception& error) {
            check.failure = error.what();
        }
        return check;
    }

    // Whether the cached archive can be installed as it is: it has the server's size, or the
    // server cannot tell (then the cache is the best there is).
    void check_archive(ModCheck& check) {
        const long long cached =
            local_file_size(m_setup.data.on_disk(m_mods.archive_path(check.id)));
        try {
            check.server_size = m_setup.connection.size(check.id + ".zip");
        } catch (const Error&) {
            check.size_unknown = true;
            check.current = cached >= 0;
            return;
        }
        check.current = cached >= 0 && (check.server_size < 0 || cached == check.server_size);
    }

    fs::path cache_folder(const std::string& id) const {
        return m_setup.data.on_disk(m_mods.cache_folder(id));
    }

    // The steps before a mod's files are copied, in the order the log shows them.
    void begin_mod(const ModCheck& check) {
        if (check.index % 2 == 0) {
            m_view.advance_progress(2);
        }
        // With a cached archive the switch goes on with it, so that is no failure of the switch.
        if (check.size_unknown) {
            m_setup.log.add_log_line((check.current ? "INFO: " : "ERROR: ") + check.id);
        }
    }

    void install_mod(const ModCheck& check) {
        begin_mod(check);
        const std::string& id = check.id;
        if (check.disabled) {
            try {
                TextList& missed = m_setup.missed_mods;
                if (std::find(missed.begin(), missed.end(), id) == missed.end()) {
                    missed.push_back(id);
                }
                save_text_list(m_setup.data.on_disk(m_mods.missed_mods_path()), missed,
                               m_setup.data.code_page());
                remove_mod_files(m_mods, id, m_game);
            } catch (const std::exception& error) {
                m_setup.log.add_log_line(std::string("ERROR: 111 ") + error.what());
            }
            return;
        }
        if (check.failure) {
            m_setup.log.add_log_line("ERROR: 222 " + *check.failure);
            return;
        }
        try {
            if (!check.current) {
                download(id, check.name, check.server_size);
            }
            m_setup.log.add_log_line("Installing: " + check.name);
            install_from_cache(id);
        } catch (const std::exception& error) {
            m_setup.log.add_log_line(std::string("ERROR: 222 ") + error.what());
        }
    }

    // A step of the view or the log that failed inside a run ends the switch, as it would
    // between two mods.
    struct RunInterrupted {};

    // The mods of `run` go in together; a mod that fails is taken out and the rest of the run
    // goes in afresh, so the game ends as if they had gone in one after the other.
    void install_cached_run(const std::vector<ModCheck>& run) {
        std::size_t first = 0;
        while (first < run.size()) {
            std::vector<std::string> ids;
            for (std::size_t i = first; i < run.size(); ++i) {
                ids.push_back(run[i].id);
            }
            std::size_t begun = 0;
            std::exception_ptr interruption;
            try {
                install_mods_in_parallel(m_mods, ids, m_game, m_setup.workers, [&](std::size_t i) {
                    const ModCheck& check = run[first + i];
                    try {
                        begin_mod(check);
                        m_setup.log.add_log_line("Installing: " + check.name);
                    } catch (...) {
                        interruption = std::current_exception();
                        throw RunInterrupted{};
                    }
                    begun = i + 1;
                    try {
                        apply_options(check.id);
                    } catch (const std::exception& error) {
                        // The later mods of the run may share files with this one: they go in
                        // again once its files are out.
                        take_out_failed_mod(check.id, error);
                        throw RunInterrupted{};
                    }
                });
                return;
            } catch (const RunInterrupted&) {
                if (interruption) {
                    std::rethrow_exception(interruption);
                }
                first += begun;
            } catch (const std::exception& error) {
                const ModCheck& check = run[first + begun];
                begin_mod(check);
                m_setup.log.add_log_line("Installing: " + check.name);
                take_out_failed_mod(check.id, error);
                first += begun + 1;
            }
        }
    }

    void apply_options(const std::string& id) {
        apply_kept_options(m_mods, id);
        forget_listings_after_options(m_mods, id, m_game);
    }

    void download(const std::string& id, const std::string& name, std::int64_t server_size) {
        if (server_size > 0) {
            m_view.set_progress_maximum(server_size);
        }
        m_setup.log.add_log_line("Downloading: " + name + " (" +
                                 std::to_string(server_size / k_bytes_per_megabyte) + " Mb)");
        try {
            download_mod_archive(m_mods, m_setup.connection, id);
        } catch (const Error&) {
            // Installing finds out whether a usable cache is there.
        }
    }

    void install_from_cache(const std::string& id) {
        try {
            // The engine installs an empty mod from a missing cache: that is no installation.
            const fs::path cache = cache_folder(id);
            if (!is_folder(cache)) {
                throw Error("the mod cache " + cache.string() + " is missing");
            }
            install_mod_files(m_mods, id, m_game);
            apply_options(id);
        } catch (const std::exception& error) {
            take_out_failed_mod(id, error);
        }
    }

    void take_out_failed_mod(const std::string& id, const std::exception& error) {
        // Options that failed half-way may have written into the game all the same.
        m_game.forget_folder(m_game.base());
        m_setup.log.add_log_line("ERROR: " + std::string(error.what()) + " " + id);
        // The list stays, so that the next switch fetches the mod afresh instead of dropping
        // it from the profile after one failed transfer.
        try {
            remove_mod_files_keep_list(m_mods, id, m_game);
        } catch (const std::exception&) {
        }
        try {
            discard_mod_cache(m_mods, id);
        } catch (const std::exception&) {
        }
    }

    void install_favourites() {
        if (!m_favourites.empty() && m_setup.admin) {
            m_setup.log.add_log_line(std::string(k_install_skins_admin_line));
        }
        for (std::size_t i = 0; i < m_favourites.size(); ++i) {
            std::string file = m_favourites[i] + std::string(k_wotmod_suffix);
            std::replace(file.begin(), file.end(), '/', '\\');
            file = file.substr(file.rfind('\\') + 1);
            const std::string skin = file.substr(0, file.size() - k_wotmod_suffix.size());
            try {
                install_favourite(file, skin);
            } catch (const std::exception& error) {
                // One favourite that cannot be put back must not keep the others out.
                m_setup.log.add_log_line("ERROR: " + std::string(error.what()) + " " + file);
            }
            if (i % 2 == 0) {
                m_view.advance_progress(2);
            }
        }
    }

    void install_favourite(const std::string& file, const std::string& skin) {
        if (path_exists(m_skins.installed_skin_path(skin))) {
            return;
        }
        if (path_exists(m_skins.cached_skin_path(skin))) {
            copy_skin_to_game(m_skins, skin);
            return;
        }
        m_setup.log.add_log_line("Downloading: " + file);
        // The transfer runs here, on the worker that owns the main connection for the switch: a
        // hand-over would stop the windows repainting for the whole download.
        install_favourite_skin(m_skins, skin_catalog(), m_setup.connection, skin, m_view);
    }

    // The run's catalog changes only on the user-interface thread (the background skin update
    // swaps in the server's new one there), so the worker fetches with a copy taken there, once.
    const TextList& skin_catalog() {
        if (!m_skin_catalog) {
            m_view.run_on_ui_thread([&] { m_skin_catalog = m_setup.skin_catalog; });
        }
        if (!m_skin_catalog) {
            // An empty catalog would make every fetch fail and forget the favourite.
            throw Error("the skin catalog could not be read");
        }
        return *m_skin_catalog;
    }

    // Each piece on its own, so that one failing cannot keep the windows disabled.
    void finish(bool failed) {
        restore_backup(m_setup, k_restore_backup_error);
        guarded([&] { m_view.finish_switch(m_mod_lists.size(), m_favourites.size()); });
        m_setup.keep_alive.start();
        if (!failed) {
            m_setup.log.add_log_line(std::string(k_profile_loaded_line) + m_profile + " " +
                                     current_date_time_text());
        }
        guarded([&] {
            for (const std::string_view file : k_stale_stats_files) {
                delete_file_if_exists(resolve_path(m_setup.game_directory, file));
            }
        });
        end_pending_switch(m_setup);
        guarded([&] {
            m_view.run_on_ui_thread([&] { end_profile_switch(m_setup.flags, m_view, !failed); });
        });
    }

    template <typename Step>
    void guarded(const Step& step) {
        try {
            step();
        } catch (const std::exception& error) {
            log_switch_error(m_setup.log, error);
        }
    }

    const ProfileSwitchSetup& m_setup;
    const std::string m_profile;
    ProfileSwitchView& m_view;
    const ModContext m_mods;
    const ModRestrictions m_restrictions;
    // The game's folder listings for this switch's mods: they all merge into the same folders.
    PathResolver m_game;
    const SkinContext m_skins;
    TextList m_favourites;
    std::optional<TextList> m_skin_catalog;
    std::vector<std::string> m_mod_lists;
};

}  // namespace

std::optional<std::string> select_profile(const ProfileSwitchSetup& setup,
                                          std::optional<std::size_t> selected,
                                          ProfileSwitchView& view) {
    if (!selected || *selected >= setup.profiles.size()) {
        return std::nullopt;
    }
    if (setup.is_process_running(k_game_process_name)) {
        view.show_message(std::string(k_close_game_first_message));
        return std::nullopt;
    }
    if (setup.sound_effects) {
        view.play_sound(setup.data.path(local_files::k_sound_switch_profile));
    }
    view.begin_switch();
    const std::string name = setup.profiles[*selected];
    const bool vanilla = is_new_profile_entry(setup.profiles, *selected);
    try {
        // Before the first change: a switch cut short is finished by the next start.
        mark_work_pending(setup.data, PendingWork::profile_switch,
                          vanilla ? TextList{} : TextList{name});
        view.set_profile_name(name);
        // An interrupted switch left the player's configuration folders here.
        restore_backup(setup, k_leftover_backup_error);
        move_backup_folders_aside(setup);
        if (const std::optional<std::string> moved_aside =
                reset_game_mod_folders(setup.game_directory, setup.data, setup.server_settings,
                                       setup.log, setup.is_process_running, setup.workers)) {
            view.show_message(*moved_aside);
        }
        if (vanilla) {
            view.show_profile_counters(0, 0);
        }
        set_current_profile_line(setup.local_settings,
                                 vanilla ? local_settings_value::k_none : std::string_view(name));
        save_local_settings_list(setup.data, setup.local_settings);
        setup.missed_mods.clear();
        // A name that cannot name a file has no list.
        if (is_plain_name(name)) {
            const fs::path missed = setup.data.on_disk(mod_context(setup, name).missed_mods_path());
            if (path_exists(missed)) {
                setup.missed_mods = load_text_list(missed, setup.data.code_page());
            }
        }
        view.end_selection_progress();
    } catch (const std::exception& error) {
        log_switch_error(setup.log, error);
        restore_backup(setup, k_restore_backup_error);
        end_pending_switch(setup);
        view.enable_start_screen();
        view.show_message(switch_failed_message(name, error));
        return std::nullopt;
    }
    if (!vanilla) {
        return name;
    }
    restore_backup(setup, k_restore_backup_error);
    end_pending_switch(setup);
    view.enable_start_screen();
    return std::nullopt;
}

void profile_switching(const ProfileSwitchSetup& setup, const std::string& profile,
                       ProfileSwitchView& view) {
    SwitchWorker(setup, profile, view).run();
}

void end_profile_switch(SwitchFlags& flags, ProfileSwitchView& view, bool switched) {
    if (std::exchange(flags.import_pending, false)) {
        view.finish_profile_import(switched);
    }
    view.rearm_profile_choice_refresh();
    if (std::exchange(flags.play_after, false) && switched) {
        view.start_game();
    }
    if (std::exchange(flags.edit_after, false)) {
        view.edit_profile();
    }
}

}  // namespace vorlix
