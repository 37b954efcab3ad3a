#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/codec.h"
#include "core/server_settings.h"
#include "core/text_list.h"

namespace vorlix::admin {

// The "Server Settings" tab's single-line fields, by the server settings line each one holds,
// in the order the save writes them.
struct ServerSettingsField {
    std::size_t line;
    const char* label;
};
const std::vector<ServerSettingsField>& server_settings_fields();

// The fields' texts (UTF-8) in the order of server_settings_fields().
using ServerSettingsValues = std::vector<std::string>;

// The fields as the server settings hold them; a missing line reads as empty.
ServerSettingsValues read_server_settings_fields(const TextList& server_settings,
                                                 const CodePage& code_page);

// Why the values cannot be saved, or nothing: each becomes one line of a file every client reads
// by line number, so a line break would shift every line after it; the code page must hold it.
std::optional<std::string> server_settings_fields_fault(const ServerSettingsValues& values,
                                                        const CodePage& code_page);

// Puts the values into their lines, lengthening the settings to the fixed part when short. The
// values must have no fault.
void store_server_settings_fields(TextList& server_settings, const ServerSettingsValues& values,
                                  const CodePage& code_page);

// The "Grey Tab" lists and their sections, in the order the save appends them.
struct GreyTabList {
    const char* label;
    SectionMarkers markers;
};
const std::vector<GreyTabList>& grey_tab_lists();

// Each list's lines (UTF-8), in the order of grey_tab_lists().
using GreyTabValues = std::vector<std::vector<std::string>>;

// Every list's entries as the server settings hold them.
GreyTabValues read_grey_tab(const TextList& server_settings, const CodePage& code_page);

// Why the lists cannot be saved, or nothing: a line equal to any section marker would end or
// open a section early on every client, and each line must be storable in the code page.
std::optional<std::string> grey_tab_fault(const GreyTabValues& lists, const CodePage& code_page);

// Removes the five sections and appends them again in the table order with every line of their
// lists, empty lines included. The lists must have no fault.
void store_grey_tab(TextList& server_settings, const GreyTabValues& lists,
                    const CodePage& code_page);

}  // namespace vorlix::admin
