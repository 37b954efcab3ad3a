#include "platform/file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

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

}  // namespace

void copy_file_replacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    linux_os::FileDescriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat source {};
    if (!in.valid() || ::fstat(in.get(), &source) != 0) {
        throw_copy_error(from, to, errno);
    }
    linux_os::FileDescriptor out(
        ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, source.st_mode & 07777));
    if (!out.valid()) {
        throw_copy_error(from, to, errno);
    }
    for (;;) {
        const ssize_t copied = ::copy_file_range(in.get(), nullptr, out.get(), nullptr, 1 << 30, 0);
        if (copied == 0) {
            break;
        }
        if (copied < 0) {
            if (errno == EINTR) {
                continue;
            }
            if ((errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP) &&
                ::lseek(in.get(), 0, SEEK_CUR) == 0) {
                if (copy_through_buffer(in.get(), out.get())) {
                    break;
                }
            }
            throw_copy_error(from, to, errno);
        }
    }
    if (::close(out.release()) != 0) {
        throw_copy_error(from, to, errno);
    }
}

}  // namespace vorlix::platform
