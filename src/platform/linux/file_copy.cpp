/*
 * Copies a file so that the destination name shows either its old content or the complete new one.
 * The bytes go into a temporary file beside the destination, which is then renamed over it; on
 * failure the temporary file is removed and the error passed on. The kernel does the copying where
 * it can, with a plain read and write loop as the fallback.
 */
#include "platform/file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/atomic_file.h"
#include "platform/error.h"
#include "platform/linux/file_descriptor.h"

namespace vorlix::platform {
namespace {

[[noreturn]] void throw_copy_error(const std::filesystem::path& from,
                                   const std::filesystem::path& to, int error_number) {
    throw Error("cannot copy " + from.string() + " to " + to.string() + ": " +
                std::strerror(error_number));
}

// For file systems or kernels without copy_file_range between these two files.
bool copy_through_buffer(int in, int out) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got == 0) {
            return true;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // A write may take only part of the data, so the rest is offered again from `done`.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out, buffer + done, static_cast<size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return false;
            }
            done += put;
        }
    }
}

// The bytes of `in` into `out`, both open.
void copy_contents(int in, int out, const std::filesystem::path& from,
                   const std::filesystem::path& to) {
    for (;;) {
        // The null offsets make the kernel use and advance both files' own positions, so each call
        // goes on where the last one ended, by at most 1 GiB, until 0 marks the end of the input.
        const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
        if (copied == 0) {
            return;
        }
        if (copied < 0) {
            if (errno == EINTR) {
                continue;
            }
            // The fallback is taken only while the input still stands at position 0, that is,
            // before anything was copied; a later failure is reported instead.
            if ((errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP) &&
                ::lseek(in, 0, SEEK_CUR) == 0) {
                if (copy_through_buffer(in, out)) {
                    return;
                }
            }
            throw_copy_error(from, to, errno);
        }
    }
}

}  // namespace

void copy_file_replacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    linux_os::FileDescriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat source {};
    if (!in.valid() || ::fstat(in.get(), &source) != 0) {
        throw_copy_error(from, to, errno);
    }
    const std::filesystem::path folder = to.has_parent_path() ? to.parent_path() : ".";
    // The same folder keeps the temporary file on the destination's file system in the usual case,
    // which rename requires. mkostemp overwrites the six X's in place, so `temp` holds the real
    // name afterwards.
    std::string temp =
        (folder / (to.filename().string() + std::string(k_atomic_temp_marker) + "XXXXXX")).string();
    linux_os::FileDescriptor out(::mkostemp(temp.data(), O_CLOEXEC));
    if (!out.valid()) {
        throw_copy_error(from, to, errno);
    }
    try {
        ::fchmod(out.get(), source.st_mode & 07777);
        copy_contents(in.get(), out.get(), from, to);
        // Some file systems report a failed write only at close, so the result is checked before
        // the rename. The descriptor is released first so that its owner does not close it a
        // second time.
        if (::close(out.release()) != 0) {
            throw_copy_error(from, to, errno);
        }
        if (::rename(temp.c_str(), to.c_str()) != 0) {
            throw_copy_error(from, to, errno);
        }
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
}

}  // namespace vorlix::platform
