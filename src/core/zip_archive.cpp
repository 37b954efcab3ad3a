/*
 * Extracts, lists and writes zip archives through libzip. Extraction makes two passes over one
 * open handle: the first inspects the entries and can refuse the archive, the second creates
 * folders and streams each file through a temporary name, holding the real data to the same limits
 * as the declared sizes. Writing only registers sources with libzip, which reads them in close(),
 * so files and buffers have to last until then. A handle is owned by a pointer that discards
 * changes, so leaving early on an error writes no archive.
 */
#include "core/zip_archive.h"

#include "core/file_ops.h"
#include "core/paths.h"
#include "platform/atomic_file.h"
#include "platform/error.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace vorlix {

std::string quoted_entry_name(std::string_view name) {
    std::string text;
    for (const char c : name) {
        // Where char is signed, bytes from 0x80 up would be negative without the cast and so be
        // escaped as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            // Room for the backslash, the x, two hex digits and the terminator: a line feed
            // becomes \x0A.
            std::array<char, 5> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\x%02X", byte);
            text += escaped.data();
        } else {
            text += c;
        }
    }
    return "\"" + text + "\"";
}

namespace {

namespace fs = std::filesystem;

// Unix file type bits, as zip tools store them in the upper half of the external attributes.
constexpr zip_uint32_t k_unix_type_mask = 0170000;
constexpr zip_uint32_t k_unix_symlink = 0120000;

constexpr size_t k_read_chunk = 1 << 16;

// For calls that hand back a bare error code and leave no archive handle to ask. The text is
// copied before zip_error_fini, which may free the memory behind it.
std::string libzip_error_text(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// Discarding closes without writing, which suits readers and makes an unfinished writer drop what
// was added. A writer that succeeded must therefore give up the handle instead of letting this
// run.
struct ArchiveClose {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ArchiveHandle = std::unique_ptr<zip_t, ArchiveClose>;

ArchiveHandle open_for_reading(const fs::path& archive) {
    int code = 0;
    // ZIP_CHECKCONS adds libzip's stricter consistency checks, so an archive that contradicts
    // itself already fails here rather than in the middle of extraction.
    zip_t* handle = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (handle == nullptr) {
        throw Error("cannot open archive " + archive.string() + ": " + libzip_error_text(code));
    }
    return ArchiveHandle(handle);
}

// Raw names: the bytes as stored, with no guess at their code page.
zip_stat_t stat_entry(zip_t* archive, zip_uint64_t index, const fs::path& archive_path) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // A missing name counts as a failure because the callers read stat.name without a check of
    // their own.
    if (zip_stat_index(archive, index, ZIP_FL_ENC_RAW, &stat) != 0 ||
        (stat.valid & ZIP_STAT_NAME) == 0) {
        throw Error("cannot read archive " + archive_path.string() + ": " + zip_strerror(archive));
    }
    return stat;
}

std::uint64_t entry_count(zip_t* archive, const fs::path& archive_path) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    // Checked before the cast, which would turn -1 into a huge count.
    if (count < 0) {
        throw Error("cannot read archive " + archive_path.string() + ": " + zip_strerror(archive));
    }
    return static_cast<std::uint64_t>(count);
}

std::string slash_separated(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

// What the first pass learned about an entry and the second needs. The raw name serves for
// messages, the other for path checks. The size has its own flag because 0 is a valid declared
// size, which then allows no data at all, while an entry without a declared size is bounded only
// by the limits.
struct PlannedEntry {
    zip_uint64_t index = 0;
    std::string raw_name;
    std::string name;  // with '/' separators
    bool is_folder = false;
    bool has_declared_size = false;
    std::uint64_t declared_size = 0;
};

// One extraction, meant for a single run(), since the byte total keeps growing. The constructor
// opens the archive, so one that cannot be opened fails before the target folder is created.
class Extraction {
public:
    Extraction(const fs::path& archive, const fs::path& target, const ExtractLimits& limits)
        : m_archive(archive),
          m_target(target),
          m_limits(limits),
          m_handle(open_for_reading(archive)),
          m_resolver(target) {}

    void run() {
        const std::vector<PlannedEntry> entries = plan();
        create_folder(m_target);
        for (const PlannedEntry& entry : entries) {
            // plan() judged the name as text alone; here it is resolved against the target folder,
            // and the result is the path that gets written.
            const std::optional<fs::path> destination =
                m_resolver.resolve_confined(entry.name, PathPolicy::strict);
            if (!destination) {
                refuse(entry.raw_name, "lies outside the target folder");
            }
            if (entry.is_folder) {
                create_folder(*destination);
            } else {
                // An archive need not have entries for its folders, so "a/b.txt" may arrive
                // without any "a/" before it.
                create_folder(destination->parent_path());
                extract_file(entry, *destination);
            }
        }
    }

private:
    // For an archive that breaks a rule, whereas fail() reports an entry that could not be read or
    // whose data is wrong. Neither returns, so the code after a call can rely on the condition
    // that was checked.
    [[noreturn]] void refuse(std::string_view raw_name, std::string_view reason) const {
        throw Error("archive " + m_archive.string() + " refused: entry " +
                    quoted_entry_name(raw_name) + " " + std::string(reason));
    }

    [[noreturn]] void fail(std::string_view raw_name, const std::string& message) const {
        throw Error("cannot extract " + quoted_entry_name(raw_name) + " from " +
                    m_archive.string() + ": " + message);
    }

    // Everything that can refuse the archive is checked here, before the first byte is written.
    std::vector<PlannedEntry> plan() const {
        const std::uint64_t count = entry_count(m_handle.get(), m_archive);
        // Checked before the reserve below, so that a huge entry count cannot claim memory first.
        if (count > m_limits.max_entries) {
            throw Error("archive " + m_archive.string() + " refused: " + std::to_string(count) +
                        " entries, more than " + std::to_string(m_limits.max_entries));
        }
        std::vector<PlannedEntry> entries;
        entries.reserve(static_cast<size_t>(count));
        std::uint64_t declared_total = 0;
        for (zip_uint64_t index = 0; index < count; ++index) {
            PlannedEntry entry = inspect(index);
            // An entry without a declared size adds 0 here and is counted only while it is copied.
            // The sum is checked after each addition and inspect() caps each size, so with the
            // default limits it never gets beyond 20 GiB and cannot wrap around.
            declared_total += entry.declared_size;
            if (declared_total > m_limits.max_total_bytes) {
                refuse(entry.raw_name, "takes the archive beyond " +
                                           std::to_string(m_limits.max_total_bytes) + " bytes");
            }
            entries.push_back(std::move(entry));
        }
        return entries;
    }

    PlannedEntry inspect(zip_uint64_t index) const {
        zip_t* archive = m_handle.get();
        const zip_stat_t stat = stat_entry(archive, index, m_archive);
        PlannedEntry entry;
        entry.index = index;
        entry.raw_name = stat.name;
        entry.name = slash_separated(entry.raw_name);
        // Tested on the converted name, so a stored "gui\" is a folder as much as "gui/".
        entry.is_folder = !entry.name.empty() && entry.name.back() == '/';
        if (!is_confined_relative_path(entry.name, PathPolicy::strict)) {
            refuse(entry.raw_name, "is not a safe relative name");
        }
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) {
            throw Error("cannot read archive " + m_archive.string() + ": " + zip_strerror(archive));
        }
        // The upper 16 bits are a Unix mode only when the entry says it comes from Unix.
        // Attributes of 0xA1FF0000 shift down to 0120777, and the mask leaves 0120000, a symbolic
        // link.
        if (system == ZIP_OPSYS_UNIX && ((attributes >> 16) & k_unix_type_mask) == k_unix_symlink) {
            refuse(entry.raw_name, "is a symbolic link");
        }
        // libzip fills a field of the stat only when its bit is set in `valid`, so each bit is
        // tested before the field is used.
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 &&
            stat.encryption_method != ZIP_EM_NONE) {
            refuse(entry.raw_name, "is encrypted");
        }
        // The 0 asks whether the method can be decompressed, not whether it can be written.
        if ((stat.valid & ZIP_STAT_COMP_METHOD) != 0 &&
            zip_compression_method_supported(stat.comp_method, 0) == 0) {
            refuse(entry.raw_name, "uses an unsupported compression method");
        }
        if ((stat.valid & ZIP_STAT_SIZE) != 0) {
            entry.has_declared_size = true;
            entry.declared_size = stat.size;
            if (entry.declared_size > m_limits.max_entry_bytes) {
                refuse(entry.raw_name,
                       "is larger than " + std::to_string(m_limits.max_entry_bytes) + " bytes");
            }
        }
        return entry;
    }

