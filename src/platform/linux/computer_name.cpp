/*
 * Upper-cases the host name after cutting it at the first dot and to 15 characters:
 * "living-room-desktop.lan" gives "LIVING-ROOM-DES".
 */
#include "platform/computer_name.h"

#include "platform/ascii.h"

#include <limits.h>
#include <unistd.h>

#include <array>
#include <string_view>

namespace vorlix::platform {

std::string computer_name() {
    constexpr size_t k_netbios_length = 15;
    std::array<char, HOST_NAME_MAX + 1> host{};
    // The last byte is kept out of the call and stays zero, so a truncated name still ends.
    if (::gethostname(host.data(), host.size() - 1) != 0) {
        return {};
    }
    std::string_view name(host.data());
    name = name.substr(0, name.find('.'));
    return ascii_upper(name.substr(0, k_netbios_length));
}

}  // namespace vorlix::platform
