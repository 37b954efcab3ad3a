/*
 * Tells whether two files hold the same bytes, doing the cheap checks first. Each path is opened
 * and its size taken from the open descriptor; a missing file or unequal sizes settle the answer
 * without reading any content. Otherwise both files are read in step, chunk by chunk, until a
 * chunk differs or the common size is used up. A missing file is a result, while other OS failures
 * are thrown.
 */
#include "platform/file_compare.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/linux/file_descriptor.h"
#include "platform/linux/os_error.h"

namespace vorlix::platform {
namespace {

constexpr std::size_t k_chunk = 1 << 18;

struct OpenedFile {
    linux_os::FileDescriptor descriptor;
    off_t size = 0;
};

// False when no regular file is there.
bool open_regular(const std::filesystem::path& path, OpenedFile& file) {
    // The size and type come from this descriptor rather than the path, so they describe the very
    // file that is read later, even if the path is replaced meanwhile.
    file.descriptor.reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.descriptor.valid()) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return false;
        }
        linux_os::throw_os_error("cannot open", path, errno);
    }
    struct stat status {};
    if (::fstat(file.descriptor.get(), &status) != 0) {
        linux_os::throw_os_error("cannot read the size of", path, errno);
    }
    file.size = status.st_size;
    return S_ISREG(status.st_mode);
}

// Fills `buffer` with `count` bytes from the file's current position.
void read_exactly(const OpenedFile& file, const std::filesystem::path& path, char* buffer,
                  std::size_t count) {
    // A read may return fewer bytes than asked for, so the loop goes on until `count` is reached;
    // memcmp would otherwise see stale bytes of an earlier chunk.
    for (std::size_t done = 0; done < count;) {
        const ssize_t got = ::read(file.descriptor.get(), buffer + done, count - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            linux_os::throw_os_error("cannot read", path, errno);
        }
        if (got == 0) {
            throw Error("cannot read " + path.string() + ": it became shorter while being read");
        }
        done += static_cast<std::size_t>(got);
    }
}

}  // namespace

FileComparison compare_files(const std::filesystem::path& first,
                             const std::filesystem::path& second) {
    OpenedFile a;
    if (!open_regular(first, a)) {
        return FileComparison::first_missing;
    }
    OpenedFile b;
    if (!open_regular(second, b)) {
        return FileComparison::second_missing;
    }
    if (a.size != b.size) {
        return FileComparison::different;
    }
    // One pair of buffers per thread: files are compared on many threads at once, and by the
    // thousand, so neither the stack nor an allocation per file is the place for them.
    thread_local std::vector<char> buffers(2 * k_chunk);
    char* const left = buffers.data();
    char* const right = left + k_chunk;
    for (off_t remaining = a.size; remaining > 0;) {
        // With 600000 bytes the chunks are 262144, 262144 and 75712. Two empty files skip the loop
        // and count as the same.
        const std::size_t count = static_cast<std::size_t>(
            remaining < static_cast<off_t>(k_chunk) ? remaining : static_cast<off_t>(k_chunk));
        read_exactly(a, first, left, count);
        read_exactly(b, second, right, count);
        if (std::memcmp(left, right, count) != 0) {
            return FileComparison::different;
        }
        remaining -= static_cast<off_t>(count);
    }
    return FileComparison::same;
}

}  // namespace vorlix::platform
