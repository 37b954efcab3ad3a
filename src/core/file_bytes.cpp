/*
 * Reads and writes whole files as raw bytes, with failures on the reading side thrown as
 * vorlix::Error.
 */
#include "core/file_bytes.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/atomic_file.h"
#include "platform/error.h"

namespace vorlix {

std::string read_file_bytes(const std::filesystem::path& file) {
    std::error_code error;
    // Where the platform lets a folder be opened like a file, the open would succeed, so folders
    // are turned away first with the system's own wording.
    if (std::filesystem::is_directory(file, error)) {
        throw Error("cannot read " + file.string() + ": " + std::strerror(EISDIR));
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw Error("cannot open " + file.string() + ": " + std::strerror(errno));
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) {
        throw Error("cannot read " + file.string());
    }
    return std::move(bytes).str();
}

void save_file_bytes(const std::filesystem::path& file, std::string_view bytes) {
    platform::write_file_atomically(file, bytes);
}

}  // namespace vorlix
