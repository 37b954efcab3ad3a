#include "platform/process.h"

#include "platform/ascii.h"
#include "platform/linux/os_error.h"

#include <dirent.h>

#include <cerrno>
#include <fstream>
#include <memory>
#include <string>

namespace vorlix::platform {
namespace {

struct DirectoryCloser {
    void operator()(DIR* directory) const { ::closedir(directory); }
};

bool is_pid(const char* name) {
    if (*name == '\0') {
        return false;
    }
    for (; *name != '\0'; ++name) {
        if (*name < '0' || *name > '9') {
            return false;
        }
    }
    return true;
}

// The text of a /proc file up to the first `terminator`; empty when the process is gone.
std::string read_first_field(const std::string& file, char terminator) {
    std::ifstream in(file, std::ios::binary);
    std::string field;
    std::getline(in, field, terminator);
    return field;
}

std::string_view file_name_part(std::string_view executable_text) {
    const size_t separator = executable_text.find_last_of("/\\");
    return separator == std::string_view::npos ? executable_text
                                               : executable_text.substr(separator + 1);
}

bool matches(const std::string& upper_name, const std::string& executable_text) {
    const std::string upper_text = ascii_upper(executable_text);
    return upper_text == upper_name || file_name_part(upper_text) == upper_name;
}

}  // namespace

bool is_process_running(std::string_view executable_name) {
    if (executable_name.empty()) {
        return false;
    }
    const std::string upper_name = ascii_upper(executable_name);
    const std::unique_ptr<DIR, DirectoryCloser> proc(::opendir("/proc"));
    if (!proc) {
        linux_os::throw_os_error("cannot list processes in", "/proc", errno);
    }
    // comm is the kernel's name, cut to 15 characters, so a long name is found only through the
    // first command-line element; processes that end during the walk read as empty and are skipped.
    while (const dirent* entry = ::readdir(proc.get())) {
        if (!is_pid(entry->d_name)) {
            continue;
        }
        const std::string folder = std::string("/proc/") + entry->d_name;
        if (matches(upper_name, read_first_field(folder + "/comm", '\n')) ||
            matches(upper_name, read_first_field(folder + "/cmdline", '\0'))) {
            return true;
        }
    }
    return false;
}

}  // namespace vorlix::platform
