#pragma once

#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "mods/media_queue.h"
#include "net/ftp_connection.h"
#include "skins/skin_catalog.h"

namespace vorlix {

// A cached media archive smaller than this is damaged (an interrupted transfer of old) and is
// fetched again.
inline constexpr long long k_damaged_media_archive_size = 200;

// The skin media queue: skin names whose media archive the background thread fetches, in the
// order they were queued. It is the mods' queue type; nothing takes names out during a run.
using SkinMediaQueue = MediaQueue;

// Appends the skin to the skin media queue.
void queue_skin_media_download(SkinMediaQueue& queue, std::string_view skin);

// The skins' background media thread, started as the last action of the mods' one, on the second
// connection (in the server base folder). For each queued skin it downloads Skins/<m>_media.zip to
// ZIP\<m>_media.zip, deletes the old media files (delete_mod_media) and unpacks the archive into
// the local data folder, its entries confined to MEDIA\. A skin that fails is skipped: in admin
// mode "ADMIN: ERROR Background Media SKIN Download: " + m + " " + message is logged and the
// archive kept; otherwise the archive is deleted (so the next start queues the skin again) and, in
// skin admin mode, "SKIN_ADMIN: ERROR skin Media Download: " + m + " " + message is logged. Its
// last action, however it ends, is to disconnect the second connection. `language` is the
// language chosen in the settings, for delete_mod_media. A stop requested through `stop` (the
// program closing) is honoured before the next skin: the skin in progress is fetched and unpacked
// or fails as usual, the rest keep no media archive, and nothing more is logged.
void fetch_skin_media_in_background(const SkinContext& context,
                                    net::FtpConnection& second_connection,
                                    const SkinMediaQueue& queue, const std::string& language,
                                    std::stop_token stop = {});

// The preview and credit controls of the skin browser that the media worker fills. Each call is
// one step on the user-interface thread (the GUI hands it over and waits).
class SkinMediaView {
public:
    virtual ~SkinMediaView() = default;
    // Disables the country and class panel and sets the browser's media busy flag.
    virtual void begin_skin_media() = 0;
    // The big preview and the three thumbnails emptied.
    virtual void clear_previews() = 0;
    // The big preview, or thumbnail 1 to 3; nothing clears it.
    virtual void show_big_preview(const std::optional<std::filesystem::path>& picture) = 0;
    virtual void show_thumbnail(int number,
                                const std::optional<std::filesystem::path>& picture) = 0;
    // SkinBrowser::set_info_labels.
    virtual void show_info_labels(const SkinInfoLabels& labels) = 0;
    // The one exit path: the busy flag cleared, the panel enabled, the keep-alive timer started.
    virtual void end_skin_media() = 0;
};

// The captions the info labels are made with (the language's texts, or the designed ones).
struct SkinInfoCaptions {
    std::string creator{k_default_creator_caption};
    std::string uploader{k_default_uploader_caption};
};

// The media worker of the skin browser for the selected skin, on the main connection (in the
// server base folder) while the keep-alive timer is stopped. A cached archive under 200 bytes is
// deleted; an archive whose size differs from the server's is fetched again, a missing one is
// fetched when the server has it; the pictures MEDIA\<skin>-1.jpg .. -3.jpg are shown (the
// archive is unpacked again when the first is missing) and the info labels set. Skin admin mode
// logs the branches taken; admin mode logs failures. Every run ends with end_skin_media.
void fetch_skin_media(const SkinContext& context, net::FtpConnection& main_connection,
                      const std::string& skin, const SkinInfoCaptions& captions,
                      SkinMediaView& view);

}  // namespace vorlix
