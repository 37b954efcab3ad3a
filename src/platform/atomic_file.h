#pragma once

#include <cstddef>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vorlix::platform {

// Replaces `target` with `bytes` so that a crash at any moment leaves either the old file or the
// new one: the bytes go to a temporary file beside the target, are flushed to disk and renamed
// over it, and the rename is flushed with its folder. Throws vorlix::Error naming the path and the
// OS error.
void write_file_atomically(const std::filesystem::path& target, std::string_view bytes);

// Many replacing writes with their flushes taken together. Each file flushed on its own costs a
// journal commit, and after a batch of copies every commit waits for much of what the file system
// holds in memory; flushed one after the other, the first commit carries them all. A crash leaves
// each target old or new, as write_file_atomically does.
class AtomicWriteBatch {
public:
    AtomicWriteBatch() = default;
    // Removes the temporary files of writes not committed.
    ~AtomicWriteBatch();
    AtomicWriteBatch(const AtomicWriteBatch&) = delete;
    AtomicWriteBatch& operator=(const AtomicWriteBatch&) = delete;

    // Writes `bytes` beside `target`, not yet flushed. Throws vorlix::Error naming the path.
    void add(const std::filesystem::path& target, std::string_view bytes);

    // Flushes the written files, then renames them over their targets in the order added, then
    // flushes their folders. Returns how many targets were replaced: all of them, or those before
    // the first failure, whose error is then in `error`.
    std::size_t commit(std::exception_ptr& error);

private:
    struct Pending {
        std::filesystem::path target;
        std::string temp;
    };
    std::vector<Pending> m_pending;
};

// Flushes a folder's entries (renames into it) to disk; a folder that cannot be opened is left.
void flush_folder(const std::filesystem::path& folder);

// Temporary files of write_file_atomically carry this marker in their name.
inline constexpr std::string_view k_atomic_temp_marker = ".vxtmp-";

// Removes what an interrupted write left in `folder` itself: temporary files, and work folders
// named with the same marker.
void remove_stray_atomic_temps(const std::filesystem::path& folder);

}  // namespace vorlix::platform
