/*
 * Replaces files through a temporary neighbour that is written, flushed and then renamed over the
 * target. The order matters: a rename that reached the disk before the data could leave a cut file
 * under the real name after a crash. A single write does all steps at once, while a batch writes
 * in add(), flushes and renames in commit(), and keeps the names of unfinished temporaries for its
 * destructor to remove.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/error.h"
#include "platform/linux/file_descriptor.h"
#include "platform/linux/os_error.h"

namespace vorlix::platform {
namespace {

using linux_os::FileDescriptor;
using linux_os::throw_os_error;

// write() may take fewer bytes than offered: if 4096 of 10000 are taken, the loop goes on with the
// remaining 5904. A signal that interrupts the call before any byte is written (EINTR) just
// repeats it.
void write_all(int fd, std::string_view bytes, const std::filesystem::path& path) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw_os_error("cannot write", path, errno);
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

// A new temporary file beside `target` holding `bytes`, flushed to disk when `flush`, closed;
// its name.
std::string write_temp_beside(const std::filesystem::path& target, std::string_view bytes,
                              bool flush) {
    // The same folder keeps the rename within one file system, which rename() requires; a bare
    // file name has no parent, so "." is used.
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::string temp_name =
        (folder / (target.filename().string() + std::string(k_atomic_temp_marker) + "XXXXXX"))
            .string();
    // mkstemp writes the chosen name over the X's in temp_name, so later errors and the return
    // value carry the real one.
    FileDescriptor fd(::mkstemp(temp_name.data()));
    if (fd.get() < 0) {
        throw_os_error("cannot create", temp_name, errno);
    }
    try {
        // mkstemp creates 0600; a state file gets the usual permissions.
        ::fchmod(fd.get(), 0644);
        write_all(fd.get(), bytes, temp_name);
        if (flush && ::fsync(fd.get()) != 0) {
            throw_os_error("cannot flush", temp_name, errno);
        }
        // Closed by hand because a late write error may show only here.
        if (::close(fd.release()) != 0) {
            throw_os_error("cannot close", temp_name, errno);
        }
    } catch (...) {
        ::unlink(temp_name.c_str());
        throw;
    }
    return temp_name;
}

void flush_file(const std::string& path) {
    // On Linux fsync acts on the file, not just on what this descriptor wrote, so a read-only
    // reopen is enough.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0 || ::fsync(fd.get()) != 0) {
        throw_os_error("cannot flush", path, errno);
    }
}

}  // namespace

void write_file_atomically(const std::filesystem::path& target, std::string_view bytes) {
    const std::string temp_name = write_temp_beside(target, bytes, true);
    if (::rename(temp_name.c_str(), target.c_str()) != 0) {
        // unlink may change errno, so the rename's value is kept first.
        const int failure = errno;
        ::unlink(temp_name.c_str());
        throw_os_error("cannot replace", target, failure);
    }
    flush_folder(target.has_parent_path() ? target.parent_path() : ".");
}

AtomicWriteBatch::~AtomicWriteBatch() {
    for (const Pending& pending : m_pending) {
        ::unlink(pending.temp.c_str());
    }
}

void AtomicWriteBatch::add(const std::filesystem::path& target, std::string_view bytes) {
    // Room is made before the file exists; otherwise a failed allocation in push_back could lose
    // the name of a temporary already on disk.
    m_pending.reserve(m_pending.size() + 1);
    m_pending.push_back({target, write_temp_beside(target, bytes, false)});
}

std::size_t AtomicWriteBatch::commit(std::exception_ptr& error) {
    std::size_t flushed = 0;
    try {
        // Stops at the first failure; the files flushed before it are still renamed below.
        for (; flushed < m_pending.size(); ++flushed) {
            flush_file(m_pending[flushed].temp);
        }
    } catch (...) {
        error = std::current_exception();
    }
    std::size_t replaced = 0;
    std::vector<std::filesystem::path> folders;
    for (; replaced < flushed; ++replaced) {
        const Pending& pending = m_pending[replaced];
        if (::rename(pending.temp.c_str(), pending.target.c_str()) != 0) {
            try {
                throw_os_error("cannot replace", pending.target, errno);
            } catch (...) {
                // Replaces an error from flushing, as this target comes earlier in the batch.
                error = std::current_exception();
            }
            break;
        }
        const std::filesystem::path folder = pending.target.parent_path();
        if (folders.empty() || folders.back() != folder) {
            folders.push_back(folder);
        }
    }
    // What was not renamed stays pending, for another commit() or the destructor.
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(replaced));
    for (const std::filesystem::path& folder : folders) {
        flush_folder(folder.empty() ? std::filesystem::path(".") : folder);
    }
    return replaced;
}

void flush_folder(const std::filesystem::path& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) {
        ::fsync(dir.get());
    }
}

void remove_stray_atomic_temps(const std::filesystem::path& folder) {
    std::error_code error;
    // Collected first, so that nothing is deleted while the folder is being iterated.
    std::vector<std::filesystem::path> strays;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().filename().string().find(k_atomic_temp_marker) != std::string::npos &&
            !it->is_symlink(error)) {
            strays.push_back(it->path());
        }
    }
    for (const std::filesystem::path& stray : strays) {
        std::filesystem::remove_all(stray, error);
    }
}

}  // namespace vorlix::platform
