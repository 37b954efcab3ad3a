/*
 * Installs the marked mods in two phases: press_install_button takes the install list, then
 * thread_install_optional_list downloads and installs the optional list. Both work on the same
 * InstallMarks: the lists stay whole while mods are installed, local counters track the finished
 * ones, and a caught failure cuts those off the front. Completion and caught failures alike go
 * through end_batch, which clears the pending work, restarts the keep-alive and enables the editor
 * again. Options errors are logged for the mod and do not stop the batch.
 */
#include "mods/batch_install.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <optional>
#include <vector>

#include "core/date_time.h"
#include "core/local_data.h"
#include "core/paths.h"
#include "core/pending_work.h"
#include "mods/apply_options.h"
#include "mods/archive_prefetch.h"
#include "mods/install_engine.h"
#include "mods/mod_catalog.h"
#include "mods/option_catalog.h"
#include "mods/parallel_install.h"
#include "net/ftp_connection.h"
#include "net/keep_alive.h"
#include "net/transfer_connections.h"

namespace vorlix {
namespace {

constexpr std::int64_t k_bytes_per_megabyte = 1048576;

std::string mod_label(const BatchInstallSetup& setup, const std::string& mod_id) {
    const std::string name = setup.mod_catalog.lookup(mod_id, {}).name;
    return name.empty() ? mod_id : name + " (" + mod_id + ")";
}

// The options of a freshly installed mod. An error here costs the mod its options, not the batch.
void apply_options_logged(const BatchInstallSetup& setup, const std::string& mod_id,
                          bool admin_lines, BatchInstallView& view, PathResolver& game) {
    const bool xvm = has_xvm_pages(setup.context.data, mod_id);
    const std::string what = xvm ? "XVM OPTIONS" : "OPTIONS";
    try {
        if (admin_lines) {
            view.log("Admin: Write " + what + " to GAME START");
        }
        if (xvm) {
            apply_xvm_options(setup.context, mod_id);
        } else {
            apply_mod_options(setup.context, mod_id);
        }
        if (admin_lines) {
            view.log("Admin: Write " + what + " to GAME END");
        }
    } catch (const std::exception& error) {
        view.log(error.what());
    }
    // Outside the try so that it also runs after a logged error: part of the options may have been
    // written by then, and the resolver must not go on answering from older folder listings.
    forget_listings_after_options(setup.context, mod_id, game);
}

// An options save ends in the batch that installs the mod with the new choices.
void end_pending_batch(const BatchInstallSetup& setup, BatchInstallView& view) {
    for (const PendingWork work : {PendingWork::install, PendingWork::options_save}) {
        // One try for each kind of work: failing to clear the first must not keep the second from
        // being cleared, nor the batch from reaching the steps that free the window.
        try {
            clear_pending_work(setup.context.data, work);
        } catch (const std::exception& error) {
            view.log("ERROR: " + std::string(error.what()));
        }
    }
}

// The one way a batch ends, whether it installed everything or stopped at a failure: the window
// is usable again and the keep-alive runs.
// `failure` is what stopped the batch (without the log's "ERROR: "); none: it completed.
void end_batch(const BatchInstallSetup& setup, InstallMarks& marks, BatchInstallView& view,
               const std::optional<std::string>& failure) {
    const bool completed = !failure;
    end_pending_batch(setup, view);
    view.log(std::string(k_batch_separator_line));
    if (completed) {
        view.log(std::string(k_batch_completed_line));
        // Emptied before the caption is built and the editor closed, since both rely on no mod
        // being marked any more.
        marks.install_list.clear();
        marks.optional_list.clear();
    } else {
        // Callers cut the installed mods from the lists before the call, so this count covers just
        // the mods left over.
        view.log("ERROR: Installation stopped, " + std::to_string(marks.marked_count()) +
                 " mods not installed and still marked");
        view.show_download_counter(download_counter_text(marks.download_counter_mb));
    }
    setup.keep_alive.start();
    view.set_install_caption(
        install_button_caption(setup.install_button_text, marks.marked_count()));
    view.bring_editor_to_front();
    // After a failure the editor stays open with the marks shown, whatever the player asked for.
    if (completed && marks.close_when_done) {
        view.close_editor();
    }
    marks.close_when_done = false;
    view.hide_options_panel();
    view.enable_editor();
    if (completed && setup.sound_effects) {
        view.play_sound(setup.context.data.path(local_files::k_sound_install_mods));
    }
    if (failure) {
        view.show_message("Installation stopped: " + *failure + "\n" +
                          std::to_string(marks.marked_count()) +
                          " mods not installed and still marked.");
    }
}

}  // namespace

bool press_install_button(const BatchInstallSetup& setup, InstallMarks& marks,
                          BatchInstallView& view) {
    if (marks.marked_count() == 0) {
        view.log("INFO: install procedure over b3... but 0 mods in install lists " +
                 format_default_date_time(std::chrono::system_clock::now()));
        view.enable_mod_list();
        end_pending_batch(setup, view);
        return false;
    }
    // Before the first copy: a batch cut short is installed again by the next start.
    TextList batch{setup.context.profile};
    batch.insert(batch.end(), marks.install_list.begin(), marks.install_list.end());
    batch.insert(batch.end(), marks.optional_list.begin(), marks.optional_list.end());
    mark_work_pending(setup.context.data, PendingWork::install, batch);
    setup.keep_alive.stop();
    view.begin_batch_progress(marks.marked_count());
    view.disable_editor();
    view.hide_profile_window();

    std::size_t installed = 0;
    PathResolver game(setup.context.game_directory);
    try {
        install_mods_in_parallel(
            setup.context, marks.install_list, game, setup.workers, [&](std::size_t i) {
                apply_options_logged(setup, marks.install_list[i], setup.context.admin, view, game);
                view.set_batch_position(i + 1);
                // Set last, after the mod's options and progress step, so it counts wholly
                // finished mods. The callbacks come in list order, which makes it also the index
                // of the first unfinished mod.
                installed = i + 1;
            });
    } catch (const std::exception& error) {
        // The label must be built before the erase below, while `installed` still points at the
        // failed mod. With mods A, B and C and B failing, `installed` is 1: the message names B, A
        // is erased, B and C stay marked.
        const std::string failure =
            "Install Mod " + mod_label(setup, marks.install_list[installed]) + ": " + error.what();
        view.log("ERROR: " + failure);
        marks.install_list.erase(
            marks.install_list.begin(),
            marks.install_list.begin() + static_cast<std::ptrdiff_t>(installed));
        end_batch(setup, marks, view, failure);
        return false;
    }
    if (setup.context.admin) {
        view.log("Admin: Install List finished... Begin now with optional List");
    }
    // True even when the optional list is empty: the pending mark, the stopped keep-alive and the
    // disabled editor are undone by end_batch, which thread_install_optional_list then reaches
    // without a single loop round.
    return true;
}

void thread_install_optional_list(const BatchInstallSetup& setup, InstallMarks& marks,
                                  BatchInstallView& view) {
    // The install list was worked through by the install button.
    const std::size_t cached = marks.install_list.size();
    const std::vector<std::string> mod_ids = marks.optional_list;
    std::optional<net::TransferConnections> connections;
    std::optional<ArchivePrefetch> prefetch;
    if (setup.workers > 1 && !mod_ids.empty()) {
        // Built before the prefetch that works through them and, as the earlier local, destroyed
        // after it.
        connections.emplace(setup.connection, setup.transfer_connections);
        prefetch.emplace(setup.context, *connections, mod_ids, setup.workers);
    }
    // One worker downloads and installs one mod after the other; prefetched mods are installed
    // together once they are all in the cache.
    const std::size_t chunk = prefetch ? mod_ids.size() : 1;
    std::vector<std::int64_t> subtracted_mb(mod_ids.size(), 0);
    std::size_t done = 0;
    PathResolver game(setup.context.game_directory);
    std::optional<std::string> failure;
    try {
        for (std::size_t begin = 0; begin < mod_ids.size(); begin += chunk) {
            const std::size_t end = std::min(mod_ids.size(), begin + chunk);
            std::size_t fetched = begin;
            std::exception_ptr download_error;
            for (; fetched < end; ++fetched) {
                const std::string& mod_id = mod_ids[fetched];
                try {
                    // A negative size sets no bar maximum and takes nothing off the counter, but
                    // the download still goes ahead.
                    const std::int64_t size = prefetch ? prefetch->wait_for_size(fetched)
                                                       : setup.connection.size(mod_id + ".zip");
                    if (size >= 0) {
                        view.set_download_maximum(size);
                    }
                    view.log("Downloading Mod:" + setup.mod_catalog.lookup(mod_id, {}).name);
                    if (prefetch) {
                        prefetch->wait_until_unpacked(fetched);
                    } else {
                        download_mod_archive(setup.context, setup.connection, mod_id);
                    }
                    if (size >= 0) {
                        // Whole megabytes: 5767168 bytes (5.5 MB) take 5 off. The amount is kept
                        // for each mod because a failed installation must add back exactly what
                        // was subtracted; an entry left at 0 adds nothing.
                        subtracted_mb[fetched] = size / k_bytes_per_megabyte;
                        marks.download_counter_mb -= subtracted_mb[fetched];
                    }
                    view.show_download_counter(download_counter_text(marks.download_counter_mb));
                } catch (const std::exception& error) {
                    failure = "Download Mod " + mod_label(setup, mod_id) + ": " + error.what();
                    view.log("ERROR: " + *failure);
                    // Kept for later instead of leaving the loop at once, so that the mods fetched
                    // before this one are still installed. `fetched` stays on the failed mod and
                    // bounds what is installed.
                    download_error = std::current_exception();
                    break;
                }
            }
            // A failed download stops the prefetch; the mods fetched before it are installed.
            if (download_error) {
                prefetch.reset();
            }
            const std::vector<std::string> installing(mod_ids.begin() + begin,
                                                      mod_ids.begin() + fetched);
            try {
                install_mods_in_parallel(
                    setup.context, installing, game, setup.workers, [&](std::size_t i) {
                        apply_options_logged(setup, installing[i], false, view, game);
                        // Continues the install button's count. With 3 mods in the install list
                        // and one worker, the second optional mod has `begin` 1 and `i` 0, which
                        // gives position 5.
                        view.set_batch_position(cached + begin + i + 1);
                        done = begin + i + 1;
                    });
            } catch (const std::exception& error) {
                // The mods from the failed one on stay marked for download, so their megabytes
                // count again.
                for (std::size_t i = done; i < fetched; ++i) {
                    // With 10, 20 and 30 MB fetched and the second mod failing, `done` is 1, so 20
                    // and 30 are added back.
                    marks.download_counter_mb += subtracted_mb[i];
                }
                // Replaces a download failure noted in the same round: the mod that failed to
                // install comes earlier in the list, and the batch ends with its error.
                failure = "Install Mod " + mod_label(setup, mod_ids[done]) + ": " + error.what();
                view.log("ERROR: " + *failure);
                throw;
            }
            // Only now, with the fetched mods installed and `done` equal to `fetched`, does the
            // download error end the loop.
            if (download_error) {
                std::rethrow_exception(download_error);
            }
        }
    } catch (const std::exception& error) {
        // These mods were installed by press_install_button, so only the unfinished optional ones
        // may stay marked.
        marks.install_list.clear();
        marks.optional_list.erase(marks.optional_list.begin(),
                                  marks.optional_list.begin() + static_cast<std::ptrdiff_t>(done));
        end_batch(setup, marks, view, failure ? failure : std::string(error.what()));
        return;
    }
    end_batch(setup, marks, view, std::nullopt);
}

}  // namespace vorlix
