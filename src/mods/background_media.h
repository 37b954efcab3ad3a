#pragma once

#include <functional>
#include <string>

#include "mods/media_queue.h"
#include "mods/mod_context.h"
#include "net/ftp_connection.h"

namespace vorlix {

// The background media thread, started when the skin update has finished. For each queued mod,
// in queue order, it fetches and unpacks the media archive over `second_connection` (the second
// connection of the server session, already in the server base folder). A mod that fails is
// skipped: in admin mode the failure is logged, and its cached archive is deleted so that the next
// start queues it again. It touches the user interface only through the live log.
//
// Its last action, however it ends, is `start_skin_media`: the start of the skins' background
// media thread, which runs after it on the same connection and is the one that disconnects it.
// `language` is the language chosen in the settings when the thread starts.
void DownloadmediaBACKGROUND_START(const ModContext& context, net::FtpConnection& second_connection,
                                   const MediaQueue& queue, const std::string& language,
                                   const std::function<void()>& start_skin_media);

}  // namespace vorlix
