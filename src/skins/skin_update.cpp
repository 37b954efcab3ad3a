#include "skins/skin_update.h"

#include <algorithm>
#include <exception>

#include "core/file_ops.h"
#include "core/paths.h"
#include "mods/background_media.h"
#include "mods/install_engine.h"
#include "mods/mod_catalog.h"
#include "mods/mod_context.h"
#include "platform/error.h"

namespace vorlix {

namespace {

namespace fs = std::filesystem;

std::string remote_archive(const SkinRecord& record) {
    const std::optional<std::size_t> country = record.country_index();
    const std::optional<std::size_t> skin_class = record.class_index();
    if (!country || !skin_class) {
        throw Error("skin catalog record names no server folder: " + record.country + "," +
                    record.skin_class + "," + record.tank_name + "," + record.skin_name);
    }
    return skin_archive_server_path(*country, *skin_class, record.skin_name);
}

class SkinUpdate {
public:
    SkinUpdate(const SkinContext& context, const SkinUpdateJob& job, net::FtpConnection& main,
               net::FtpConnection& second, SkinUpdateView& view, const std::stop_token& stop)
        : m_context(context),
          m_job(job),
          m_main(main),
          m_second(second),
          m_view(view),
          m_stop(stop),
          m_paths(context) {}

    // False when a stop ended the walk over the records.
    bool run() {
        m_favourites = load_favourites(m_context);
        on_ui_thread([&] { m_catalog = m_job.skin_catalog; });
        if (m_stop.stop_requested()) {
            return false;
        }
        // Also with an empty catalog: the media threads after this one use the connection.
        m_second.connect();
        m_second.change_dir(m_job.base_dir);

        m_search_line = m_context.log.add_log_line(std::string(k_skin_update_search_line));
        for (std::size_t i = 0; i < m_catalog.size(); ++i) {
            // Without the rest of the records the old catalog stays in force: skincatalogNEW.txt
            // waits for the next start, as after a failure.
            if (m_stop.stop_requested()) {
                return false;
            }
            if (i % 2 == 0) {
                m_context.log.replace_line(m_search_line,
                                           skin_update_search_line(i, m_catalog.size()));
            }
            if (const std::optional<SkinRecord> record = parse_skin_record(m_catalog[i])) {
                update_record(*record);
            }
        }

        swap_catalog();
        remove_conflicting_mods();
        m_view.play_upgrade_complete_sound();
        m_context.log.add_log_line("INFO: VX2 Ready ! ");
        m_context.log.add_log_line(" ");
        return true;
    }

private:
    // A step on the user-interface thread; its failure is thrown here, on the worker, since it
    // must not escape into the user interface's event loop.
    void on_ui_thread(const std::function<void()>& step) {
        std::exception_ptr failure;
        m_view.run_on_ui_thread([&] {
            try {
                step();
            } catch (...) {
                failure = std::current_exception();
            }
        });
        if (failure) {
            std::rethrow_exception(failure);
        }
    }

    void update_record(const SkinRecord& record) {
        const std::string& skin = record.skin_name;
        try {
            require_skin_name(skin);
            if (is_file(m_paths.installed_skin_path(skin))) {
                update_installed_skin(record);
            } else {
                on_ui_thread([&] { put_back_favourite(record); });
            }
        } catch (const std::exception& error) {
            m_context.log.add_log_line("ERROR: Skin Update: " + skin + " " + error.what());
            return;
        }
        try {
            if (!is_file(m_paths.media_archive_path(skin))) {
                queue_skin_media_download(m_job.skin_media_queue, skin);
            }
        } catch (const std::exception&) {
            // The browser's media worker fetches the media when the skin is selected.
        }
    }

    void update_installed_skin(const SkinRecord& record) {
        const std::string& skin = record.skin_name;
        const std::string remote = remote_archive(record);
        const std::int64_t server_size = m_second.size(remote);
        const long long local_size = local_file_size(m_paths.archive_path(skin));
        if (server_size == local_size || local_size < 0) {
            return;
        }
        if (server_size < 0) {
            // The skin left the server. The windows change Fav.skin too, on their thread: so
            // does this, so that neither change is lost.
            on_ui_thread([&] {
                delete_skin_files(m_context, skin);
                remove_favourite(m_context, skin);
            });
            return;
        }
        m_context.log.add_log_line("INFO: Skin Update in background: " + skin);
        delete_skin_files(m_context, skin);
        try {
            try {
                const std::int64_t size = m_second.size(remote);
                if (size >= 0) {
                    m_view.set_progress_maximum(size);
                }
            } catch (const Error&) {
                // The bar keeps its maximum.
            }
            download_skin_archive(m_context, m_second, remote, skin);
            copy_skin_to_game(m_context, skin);
        } catch (const std::exception&) {
            // The skin is back at the next start: Fav.skin still lists it, so it counts as a
            // missing favourite then.
        }
    }

