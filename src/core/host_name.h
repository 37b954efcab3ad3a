#pragma once

#include <string_view>

namespace vorlix {

// Whether `host` can stand as the host of an ftp:// address and nothing more: a host name
// (letters, digits, '-' and '_' in dot-separated labels of up to 63 characters, no label
// beginning or ending with '-'), an IPv4 address in dotted form, or an IPv6 address in square
// brackets. A port (":21"), a path ("/x"), a user ("a@b"), blanks and every other character are
// refused, since the text is pasted into the address as it stands.
bool is_host_name_or_address(std::string_view host);

}  // namespace vorlix
