#pragma once

#include <functional>
#include <stop_token>
#include <string>

#include "mods/media_not_on_server.h"
#include "mods/media_queue.h"
#include "mods/mod_context.h"
#include "net/ftp_connection.h"

namespace vorlix {

// The background media thread, started when the skin update has finished. For each queued mod,
// in queue order, it fetches and unpacks the media archive over `second_connection` (the second
// connection of the server session, already in the server base folder). A mod that fails is
// skipped: in admin mode the failure is logged, and its cached archive is deleted so that the next
// start queues it again. A mod whose archive the server does not have (net::FileNotOnServer) is
// also written to media_not_on_server.txt with its stamp from `media_stamps` (the mod catalog's,
// media_stamps_by_id), so the next starts skip it until the stamp changes; other failures (a cut
// connection, a time-out) are not remembered. It touches the user interface only through the
// live log.
//
// Its last action, however it ends, is `start_skin_media`: the start of the skins' background
// media thread, which runs after it on the same connection and is the one that disconnects it.
// `language` is the language chosen in the settings when the thread starts.
//
// A stop requested through `stop` (the program closing) is honoured before the next mod: the
// transfer in progress finishes or fails as usual, the remaining mods keep no media archive (so
// the next start queues them again), nothing more is logged, and `start_skin_media` is not called:
// the caller disconnects.
void fetch_mod_media_in_background(const ModContext& context, net::FtpConnection& second_connection,
                                   const MediaQueue& queue, const MediaStamps& media_stamps,
                                   const std::string& language,
                                   const std::function<void()>& start_skin_media,
                                   std::stop_token stop = {});

}  // namespace vorlix
