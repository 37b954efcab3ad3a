#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/local_data.h"
#include "mods/media_files.h"
#include "mods/mod_context.h"
#include "net/ftp_connection.h"

namespace vorlix {

// ZIP\<id>_media.zip, the cached media archive. Its existence means "the mod's media are
// current". Throws vorlix::Error unless the id is a plain name.
std::filesystem::path media_archive_path(const LocalData& data, std::string_view mod_id);

// <id>_media.zip in the connection's current folder (the server base folder).
std::string media_archive_server_name(std::string_view mod_id);

// Fetches the mod's media archive to ZIP\<id>_media.zip and unpacks it into the local data
// folder, after delete_mod_media has taken out the files an older archive left. Every entry of a
// media archive must lie below MEDIA\ (any letter case); an archive with any other entry, or one
// that extract_archive refuses, is refused as a whole before anything in MEDIA\ changes. On any
// failure the cached archive is deleted (so the mod counts as "media missing" again) and the
// error is thrown on: a vorlix::Error with the transfer's, libzip's or the OS's message, naming
// the offending entry when the archive was refused; net::FileNotOnServer when the server does not
// have the archive (found out by a SIZE before the transfer). `language` is the language chosen in
// the settings, for delete_mod_media.
void download_mod_media(const ModContext& context, net::FtpConnection& connection,
                        std::string_view mod_id, std::string_view language);

// The same, finding and changing the files below MEDIA\ through `media`, held for a batch of
// mods (the context's data folder's): MEDIA\ is then listed once for the batch.
void download_mod_media(const ModContext& context, net::FtpConnection& connection,
                        std::string_view mod_id, std::string_view language, MediaFolder& media);

// The two halves of download_mod_media, so that the next archive can come while one is installed:
// an archive fetched to ZIP\<id>_media.zip and unpacked into a folder of its own beside it, every
// entry checked to lie below MEDIA\ (only then do the old media go and the new ones move in). The
// folder goes with the object. Each half deletes the cached archive when it fails.
class FetchedMediaArchive {
public:
    explicit FetchedMediaArchive(std::filesystem::path archive);
    ~FetchedMediaArchive();
    FetchedMediaArchive(const FetchedMediaArchive&) = delete;
    FetchedMediaArchive& operator=(const FetchedMediaArchive&) = delete;

    const std::filesystem::path& archive() const { return m_archive; }
    const std::filesystem::path& staging() const { return m_staging; }

private:
    std::filesystem::path m_archive;
    std::filesystem::path m_staging;
};
std::unique_ptr<FetchedMediaArchive> fetch_media_archive(const ModContext& context,
                                                         net::FtpConnection& connection,
                                                         std::string_view mod_id);
void install_fetched_media(const ModContext& context, const FetchedMediaArchive& fetched,
                           std::string_view mod_id, std::string_view language, MediaFolder& media);

// Deletes, where present, MEDIA\<id>.mp3, <id>-1.jpg, <id>-2.jpg, <id>-3.jpg, <id>_info.txt,
// <id>_info_<language>.txt and <id>_IncompatibleWith.txt, matching names without regard to
// letter case, so that files dropped from a new archive do not survive it. Only these exact
// names: mod "51" never touches "512-1.jpg". The information file and the option pictures stay;
// the next archive overwrites them. Throws vorlix::Error when a file cannot be deleted.
void delete_mod_media(const ModContext& context, std::string_view mod_id,
                      std::string_view language);
void delete_mod_media(MediaFolder& media, std::string_view mod_id, std::string_view language);

}  // namespace vorlix
