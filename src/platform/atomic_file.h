#pragma once

#include <filesystem>
#include <string_view>

namespace vorlix::platform {

// Whether a replacing write flushes its folder itself. Until the folder is flushed a crash may
// undo the rename, which still leaves the old file whole; a caller that writes many files into
// one folder flushes it once afterwards (flush_folder).
enum class FolderSync { flush, by_caller };

// Replaces `target` with `bytes` so that a crash at any moment leaves either the old file or the
// new one: the bytes go to a temporary file beside the target, are flushed to disk and renamed
// over it. Throws vorlix::Error naming the path and the OS error.
void write_file_atomically(const std::filesystem::path& target, std::string_view bytes,
                           FolderSync folder_sync = FolderSync::flush);

// Flushes a folder's entries (renames into it) to disk; a folder that cannot be opened is left.
void flush_folder(const std::filesystem::path& folder);

// Temporary files of write_file_atomically carry this marker in their name.
inline constexpr std::string_view k_atomic_temp_marker = ".vxtmp-";

// Removes what an interrupted write left in `folder` itself: temporary files, and work folders
// named with the same marker.
void remove_stray_atomic_temps(const std::filesystem::path& folder);

}  // namespace vorlix::platform
