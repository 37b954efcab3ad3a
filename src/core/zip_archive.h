#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vorlix {

// Bounds on what one archive may make extraction write, against archives built to fill the disk.
// Generous for real mods, whose largest archives hold a few thousand files and a few GiB.
struct ExtractLimits {
    static constexpr std::uint64_t k_default_max_entries = 100'000;
    static constexpr std::uint64_t k_default_max_entry_bytes = 4ULL << 30;
    static constexpr std::uint64_t k_default_max_total_bytes = 16ULL << 30;

    std::uint64_t max_entries = k_default_max_entries;
    // Counted as bytes are written, not taken from the archive's own size fields.
    std::uint64_t max_entry_bytes = k_default_max_entry_bytes;
    std::uint64_t max_total_bytes = k_default_max_total_bytes;
};

// Extracts every entry of a zip archive below `target` (created when missing), overwriting files
// of the same name. Entry names may use '\' or '/'; a name whose folder or file already exists in
// another letter case merges into it (see PathResolver).
// The archive is refused as a whole, before anything is written, when an entry could land outside
// `target` (empty, absolute, drive or ':', UNC or `\\?\`, "..", control characters), is a
// symbolic link, is encrypted or uses an unsupported compression method, or when the limits are
// exceeded by the archive's declared sizes. Each file is written beside its final name and
// renamed into place only when its data has been read whole and its CRC checked, so a damaged
// entry never leaves half a file under its final name; entries extracted before it stay.
// Throws vorlix::Error with libzip's or the OS's message, naming the archive and the entry.
void extract_archive(const std::filesystem::path& archive, const std::filesystem::path& target,
                     const ExtractLimits& limits = {});

// An entry name in double quotes for a message; entry names come from the archive's author, so
// control characters are shown as \xNN instead of reaching a log line.
std::string quoted_entry_name(std::string_view name);

// The names of an archive's entries in archive order, as their stored bytes with every '\'
// turned into '/' (the form extract_archive checks; folders end in '/'). Lets a caller refuse an
// archive by its names before anything is extracted. Throws vorlix::Error with libzip's message
// and the archive's path.
std::vector<std::string> archive_entry_names(const std::filesystem::path& archive);

// Writes a new zip archive, deflate-compressed. Nothing is written until close(), which builds
// the archive beside its final name and renames it into place, so an existing archive stays intact
// until the new one is complete, and a failure never leaves a damaged archive there. Destroying a
// writer that was not closed discards the new archive.
class ZipWriter {
public:
    // An existing file at `archive` is replaced on close().
    explicit ZipWriter(const std::filesystem::path& archive);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Adds a file's content under `entry_name` (stored byte for byte, an existing entry of that
    // name replaced). The file is read during close(), so it must stay until then.
    void add_file(const std::filesystem::path& source, std::string_view entry_name);

    void add_bytes(std::string_view entry_name, std::string_view bytes);

    // Adds the files below `folder`, each under `entry_prefix` followed by its path relative to
    // `folder` with backslashes, the way the Windows program names them: in each folder first the
    // subfolders (recursively, in name order without regard to case), then its files in name
    // order. Folders themselves get no entries. Pass a prefix such as "TEMPimpOPT\".
    void add_folder_tree(const std::filesystem::path& folder, std::string_view entry_prefix);

    // Writes the archive; an archive without entries is written as a valid empty zip. Throws
    // vorlix::Error with libzip's message and the archive's path.
    void close();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace vorlix