    void extract_file(const PlannedEntry& entry, const fs::path& destination) {
        // The data goes to a file beside the destination and replaces it only once read whole,
        // since libzip reports a bad CRC only at the end of the data.
        const fs::path temp =
            destination.parent_path() / (destination.filename().string() +
                                         std::string(platform::k_atomic_temp_marker) + "extract");
        try {
            const std::uint64_t written = copy_entry_data(entry, temp);
            // Data that is too long is already stopped while copying, so this catches what is too
            // short, such as 60 bytes where 100 are declared.
            if (entry.has_declared_size && written != entry.declared_size) {
                fail(entry.raw_name, "its data is " + std::to_string(written) +
                                         " bytes, the archive declares " +
                                         std::to_string(entry.declared_size));
            }
            std::error_code error;
            // The copy has closed its stream by now, so the complete file takes the final name in
            // one step.
            fs::rename(temp, destination, error);
            if (error) {
                throw Error("cannot replace " + destination.string() + ": " + error.message());
            }
        } catch (...) {
            // The error code keeps a failed removal from throwing in place of the error being
            // passed on.
            std::error_code ignored;
            fs::remove(temp, ignored);
            throw;
        }
    }

    // Copies in chunks of up to 64 KiB and returns the number of bytes. A chunk is counted and
    // checked before it is written, so the one that crosses a limit never reaches the disk: with
    // 100,000 bytes declared, a first chunk of 65,536 is written, and a second of the same size
    // makes 131,072 and fails.
    std::uint64_t copy_entry_data(const PlannedEntry& entry, const fs::path& temp) {
        zip_file_t* file = zip_fopen_index(m_handle.get(), entry.index, 0);
        if (file == nullptr) {
            fail(entry.raw_name, zip_strerror(m_handle.get()));
        }
        // Closes the entry when an error leaves the function early; the normal path closes it by
        // hand further down.
        struct FileClose {
            void operator()(zip_file_t* f) const { zip_fclose(f); }
        };
        std::unique_ptr<zip_file_t, FileClose> open_file(file);

        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            throw Error("cannot create " + temp.string() + ": " + std::strerror(errno));
        }
        std::array<char, k_read_chunk> chunk{};
        std::uint64_t written = 0;
        for (;;) {
            const zip_int64_t count = zip_fread(file, chunk.data(), chunk.size());
            if (count < 0) {
                fail(entry.raw_name, zip_file_strerror(file));
            }
            if (count == 0) {
                break;
            }
            written += static_cast<std::uint64_t>(count);
            m_total_written += static_cast<std::uint64_t>(count);
            // libzip reads on past the declared size (a zip bomb declares a small one): the
            // declared size caps the entry, not only the limits.
            if (entry.has_declared_size && written > entry.declared_size) {
                fail(entry.raw_name, "its data exceeds the " + std::to_string(entry.declared_size) +
                                         " bytes the archive declares");
            }
            if (written > m_limits.max_entry_bytes) {
                fail(entry.raw_name,
                     "its data exceeds " + std::to_string(m_limits.max_entry_bytes) + " bytes");
            }
            if (m_total_written > m_limits.max_total_bytes) {
                fail(entry.raw_name, "the archive's data exceeds " +
                                         std::to_string(m_limits.max_total_bytes) + " bytes");
            }
            out.write(chunk.data(), static_cast<std::streamsize>(count));
            if (!out) {
                throw Error("cannot write " + temp.string() + ": " + std::strerror(errno));
            }
        }
        // Closed by hand because the guard would drop the return code, which can tell of an error
        // the reads did not. release() comes first, so that the guard does not close it a second
        // time.
        const int close_code = zip_fclose(open_file.release());
        if (close_code != 0) {
            fail(entry.raw_name, libzip_error_text(close_code));
        }
        // Closing flushes what the stream still buffers, so a full disk may show only here. It has
        // to be checked before the caller renames the file.
        out.close();
        if (!out) {
            throw Error("cannot write " + temp.string() + ": " + std::strerror(errno));
        }
        return written;
    }

    fs::path m_archive;
    fs::path m_target;
    ExtractLimits m_limits;
    ArchiveHandle m_handle;
    PathResolver m_resolver;
    // Runs across the entries and is compared with max_total_bytes, so many entries that each stay
    // below their own limit still add up.
    std::uint64_t m_total_written = 0;
};

