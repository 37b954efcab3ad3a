#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/text_list.h"
#include "mods/media_queue.h"
#include "mods/mod_catalog.h"
#include "mods/mod_context.h"

namespace vorlix {

namespace net {
class FtpConnection;
}

// The reconciliation's user-interface steps on the start screen. Each call is one step on the
// user-interface thread while the start-up waits.
class ReconciliationView {
public:
    virtual ~ReconciliationView() = default;
    virtual void log(const std::string& line) = 0;
    // Logs the update-search line and sets the maximum of the first progress bar and of the
    // taskbar progress. Returns the index the line got in the live log, to rewrite it later.
    virtual std::size_t begin_update_search(const std::string& line, std::size_t maximum) = 0;
    // Moves the first progress bar and the taskbar progress to `position` and rewrites the
    // update-search line (`line_index`) with `text`.
    virtual void step_update_search(std::size_t line_index, const std::string& text,
                                    std::size_t position) = 0;
    // The first progress bar and the taskbar progress.
    virtual void set_search_maximum(std::size_t maximum) = 0;
    virtual void set_search_position(std::size_t position) = 0;
    // The start screen's second progress bar: the size of the archive about to be downloaded.
    virtual void set_download_maximum(std::int64_t bytes) = 0;
};

// The lists the start-up holds for the run that the reconciliation reads and replaces.
struct ReconciliationLists {
    // server_list.txt as downloaded; in server_list.txt's state again afterwards.
    ModCatalog& mod_catalog;
    // Filled from local_list.txt; afterwards the new local_list.txt (equal to the catalog).
    TextList& local_catalog_copy;
    // The current profile's missed-mods list, loaded here and saved after every change.
    TextList& missed_mods;
    // The full paths of the current profile's installed-files lists.
    TextList& installed_lists_index;
};

// Brings the current profile's installed mods in line with the catalog just downloaded, by
// comparing it with the catalog of the previous start (local_list.txt, created from the catalog
// when missing), and makes the catalog the new local_list.txt:
// - a mod whose line is unchanged only gets its media queued when ZIP\<id>_media.zip is missing;
// - a changed mod that is not installed gets its media queued when they changed or are missing,
//   and its cache discarded when its files changed;
// - an installed mod is re-installed when its files changed ("Update: Mod - <name>"), its options
//   applied again when they or its files changed ("Update: Options - <name>" for the former), its
//   media queued when they changed; choices its options no longer offer are dropped first
//   (drop_choices_not_offered); a mod the server disabled is removed and put on the missed-mods
//   list;
// - a missed mod that the server enabled again is downloaded, installed and given its options
//   (apply_kept_options);
// - a mod gone from the catalog is removed from the game and its cache deleted;
// - a mod on media_not_on_server.txt with its current media stamp is never queued (the server
//   said it has no such archive); an entry of an older stamp or of a mod gone from the catalog
//   is dropped from that list, and a list that cannot be read or written spares nothing.
// A blank line of either catalog is no record and is passed over.
// `context.profile` empty means no profile is selected: nothing counts as installed then.
// `disabled_mods` is the section //START-DISABLED-MODS of the server settings.
// A failed download or installation is logged with the mod and the error, and the work goes on
// with the next mod: the start-up must still end with a usable start screen. Throws only when
// local_list.txt or the catalog cannot be read or written.
void reconcile_installed_mods(const ModContext& context, net::FtpConnection& connection,
                              const std::vector<std::string>& disabled_mods,
                              const ReconciliationLists& lists, MediaQueue& media_queue,
                              ReconciliationView& view);

}  // namespace vorlix
