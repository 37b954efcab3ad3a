// Zip extraction on any bytes a server or a profile archive may hold. The oracle is confinement:
// whatever the archive says, nothing is written outside the target folder, no link is made, and
// what lands in the target stays within the limits; a refused archive is an Error, never a crash.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "core/zip_archive.h"
#include "fuzz_support.h"
#include "platform/error.h"

namespace {

namespace fs = std::filesystem;
using vorlix::fuzz::require;

constexpr std::string_view k_sentinel_text = "left alone";

// Small enough that every input runs in milliseconds, large enough for the seeds.
vorlix::ExtractLimits fuzz_limits() {
    vorlix::ExtractLimits limits;
    limits.max_entries = 64;
    limits.max_entry_bytes = 1 << 20;
    limits.max_total_bytes = 4 << 20;
    return limits;
}

struct Sandbox {
    fs::path root = vorlix::fuzz::scratch_folder() / "zip";
    fs::path archive = root / "archive.zip";
    fs::path sentinel = root / "outside" / "sentinel.txt";
    fs::path target = root / "run" / "target";

    Sandbox() { vorlix::fuzz::write_file(sentinel, k_sentinel_text); }

    // What the sandbox holds besides the target's contents: the names of this set, nothing else.
    std::set<fs::path> expected_outside() const {
        return {archive, sentinel.parent_path(), sentinel, target.parent_path(), target};
    }
};

void check_confined(const Sandbox& sandbox, const vorlix::ExtractLimits& limits) {
    const std::set<fs::path> outside = sandbox.expected_outside();
    std::uint64_t files = 0;
    std::uint64_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(sandbox.root)) {
        const fs::path& path = entry.path();
        const auto [below, rest] =
            std::mismatch(sandbox.target.begin(), sandbox.target.end(), path.begin(), path.end());
        if (below != sandbox.target.end() || rest == path.end()) {
            require(outside.contains(path), "extraction wrote outside the target folder");
            continue;
        }
        require(!entry.is_symlink(), "extraction made a symbolic link");
        if (entry.is_regular_file()) {
            ++files;
            require(entry.file_size() <= limits.max_entry_bytes, "a file above the entry limit");
            bytes += entry.file_size();
        }
    }
    require(files <= limits.max_entries, "more files than the entry limit");
    require(bytes <= limits.max_total_bytes, "more bytes than the total limit");
    require(vorlix::fuzz::read_file(sandbox.sentinel) == k_sentinel_text,
            "a file outside the target changed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Sandbox sandbox;
    static const vorlix::ExtractLimits limits = fuzz_limits();
    fs::remove_all(sandbox.target.parent_path());
    fs::create_directories(sandbox.target.parent_path());
    vorlix::fuzz::write_file(sandbox.archive, vorlix::fuzz::input_bytes(data, size));
    try {
        vorlix::archive_entry_names(sandbox.archive);
    } catch (const vorlix::Error&) {
        // Not a readable archive: extraction must refuse it the same way.
    }
    try {
        vorlix::extract_archive(sandbox.archive, sandbox.target, limits);
    } catch (const vorlix::Error&) {
        // A refusal; what it left behind must still be confined.
    }
    check_confined(sandbox, limits);
    return 0;
}
