#include "skins/skin_media.h"

#include <exception>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/file_ops.h"
#include "core/parallel_tasks.h"
#include "mods/media_files.h"
#include "mods/mod_media.h"
#include "platform/error.h"
#include "skins/skin_install.h"

namespace vorlix {

namespace {

namespace fs = std::filesystem;

// `archive` is the skin's media archive (media_archive_path), resolved once per skin: resolving
// lists ZIP\, which holds a media archive for every mod of the catalog.
void extract_skin_media(const SkinContext& context, const fs::path& archive) {
    extract_into_data_folder(context.data, archive, local_files::k_media_folder);
}

void extract_skin_media(const SkinContext& context, const fs::path& archive, MediaFolder& media) {
    extract_into_data_folder(context.data, archive, local_files::k_media_folder,
                             media.data_folder());
}

void download_skin_media(net::FtpConnection& connection, std::string_view skin,
                         const fs::path& archive) {
    fs::create_directories(archive.parent_path());
    connection.get(skin_media_server_path(skin), archive);
}

// How many archives may wait, fetched, for their turn in MEDIA\.
constexpr std::size_t k_skin_media_fetched_ahead = 8;

void install_background_skin_media(const SkinContext& context, std::string_view skin,
                                   const fs::path& archive, const std::string& language,
                                   MediaFolder& media) {
    // The skin's pictures are named as a mod's would be; the rest of delete_mod_media's names
    // never occur for a skin.
    try {
        delete_mod_media(media, skin, language);
    } catch (...) {
        media.forget_listings();
        throw;
    }
    extract_skin_media(context, archive, media);
}

void forget_media_archive(const fs::path& archive) {
    try {
        delete_file_if_exists(archive);
    } catch (const Error&) {
        // The archive stays; the browser's media worker fetches it again when its size differs.
    }
}

// The media archives the server's skin folder holds, in one listing; nothing when it cannot be
// listed. Most skins of a large catalog have no media, and asking for each missing archive costs a
// round trip (over TLS a stalled data connection), thousands at every start.
std::optional<std::unordered_set<std::string>> skin_media_on_server(
    net::FtpConnection& connection) {
    try {
        std::unordered_set<std::string> archives;
        // Some servers answer NLST of a folder with the folder in front of each name.
        for (const std::string& name : connection.list(std::string(k_skins_server_folder))) {
            const std::size_t separator = name.find_last_of('/');
            archives.insert(separator == std::string::npos ? name : name.substr(separator + 1));
        }
        return archives;
    } catch (const Error&) {
        return std::nullopt;
    }
}

void fetch_queued_skin_media(const SkinContext& context, net::FtpConnection& connection,
                             const SkinMediaQueue& queue, const std::string& language,
                             const std::stop_token& stop) {
    const std::vector<std::string> skins = queue.snapshot();
    // Administrators see every missing archive in the log, as before; players skip them.
    std::optional<std::unordered_set<std::string>> on_server;
    if (!skins.empty() && !context.admin && !context.skin_admin) {
        on_server = skin_media_on_server(connection);
    }
    // The archives' places, found on this thread: the path cache is not shared.
    SkinPathCache paths(context);
    std::vector<std::string> fetching;
    std::vector<fs::path> archives;
    std::vector<std::exception_ptr> refusals;
    for (const std::string& skin : skins) {
        if (on_server && !on_server->contains(skin_media_archive_name(skin))) {
            continue;
        }
        fetching.push_back(skin);
        archives.emplace_back();
        refusals.emplace_back();
        try {
            archives.back() = paths.media_archive_path(skin);
        } catch (const std::exception&) {
            refusals.back() = std::current_exception();
        }
    }
    // Held for the whole queue: MEDIA\ holds the files of every mod and skin, and listing it
    // again for each archive made the first start of a large catalog quadratic. Only this thread
    // uses it; the next archives come meanwhile.
    MediaFolder media(context.data);
    const std::size_t finished = prepare_ahead(
        fetching.size(), k_skin_media_fetched_ahead,
        [&](std::size_t i) {
            if (!archives[i].empty()) {
                download_skin_media(connection, fetching[i], archives[i]);
            }
        },
        [&](std::size_t i, std::exception_ptr error) {
            const std::string& skin = fetching[i];
            try {
                if (refusals[i]) {
                    std::rethrow_exception(refusals[i]);
                }
                if (error) {
                    std::rethrow_exception(error);
                }
                install_background_skin_media(context, skin, archives[i], language, media);
            } catch (const std::exception& failure) {
                if (context.admin) {
                    context.log.add_log_line("ADMIN: ERROR Background Media SKIN Download: " +
                                             skin + " " + failure.what());
                    return;
                }
                if (context.skin_admin) {
                    context.log.add_log_line("SKIN_ADMIN: ERROR skin Media Download: " + skin +
                                             " " + failure.what());
                }
                if (!archives[i].empty()) {
                    forget_media_archive(archives[i]);
                }
            }
        },
        stop);
    if (finished < fetching.size()) {
        return;
    }
    if (context.admin && !skins.empty()) {
        context.log.add_log_line("ADMIN: END Background Media SKIN Download: " +
                                 std::to_string(skins.size()));
    }
}

// The steps of the browser's media worker for one skin.
class SkinMediaFetch {
public:
    SkinMediaFetch(const SkinContext& context, net::FtpConnection& connection,
                   const std::string& skin, const SkinInfoCaptions& captions, SkinMediaView& view)
        : m_context(context),
          m_connection(connection),
          m_skin(skin),
          m_archive(context.media_archive_path(skin)),
          m_captions(captions),
          m_view(view) {}

