#pragma once

#include <string>
#include <vector>

#include "core/text_list.h"

namespace vorlix {

class CodePage;

// The changelog's server side: the section "//START-MOD-CHANGES" to "//END-MOD-CHANGES" of the
// server settings, whose lines are kept as the file's 8-bit bytes. New lines are appended at the
// section's end, so the newest change is the last line.

// The section's lines, newest first, as UTF-8 (empty lines dropped).
std::vector<std::string> server_changes_newest_first(const TextList& server_settings,
                                                     const CodePage& code_page);

// Replaces the section with `newest_first` (UTF-8, as the changelog window shows it): every
// block of the markers is taken out and one block, oldest first, is appended at the end of the
// settings. Empty lines are left out. Throws vorlix::Error, before the settings change, when a
// line has a character the code page cannot hold.
void store_server_changes(TextList& server_settings, const std::vector<std::string>& newest_first,
                          const CodePage& code_page);

// The program's own release notes, newest first: a heading line per release, its items each
// beginning "- ", then empty lines.
const std::string& program_release_notes();

}  // namespace vorlix
