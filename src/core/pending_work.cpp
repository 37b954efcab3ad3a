/*
 * Keeps one marker text file for each kind of pending work: marking writes it, querying reads it
 * back and clearing deletes it, and all three take its name from pending_work_marker, so they
 * agree on the file. A separate recursive sweep removes leftover temporary files from a folder
 * tree.
 */
#include "core/pending_work.h"

#include "core/file_ops.h"
#include "platform/atomic_file.h"

namespace vorlix {

std::string_view pending_work_marker(PendingWork work) {
    using namespace local_files;
    switch (work) {
        case PendingWork::profile_switch:
            return k_switch_pending;
        case PendingWork::profile_import:
            return k_import_pending;
        case PendingWork::options_save:
            return k_options_pending;
        case PendingWork::install:
            return k_install_pending;
    }
    // Reached only by a value outside the enumerators; without a default label, compilers can warn
    // when a new kind is not handled.
    return k_install_pending;
}

void mark_work_pending(const LocalData& data, PendingWork work, const TextList& lines) {
    save_text_list(data.path(pending_work_marker(work)), lines, data.code_page());
}

std::optional<TextList> pending_work(const LocalData& data, PendingWork work) {
    const std::filesystem::path marker = data.path(pending_work_marker(work));
    if (!path_exists(marker)) {
        return std::nullopt;
    }
    // A marker with no lines still gives an engaged optional, so test the optional, not the list's
    // size.
    return load_text_list(marker, data.code_page());
}

void clear_pending_work(const LocalData& data, PendingWork work) {
    delete_file_if_exists(data.path(pending_work_marker(work)));
}

void remove_stray_temps_below(const std::filesystem::path& folder) {
    if (!is_folder(folder)) {
        return;
    }
    platform::remove_stray_atomic_temps(folder);
    for (const std::string& name : read_folder_entries(folder).folders) {
        remove_stray_temps_below(folder / name);
    }
}

}  // namespace vorlix
