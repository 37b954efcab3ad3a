#pragma once

#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "core/text_list.h"
#include "mods/media_queue.h"
#include "mods/mod_catalog.h"
#include "net/ftp_connection.h"
#include "skins/skin_catalog.h"
#include "skins/skin_install.h"
#include "skins/skin_media.h"

namespace vorlix {

inline constexpr std::string_view k_skin_update_search_line = "INFO: Search for Skin Updates: ";

// The update-search line after record `index` (from 0) of `total`: "... 2/5" for index 0, then
// rewritten on every second record, the last count capped at the total.
std::string skin_update_search_line(std::size_t index, std::size_t total);

// Whether the current profile names a profile whose favourite skins belong into the game: not
// nothing (no selection, or the new-profile entry), and neither "none" nor "Profil_None", which
// settings_local.txt holds when no profile is current.
bool is_real_profile(const std::optional<std::string>& profile);

// The user-interface side of the background skin update. The progress maximum is the start
// screen's second progress bar.
class SkinUpdateView : public SkinProgressView {
public:
    // Runs `step` on the user-interface thread and returns once it has run there (inline when
    // called there already). The steps that use the main connection or the run's shared lists go
    // through it.
    virtual void run_on_ui_thread(const std::function<void()>& step) = 0;
    // The end of the update, before "INFO: VX2 Ready ! ": after a pause of 300 ms,
    // upgradecomplete.wav of the local data folder plays asynchronously when sounds are on.
    virtual void play_upgrade_complete_sound() = 0;
};

// What the background update works on besides the skin context.
struct SkinUpdateJob {
    // The skin catalog held for the run. It is copied when the update starts and replaced by the
    // new catalog at its end, both on the user-interface thread.
    TextList& skin_catalog;
    // The selected profile; missing favourites are put back only when it is_real_profile, and the
    // mods that conflict with skins are removed from it.
    std::optional<std::string> profile;
    // The mod ids of the server settings' "//START-modskin-delete" section.
    std::vector<std::string> skin_conflict_mods;
    // The mod catalog held for the run, for the names in the removal lines and the media stamps
    // of the mods' media thread (read on the user-interface thread).
    const ModCatalog& mod_catalog;
    // The mods' background media queue and the skins' one (filled here).
    const MediaQueue& mod_media_queue;
    SkinMediaQueue& skin_media_queue;
    // The language chosen in the settings, for the media threads.
    std::string language;
    // The server base folder, entered by the second connection after connecting.
    std::string base_dir;
};

// The background skin update, started at the end of the start-up; nothing waits for it. It
// connects the second connection and enters the base folder, then, for every catalog record:
// an installed skin whose archive changed on the server is fetched again ("INFO: Skin Update in
// background: "), one the server no longer has is deleted from the game, the caches and
// Fav.skin; a favourite missing from the game is put back for a real profile (from the cache,
// else with install_favourite_skin over the main connection); a skin without a cached media
// archive is queued. Then skincatalogNEW.txt replaces skincatalog.txt, the mods of the
// modskin-delete section are removed from the profile when Fav.skin listed a skin,
// "INFO: VX2 Ready ! " is logged, and the background media threads run on this thread: the mods'
// (fetch_mod_media_in_background), then the skins' (fetch_skin_media_in_background), which
// disconnects the second connection. The update-search line is rewritten in place while the
// records are worked.
//
// Failures of single skins are logged or ignored and the loop goes on. Any other failure (the
// connect first of all) ends the update at once with "ERROR: Skin Update: " + message: the
// catalog is not swapped (skincatalogNEW.txt is used at the next start), no media thread runs,
// and the second connection is disconnected.
//
// A stop requested through `stop` (the program closing) is honoured before the connect and before
// each record, and passed on to the media threads: the record in progress is finished, then the
// update ends as after a failure but without a log line (no swap, no removal, no sound, no media
// thread, the second connection disconnected). Once every record is worked, the swap and what
// follows it are done whole, and the media threads stop before their first item.
void update_skins_in_background(const SkinContext& context, const SkinUpdateJob& job,
                                net::FtpConnection& main_connection,
                                net::FtpConnection& second_connection, SkinUpdateView& view,
                                std::stop_token stop = {});

}  // namespace vorlix