// What libzip cannot write: it removes the file instead of writing an archive without entries.
constexpr std::string_view k_empty_zip("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22);

}  // namespace

void extract_archive(const fs::path& archive, const fs::path& target, const ExtractLimits& limits) {
    Extraction(archive, target, limits).run();
}

std::vector<std::string> archive_entry_names(const fs::path& archive) {
    const ArchiveHandle handle = open_for_reading(archive);
    const std::uint64_t count = entry_count(handle.get(), archive);
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(count));
    for (zip_uint64_t index = 0; index < count; ++index) {
        names.push_back(slash_separated(stat_entry(handle.get(), index, archive).name));
    }
    return names;
}

// The writer's state between its calls. An empty handle means that close() has run, whether it
// succeeded or failed.
struct ZipWriter::Impl {
    fs::path archive;
    ArchiveHandle handle;
    // Buffer sources point into these until close(); a deque never moves its elements.
    std::deque<std::string> buffers;

    // The writer's methods get the handle through here, so adding to a closed writer, or closing
    // it twice, throws instead of passing null to libzip.
    zip_t* open_archive() const {
        if (!handle) {
            throw Error("archive " + archive.string() + " is already closed");
        }
        return handle.get();
    }

    [[noreturn]] void fail(std::string_view entry_name) const {
        throw Error("cannot add " + quoted_entry_name(entry_name) + " to " + archive.string() +
                    ": " + zip_strerror(handle.get()));
    }

