/*
 * Formats the install button caption and the download label from given numbers, such as "Install
 * selected Mods (3)" for three marks.
 */
#include "mods/install_marks.h"

namespace vorlix {

std::string install_button_caption(std::string_view button_text, std::size_t marked_count) {
    return std::string(button_text) + " (" + std::to_string(marked_count) + ")";
}

std::string download_counter_text(std::int64_t download_counter_mb) {
    return "DLC: " + std::to_string(download_counter_mb) + " MB";
}

}  // namespace vorlix
