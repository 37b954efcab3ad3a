#include "core/file_bytes.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/atomic_file.h"
#include "platform/error.h"

namespace vorlix {

std::string read_file_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw Error("cannot open " + file.string() + ": " + std::strerror(errno));
    }
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        throw Error("cannot read " + file.string());
    }
    return bytes;
}

void save_file_bytes(const std::filesystem::path& file, std::string_view bytes) {
    platform::write_file_atomically(file, bytes);
}

}  // namespace vorlix
