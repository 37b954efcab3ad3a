// Zip extraction on any bytes a server or a profile archive may hold. The oracle is confinement:
// whatever the archive says, nothing is written outside the target folder, no link is made, and
// what lands in the target stays within the limits; a refused archive is an Error, never a crash.
// An input that starts like a zip file is the archive itself. Any other input describes one, an
// entry a line: a kind letter (f file, s stored file, d folder, l link), the entry's name, a tab,
// its data or link target. Mutating raw archives mostly breaks their structure; a described
// archive brings every name whole to extraction's checks, and when it is extracted every file
// entry must be there.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "core/paths.h"
#include "core/zip_archive.h"
#include "fuzz_support.h"
#include "platform/error.h"
#include "zip_builder.h"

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

using Entry = vorlix::test::ZipTestEntry;

std::vector<Entry> described_entries(std::string_view text) {
    std::vector<Entry> entries;
    while (!text.empty()) {
        const std::size_t line_end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, line_end);
        text.remove_prefix(std::min(line_end + 1, text.size()));
        if (line.empty()) {
            continue;
        }
        const char kind = line.front();
        line.remove_prefix(1);
        const std::size_t tab = std::min(line.find('\t'), line.size());
        // libzip takes the name as a C string.
        const std::string_view name = line.substr(0, std::min(tab, line.find('\0')));
        Entry entry{std::string(name), std::string(line.substr(tab))};
        if (!entry.content.empty()) {
            entry.content.erase(0, 1);
        }
        entry.kind = kind == 'd'   ? Entry::Kind::folder
                     : kind == 'l' ? Entry::Kind::symlink
                                   : Entry::Kind::file;
        entry.stored = kind == 's';
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool names_a_folder(const std::string& name) {
    return name.empty() || name.back() == '/' || name.back() == '\\';
}

// After a whole extraction every file entry is a file in the target, by its name as extraction
// resolves it (another letter case merges into what is there).
void check_extracted(const Sandbox& sandbox, const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) {
        if (entry.kind != Entry::Kind::file || names_a_folder(entry.name)) {
            continue;
        }
        const std::optional<fs::path> file =
            vorlix::confined_path(sandbox.target, entry.name, vorlix::PathPolicy::strict);
        std::error_code error;
        require(file && fs::is_regular_file(*file, error),
                "an extracted archive lacks one of its files");
    }
}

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
    const std::string_view bytes = vorlix::fuzz::input_bytes(data, size);
    std::optional<std::vector<Entry>> described;
    if (bytes.starts_with("PK")) {
        vorlix::fuzz::write_file(sandbox.archive, bytes);
    } else {
        described = described_entries(bytes);
        try {
            vorlix::test::make_zip(sandbox.archive, *described);
        } catch (const std::runtime_error&) {
            return 0;  // libzip takes no empty or duplicate name
        }
    }
    try {
        vorlix::archive_entry_names(sandbox.archive);
    } catch (const vorlix::Error&) {
        // Not a readable archive: extraction must refuse it the same way.
    }
    try {
        vorlix::extract_archive(sandbox.archive, sandbox.target, limits);
        if (described) {
            check_extracted(sandbox, *described);
        }
    } catch (const vorlix::Error&) {
        // A refusal; what it left behind must still be confined.
    }
    check_confined(sandbox, limits);
    return 0;
}
