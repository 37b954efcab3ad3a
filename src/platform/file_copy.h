#pragma once

#include <filesystem>

namespace vorlix::platform {

// Copies the bytes of the file `from` into `to`, with the source's permission bits. The bytes go
// into a temporary file beside `to` (named with k_atomic_temp_marker) that is then renamed over
// it, so a program killed at any moment leaves `to` old or new, never cut short; an existing `to`
// is replaced, a symbolic link there too (never written through). The copy stays in the kernel
// where the system can (no round trip of the data through this process). Unlike
// write_file_atomically nothing is flushed: a batch of copies would wait on every one. Throws
// vorlix::Error naming the paths and the OS error.
void copy_file_replacing(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace vorlix::platform
