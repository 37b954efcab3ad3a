/*
 * Gives the fuzz targets their failure exit, file access and a temporary folder. A check that does
 * not hold ends the process through require(), and the folder and file helpers report their own
 * failures the same way.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace vorlix::fuzz {
namespace {

struct ScratchFolder {
    ScratchFolder() {
        // mkdtemp replaces the six X in place, so it needs a writable string, which then holds the
        // real path.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vorlix-fuzz-XXXXXX").string();
        require(mkdtemp(pattern.data()) != nullptr, "cannot create a scratch folder");
        path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

}  // namespace

void require(bool holds, std::string_view broken) {
    if (!holds) {
        std::fprintf(stderr, "oracle broken: %.*s\n", static_cast<int>(broken.size()),
                     broken.data());
        std::abort();
    }
}

void write_file(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    require(static_cast<bool>(out), "cannot write a sandbox file");
}

std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Created on the first call and removed by the static's destructor at normal exit; after an abort
// the folder stays.
const std::filesystem::path& scratch_folder() {
    static const ScratchFolder folder;
    return folder.path;
}

}  // namespace vorlix::fuzz
