#include "mods/background_media.h"

#include <exception>
#include <memory>
#include <vector>

#include "core/parallel_tasks.h"
#include "mods/media_files.h"
#include "mods/media_not_on_server.h"
#include "mods/mod_media.h"

namespace vorlix {

namespace {

void log_failure(const ModContext& context, const std::string& id, const std::exception& error) {
    if (context.admin) {
        context.log.add_log_line("ADMIN: ERROR Background Media Download: " + id + "  " +
                                 error.what());
    }
}

struct FetchOutcome {
    bool whole = true;
    bool refusals_added = false;
};

// How many archives may wait, fetched and unpacked, for their turn in MEDIA\.
constexpr std::size_t k_media_fetched_ahead = 8;

FetchOutcome fetch_each(const ModContext& context, net::FtpConnection& connection,
                        const std::vector<std::string>& ids, const MediaStamps& media_stamps,
                        const std::string& language, const std::stop_token& stop,
                        MediaNotOnServer& not_on_server) {
    // Held for the whole queue: MEDIA\ holds the files of every mod and skin, and listing it
    // again for each archive made the first start of a large catalog quadratic. Only the
    // finishing thread uses it; the next archives come and unpack meanwhile.
    MediaFolder media(context.data);
    std::vector<std::unique_ptr<FetchedMediaArchive>> fetched(ids.size());
    FetchOutcome outcome;
    const std::size_t finished = prepare_ahead(
        ids.size(), k_media_fetched_ahead,
        [&](std::size_t i) { fetched[i] = fetch_media_archive(context, connection, ids[i]); },
        [&](std::size_t i, std::exception_ptr error) {
            const std::string& id = ids[i];
            try {
                if (error) {
                    std::rethrow_exception(error);
                }
                install_fetched_media(context, *fetched[i], id, language, media);
            } catch (const net::FileNotOnServer& refused) {
                if (const auto stamp = media_stamps.find(id); stamp != media_stamps.end()) {
                    outcome.refusals_added |= not_on_server.add(id, stamp->second);
                }
                log_failure(context, id, refused);
            } catch (const std::exception& failure) {
                log_failure(context, id, failure);
            }
            fetched[i].reset();
        },
        stop);
    outcome.whole = finished == ids.size();
    return outcome;
}

void fetch_queued_media(const ModContext& context, net::FtpConnection& connection,
                        const MediaQueue& queue, const MediaStamps& media_stamps,
                        const std::string& language, const std::stop_token& stop) {
    const std::vector<std::string> ids = queue.snapshot();
    if (ids.empty()) {
        return;
    }
    MediaNotOnServer not_on_server = MediaNotOnServer::load(context.data);
    const FetchOutcome outcome =
        fetch_each(context, connection, ids, media_stamps, language, stop, not_on_server);
    // Also after a stop: what the server refused so far need not be asked for again.
    if (outcome.refusals_added) {
        not_on_server.save(context.data);
    }
    if (context.admin && outcome.whole) {
        context.log.add_log_line("ADMIN: END Background Media Download: " +
                                 std::to_string(ids.size()));
    }
}

}  // namespace

void fetch_mod_media_in_background(const ModContext& context, net::FtpConnection& second_connection,
                                   const MediaQueue& queue, const MediaStamps& media_stamps,
                                   const std::string& language,
                                   const std::function<void()>& start_skin_media,
                                   std::stop_token stop) {
    std::exception_ptr failure;
    try {
        fetch_queued_media(context, second_connection, queue, media_stamps, language, stop);
    } catch (...) {
        failure = std::current_exception();
    }
    // The one way out: the skins' media thread must run even after a failure here, since it is
    // the one that disconnects the second connection; only a closing program skips it.
    if (start_skin_media && !stop.stop_requested()) {
        start_skin_media();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace vorlix
