#include "mods/background_media.h"

#include <exception>
#include <vector>

#include "mods/mod_media.h"

namespace vorlix {

namespace {

void fetch_queued_media(const ModContext& context, net::FtpConnection& connection,
                        const MediaQueue& queue, const std::string& language,
                        const std::stop_token& stop) {
    const std::vector<std::string> ids = queue.snapshot();
    for (const std::string& id : ids) {
        if (stop.stop_requested()) {
            return;
        }
        try {
            download_mod_media(context, connection, id, language);
        } catch (const std::exception& error) {
            if (context.admin) {
                context.log.add_log_line("ADMIN: ERROR Background Media Download: " + id + "  " +
                                         error.what());
            }
        }
    }
    if (context.admin && !ids.empty()) {
        context.log.add_log_line("ADMIN: END Background Media Download: " +
                                 std::to_string(ids.size()));
    }
}

}  // namespace

void fetch_mod_media_in_background(const ModContext& context, net::FtpConnection& second_connection,
                                   const MediaQueue& queue, const std::string& language,
                                   const std::function<void()>& start_skin_media,
                                   std::stop_token stop) {
    std::exception_ptr failure;
    try {
        fetch_queued_media(context, second_connection, queue, language, stop);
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
