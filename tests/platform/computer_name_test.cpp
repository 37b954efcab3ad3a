#include "platform/computer_name.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>

namespace vorlix::platform {
namespace {

std::string uname_n() {
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen("uname -n", "r"), ::pclose);
    std::string output;
    char buffer[256];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
        output += buffer;
    }
    return output.substr(0, output.find('\n'));
}

TEST(ComputerName, IsTheUpperCasedHostNameCutToANetbiosName) {
    std::string expected = uname_n();
    ASSERT_FALSE(expected.empty());
    expected = expected.substr(0, expected.find('.')).substr(0, 15);
    for (char& c : expected) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(computer_name(), expected);
}

}  // namespace
}  // namespace vorlix::platform
