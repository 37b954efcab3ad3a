#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorlix {

// The mods the player has ticked in the mod editor and not installed yet. An id is in at most one
// of the two lists. Only the mod editor and the batch install change them, and never both at once:
// the editor is disabled while a batch runs.
struct InstallMarks {
    // Mods whose archive is cached with the server's size: installed without a download.
    std::vector<std::string> install_list;
    // Mods downloaded first.
    std::vector<std::string> optional_list;
    // Whole megabytes (server size div 1,048,576 per mod) still to download for the optional list.
    std::int64_t download_counter_mb = 0;
    // The editor was closed with Yes: it closes itself once the batch has installed everything.
    bool close_when_done = false;

    std::size_t marked_count() const { return install_list.size() + optional_list.size(); }
};

// The install button's designed text, shown until a language supplies "//InstallButton".
inline constexpr std::string_view k_designed_install_text = "Install selected Mods";

// The install button's caption: the localized "//InstallButton" text and the number of marks.
std::string install_button_caption(std::string_view button_text, std::size_t marked_count);

// The status label: "DLC: <megabytes> MB".
std::string download_counter_text(std::int64_t download_counter_mb);

}  // namespace vorlix
