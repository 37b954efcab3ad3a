#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/parallel_tasks.h"
#include "core/text_list.h"
#include "mods/install_marks.h"
#include "mods/mod_catalog.h"
#include "mods/mod_context.h"

namespace vorlix {

namespace net {
class FtpConnection;
class KeepAlive;
}  // namespace net

inline constexpr std::string_view k_batch_separator_line = "--------------------------------------";
inline constexpr std::string_view k_batch_completed_line = "INFO: All instalations completed!";

// The batch install's user-interface steps, in the mod editor and the profile window. Each call
// is one step on the user-interface thread: the install button's phase calls them there directly,
// the worker's phase through the GUI's synchronous hand-over.
class BatchInstallView {
public:
    virtual ~BatchInstallView() = default;
    virtual void log(const std::string& line) = 0;
    // Nothing was marked: the mod list is usable again.
    virtual void enable_mod_list() = 0;
    // Taskbar progress state normal, both progress bars at 0, the batch bar's and the taskbar's
    // maximum (one step per mod).
    virtual void begin_batch_progress(std::size_t maximum) = 0;
    virtual void disable_editor() = 0;
    // The profile window stays hidden after the batch; the editor's own close shows the
    // start screen again.
    virtual void hide_profile_window() = 0;
    // The batch bar and the taskbar progress.
    virtual void set_batch_position(std::size_t position) = 0;
    // The current-download bar; the main connection's transfer progress moves it.
    virtual void set_download_maximum(std::int64_t bytes) = 0;
    // The status label ("DLC: 12 MB").
    virtual void show_download_counter(const std::string& text) = 0;
    virtual void set_install_caption(const std::string& caption) = 0;
    virtual void bring_editor_to_front() = 0;
    // Closes the mod editor; the marks are empty by then, so it asks nothing.
    virtual void close_editor() = 0;
    // Hides the options panel when it is shown.
    virtual void hide_options_panel() = 0;
    // Enables the options, link, sound, install and info buttons, both category groups, the mod
    // list and the editor window; the batch bar goes to 0 and the taskbar progress state to none.
    virtual void enable_editor() = 0;
    // Plays a sound effect asynchronously.
    virtual void play_sound(const std::filesystem::path& sound) = 0;
    // A batch that stopped says so, once the editor is usable again.
    virtual void show_message(const std::string& text) = 0;
};

// What a batch works with besides the marks. The GUI keeps it alive until the worker has ended.
struct BatchInstallSetup {
    ModContext context;
    // The main connection: nobody else uses it while the batch runs (editor disabled, keep-alive
    // stopped).
    net::FtpConnection& connection;
    net::KeepAlive& keep_alive;
    // For the mods' names in the log.
    const ModCatalog& mod_catalog;
    // The localized "//InstallButton" text.
    std::string install_button_text;
    bool sound_effects = true;
    // Threads that unpack and copy; with one, the batch works one mod after the other as the
    // steps below read.
    std::size_t workers = machine_workers();
    // Connections of their own that the downloads use when there is more than one worker
    // ([server] transfer_connections).
    std::size_t transfer_connections = 4;
};

// The install button, on the user-interface thread; the caller has run save_profile first.
// With nothing marked it logs so and returns false. Otherwise it stops the keep-alive, installs
// every mod of the install list from its cache and applies its options (an options error is
// logged and the batch goes on), and returns true: the caller then runs
// thread_install_optional_list on a worker thread. A failed installation ends the batch here
// instead (see thread_install_optional_list) and returns false. The mods' files are copied on
// the workers (install_mods_in_parallel); views and logs follow the list's order.
// From here to the batch's end (either way) the batch is marked pending (PendingWork::install,
// with the profile and both lists), so that a start after a crash installs its mods again; the
// end also clears a pending options save, which the batch carries out.
bool press_install_button(const BatchInstallSetup& setup, InstallMarks& marks,
                          BatchInstallView& view);

// The worker: downloads and installs each mod of the optional list with its options, then ends the
// batch: "INFO: All instalations completed!", both lists emptied, keep-alive started, caption,
// editor in front (or closed when close_when_done), options panel hidden, editor enabled, progress
// reset, "installmods.wav".
// A failed size request, download or installation ends the batch through the same exit, with the
// error and "ERROR: Installation stopped, ..." logged instead of the completion line and no sound:
// the mods installed so far leave their list, the failed mod and those after it stay marked (and
// keep their megabytes in the counter) so that pressing install again carries on, and the editor
// stays open.
// With more than one worker the archives are downloaded ahead on the transfer connections and
// unpacked on the workers while the downloads' view steps follow in list order; once all are in
// the cache (or one failed), the mods are installed together as the install button does and
// their install steps follow, again in list order. Each mod's own steps keep their order.
void thread_install_optional_list(const BatchInstallSetup& setup, InstallMarks& marks,
                                  BatchInstallView& view);

}  // namespace vorlix