    void run() {
        const std::int64_t server_size = server_archive_size();
        long long local_size = local_archive_size();
        if (local_size >= 0) {
            skin_admin_log("SKINADMIN: angeblich exisitiert das file auf dem PC ");
            if (local_size < k_damaged_media_archive_size) {
                delete_file_if_exists(m_archive);
                m_view.clear_previews();
                local_size = -1;
            }
            if (server_size >= 0 && server_size != local_size) {
                skin_admin_log("SKINADMIN: versuche download 1 ");
                download_and_extract();
            }
            show_or_unpack_again();
        } else if (server_size < 0) {
            skin_admin_log("SKINADMIN: angeblich exisitiert das file auf dem server NICHT I=-1  ");
            m_view.clear_previews();
        } else {
            skin_admin_log("SKINADMIN: angeblich exisitiert das file auf dem server I>-1   ");
            download_and_extract();
            if (!show_pictures() && m_context.skin_admin) {
                m_context.log.add_log_line("SKIN ADMIN: Cant find File: " + m_skin + "_media.zip");
            }
        }
        skin_admin_log("SKINADMIN:starte loadinfo ");
        m_view.show_info_labels(
            read_skin_info_labels(m_context, m_skin, m_captions.creator, m_captions.uploader));
    }

private:
    std::int64_t server_archive_size() {
        try {
            return m_connection.size(skin_media_server_path(m_skin));
        } catch (const Error& error) {
            admin_log(std::string("Admin Error: getfilesize ") + error.what());
            return -1;
        }
    }

    long long local_archive_size() {
        try {
            return local_file_size(m_archive);
        } catch (const Error& error) {
            admin_log(std::string("Admin Error: Get Local Size ") + error.what());
            return -1;
        }
    }

    void download_and_extract() {
        download_skin_media(m_connection, m_skin, m_archive);
        extract_skin_media(m_context, m_archive);
    }

    std::optional<fs::path> picture(int number) const {
        fs::path file = m_context.media_picture_path(m_skin, number);
        return local_file_size(file) >= 0 ? std::optional<fs::path>(std::move(file)) : std::nullopt;
    }

    // The three pictures, when the first is there.
    bool show_pictures() {
        const std::optional<fs::path> first = picture(1);
        if (!first) {
            return false;
        }
        m_view.show_big_preview(first);
        m_view.show_thumbnail(1, first);
        m_view.show_thumbnail(2, picture(2));
        m_view.show_thumbnail(3, picture(3));
        return true;
    }

    void show_or_unpack_again() {
        if (show_pictures()) {
            skin_admin_log("SKINADMIN: 1 bild existiert");
            return;
        }
        skin_admin_log("SKINADMIN: 1. Bild fehlt ");
        m_view.show_big_preview(std::nullopt);
        m_view.show_thumbnail(1, std::nullopt);
        try {
            extract_skin_media(m_context, m_archive);
        } catch (const Error& error) {
            if (m_context.skin_admin) {
                m_context.log.add_log_line("SKIN_ADMIN: Fail to extract media file: " +
                                           m_archive.string() + "  " + error.what());
            }
        }
        if (const std::optional<fs::path> first = picture(1)) {
            m_view.show_big_preview(first);
            m_view.show_thumbnail(1, first);
        }
    }

    void skin_admin_log(std::string_view text) const {
        if (m_context.skin_admin) {
            m_context.log.add_log_line(std::string(text) + m_skin);
        }
    }

    void admin_log(const std::string& line) const {
        if (m_context.admin) {
            m_context.log.add_log_line(line);
        }
    }

    const SkinContext& m_context;
    net::FtpConnection& m_connection;
    const std::string& m_skin;
    const fs::path m_archive;
    const SkinInfoCaptions& m_captions;
    SkinMediaView& m_view;
};

}  // namespace

void queue_skin_media_download(SkinMediaQueue& queue, std::string_view skin) {
    queue_media_download(queue, skin);
}

void fetch_skin_media_in_background(const SkinContext& context,
                                    net::FtpConnection& second_connection,
                                    const SkinMediaQueue& queue, const std::string& language,
                                    std::stop_token stop) {
    try {
        fetch_queued_skin_media(context, second_connection, queue, language, stop);
    } catch (const std::exception& error) {
        context.log.add_log_line(std::string("ERROR: Background Media SKIN Download: ") +
                                 error.what());
    }
    // The one way out, and the end of the background chain: nothing uses the second connection
    // after this thread.
    if (second_connection.connected()) {
        second_connection.disconnect();
    }
}

void fetch_skin_media(const SkinContext& context, net::FtpConnection& main_connection,
                      const std::string& skin, const SkinInfoCaptions& captions,
                      SkinMediaView& view) {
    view.begin_skin_media();
    try {
        require_skin_name(skin);
        try {
            SkinMediaFetch(context, main_connection, skin, captions, view).run();
        } catch (const std::exception& error) {
            if (context.admin) {
                context.log.add_log_line(std::string("Admin: ") + error.what());
            }
        }
    } catch (const Error& refused) {
        context.log.add_log_line(std::string("ERROR: ") + refused.what());
    }
    view.end_skin_media();
}

}  // namespace vorlix
