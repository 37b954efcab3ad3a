#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>

namespace vorlix::test {

// Makes an existing file impossible to delete for as long as it lives: immutable where the file
// system and the process's rights allow it (root ignores folder permissions), else by taking the
// write right of the folder that holds it. ok() is false when neither works.
class UndeletableFile {
public:
    explicit UndeletableFile(std::filesystem::path file) : m_file(std::move(file)) {
        if (set_immutable(true)) {
            m_immutable = true;
        } else if (::geteuid() != 0) {
            std::filesystem::permissions(
                m_file.parent_path(),
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
            m_read_only_folder = true;
        }
    }
    ~UndeletableFile() {
        if (m_immutable) {
            set_immutable(false);
        }
        if (m_read_only_folder) {
            std::filesystem::permissions(m_file.parent_path(), std::filesystem::perms::owner_all);
        }
    }
    UndeletableFile(const UndeletableFile&) = delete;
    UndeletableFile& operator=(const UndeletableFile&) = delete;

    bool ok() const { return m_immutable || m_read_only_folder; }

private:
    bool set_immutable(bool on) const {
        const int fd = ::open(m_file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    std::filesystem::path m_file;
    bool m_immutable = false;
    bool m_read_only_folder = false;
};

}  // namespace vorlix::test