    // On the user-interface thread, since it transfers over the main connection.
    void put_back_favourite(const SkinRecord& record) {
        const std::string& skin = record.skin_name;
        if (!is_real_profile(m_job.profile) ||
            std::find(m_favourites.begin(), m_favourites.end(), skin) == m_favourites.end()) {
            return;
        }
        if (is_file(m_context.archive_path(skin))) {
            try {
                extract_skin_archive(m_context, skin);
                copy_skin_to_game(m_context, skin);
            } catch (const std::exception&) {
                // Fav.skin still lists the skin; the next start tries again.
            }
            return;
        }
        try {
            const std::int64_t size = m_main.size(remote_archive(record));
            try {
                if (size >= 0) {
                    m_view.set_progress_maximum(size);
                }
            } catch (const std::exception&) {
                m_context.log.add_log_line("ERROR: skin update 2.8");
            }
        } catch (const std::exception&) {
            m_context.log.add_log_line("ERROR: skin update 2.7");
        }
        install_favourite_skin(m_context, m_catalog, m_main, skin, m_view);
    }

    // From here on the server's catalog is in force.
    void swap_catalog() {
        const fs::path new_file =
            resolve_path(m_context.data.folder(), local_files::k_skin_catalog_new);
        TextList catalog = m_catalog;
        if (is_file(new_file)) {
            catalog = load_skin_catalog(
                new_file, [&](const std::string& line) { m_context.log.add_log_line(line); });
        }
        save_skin_catalog(resolve_path(m_context.data.folder(), local_files::k_skin_catalog),
                          catalog);
        delete_file_if_exists(new_file);
        on_ui_thread([&] { m_job.skin_catalog = std::move(catalog); });
    }

    void remove_conflicting_mods() {
        if (m_favourites.empty() || !is_real_profile(m_job.profile)) {
            return;
        }
        const ModContext mods{m_context.data, m_context.game_directory, *m_job.profile,
                              m_context.log, m_context.admin};
        on_ui_thread([&] {
            for (const std::string& mod_id : m_job.skin_conflict_mods) {
                try {
                    if (is_file(mods.installed_list_path(mod_id))) {
                        remove_mod_files(mods, mod_id);
                        m_context.log.add_log_line("INFO: Deleted " +
                                                   m_job.mod_catalog.lookup(mod_id, {}).name +
                                                   " because not compatible with SKINS");
                    }
                } catch (const Error& error) {
                    m_context.log.add_log_line(std::string("ERROR: Skin Update: ") + error.what());
                }
            }
        });
    }

    const SkinContext& m_context;
    const SkinUpdateJob& m_job;
    net::FtpConnection& m_main;
    net::FtpConnection& m_second;
    SkinUpdateView& m_view;
    const std::stop_token& m_stop;
    SkinPathCache m_paths;

    TextList m_favourites;
    TextList m_catalog;
    std::size_t m_search_line = 0;
};

void run_background_media(const SkinContext& context, const SkinUpdateJob& job,
                          net::FtpConnection& second, SkinUpdateView& view,
                          const std::stop_token& stop) {
    const ModContext mods{context.data, context.game_directory, job.profile.value_or(""),
                          context.log, context.admin};
    try {
        MediaStamps media_stamps;
        if (job.mod_media_queue.size() > 0) {
            view.run_on_ui_thread([&] { media_stamps = media_stamps_by_id(job.mod_catalog); });
        }
        fetch_mod_media_in_background(
            mods, second, job.mod_media_queue, media_stamps, job.language,
            [&] {
                fetch_skin_media_in_background(context, second, job.skin_media_queue, job.language,
                                               stop);
            },
            stop);
    } catch (const std::exception& error) {
        context.log.add_log_line(std::string("ERROR: Background Media Download: ") + error.what());
    }
}

}  // namespace

std::string skin_update_search_line(std::size_t index, std::size_t total) {
    const std::size_t shown = total < index + 2 ? index + 1 : index + 2;
    return std::string(k_skin_update_search_line) + std::to_string(shown) + "/" +
           std::to_string(total);
}

bool is_real_profile(const std::optional<std::string>& profile) {
    return profile && !profile->empty() && *profile != "none" && *profile != "Profil_None";
}

void update_skins_in_background(const SkinContext& context, const SkinUpdateJob& job,
                                net::FtpConnection& main_connection,
                                net::FtpConnection& second_connection, SkinUpdateView& view,
                                std::stop_token stop) {
    bool updated = false;
    try {
        updated = SkinUpdate(context, job, main_connection, second_connection, view, stop).run();
    } catch (const std::exception& error) {
        context.log.add_log_line(std::string("ERROR: Skin Update: ") + error.what());
    }
    if (updated) {
        run_background_media(context, job, second_connection, view, stop);
    }
    // The one way out: the skins' media thread disconnects after a completed update; after a
    // failed or stopped one, or when a stop kept the skins' media thread from starting, the
    // connection is closed here.
    if (second_connection.connected()) {
        second_connection.disconnect();
    }
}

}  // namespace vorlix