    // Takes ownership of `source` in every case.
    void add_source(std::string_view entry_name, zip_source_t* source) {
        zip_t* zip = open_archive();
        // Creating the source failed; libzip has left the reason in the archive, where fail()
        // reads it.
        if (source == nullptr) {
            fail(entry_name);
        }
        // A string_view need not end in a zero byte, which libzip's C string needs.
        const std::string name(entry_name);
        const zip_int64_t index =
            zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_GUESS);
        if (index < 0) {
            // libzip takes over the source only when the entry was added, so it is freed here but
            // must not be freed after the compression call below fails.
            zip_source_free(source);
            fail(entry_name);
        }
        // Compression level 0 means the method's default level, not "uncompressed".
        if (zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0) !=
            0) {
            fail(entry_name);
        }
    }
};

ZipWriter::ZipWriter(const fs::path& archive) : m_impl(std::make_unique<Impl>()) {
    m_impl->archive = archive;
    int code = 0;
    // ZIP_TRUNCATE makes libzip ignore the entries of an existing archive; the file on disk is not
    // touched yet.
    zip_t* handle = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (handle == nullptr) {
        throw Error("cannot create archive " + archive.string() + ": " + libzip_error_text(code));
    }
    m_impl->handle.reset(handle);
}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
ZipWriter::~ZipWriter() = default;

void ZipWriter::add_file(const fs::path& source, std::string_view entry_name) {
    zip_t* zip = m_impl->open_archive();
    // libzip opens the file only in close(); a missing file is reported here, where the caller
    // can still tell which one.
    if (local_file_size(source) < 0) {
        throw Error("cannot add " + source.string() + " to " + m_impl->archive.string() +
                    ": no such file");
    }
    // Offset 0 and length -1 stand for the whole file.
    m_impl->add_source(entry_name, zip_source_file(zip, source.c_str(), 0, -1));
}

void ZipWriter::add_bytes(std::string_view entry_name, std::string_view bytes) {
    zip_t* zip = m_impl->open_archive();
    // Copied because the caller's bytes may be gone by close(). The final 0 below tells libzip not
    // to free the buffer, which stays owned by the deque.
    const std::string& buffer = m_impl->buffers.emplace_back(bytes);
    m_impl->add_source(entry_name, zip_source_buffer(zip, buffer.data(), buffer.size(), 0));
}

// The prefix grows by one folder per level: with the prefix "P\", the file "a.txt" in the
// subfolder "gui" is stored as "P\gui\a.txt". The caller's prefix needs its own trailing
// backslash, since none is added before the name.
void ZipWriter::add_folder_tree(const fs::path& folder, std::string_view entry_prefix) {
    const FolderEntries entries = read_folder_entries(folder);
    for (const std::string& name : entries.folders) {
        add_folder_tree(folder / name, std::string(entry_prefix) + name + "\\");
    }
    for (const std::string& name : entries.files) {
        add_file(folder / name, std::string(entry_prefix) + name);
    }
}

void ZipWriter::close() {
    zip_t* zip = m_impl->open_archive();
    // zip_close would remove the file here, so the handle is discarded and the fixed bytes of an
    // empty zip are written instead.
    if (zip_get_num_entries(zip, 0) == 0) {
        m_impl->handle.reset();
        platform::write_file_atomically(m_impl->archive, k_empty_zip);
        return;
    }
    if (zip_close(zip) != 0) {
        // After a failed zip_close the handle is still open and still owned. The message is copied
        // first, because discarding the handle frees it.
        const std::string message = zip_strerror(zip);
        m_impl->handle.reset();
        throw Error("cannot write archive " + m_impl->archive.string() + ": " + message);
    }
    // A successful zip_close has already freed the handle, so it is only let go of; a reset would
    // free it again.
    m_impl->handle.release();
}

}  // namespace vorlix
