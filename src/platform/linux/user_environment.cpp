/*
 * Answers where the current user's home folder is and what the user is called. Both lookups prefer
 * a non-empty environment variable and query the account database only without one. They differ in
 * the end: a missing home folder throws, a missing name is empty.
 */
#include "platform/linux/user_environment.h"

#include "platform/error.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace vorlix::platform::linux_os {
namespace {

// The account entry of the current user, read into a caller-owned buffer (getpwuid is not
// thread-safe).
struct Account {
    passwd entry{};
    // The strings that entry points to lie in this buffer, so both must stay together. A move
    // keeps the pointers valid; a copy would still point into the source's buffer.
    std::vector<char> buffer = std::vector<char>(16384);
    bool found = false;
};

Account current_account() {
    Account account;
    passwd* result = nullptr;
    // getpwuid_r also returns 0 when no entry matches and then leaves result null, so both tests
    // are needed.
    account.found = ::getpwuid_r(::getuid(), &account.entry, account.buffer.data(),
                                 account.buffer.size(), &result) == 0 &&
                    result != nullptr;
    return account;
}

}  // namespace

std::string environment_value(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::filesystem::path home_folder() {
    if (std::string home = environment_value("HOME"); !home.empty()) {
        return home;
    }
    const Account account = current_account();
    if (account.found && account.entry.pw_dir != nullptr && account.entry.pw_dir[0] != '\0') {
        return account.entry.pw_dir;
    }
    throw Error("cannot find the home folder: HOME is not set and the account has none");
}

std::string user_name() {
    if (std::string user = environment_value("USER"); !user.empty()) {
        return user;
    }
    const Account account = current_account();
    return account.found && account.entry.pw_name != nullptr ? account.entry.pw_name : "";
}

}  // namespace vorlix::platform::linux_os
