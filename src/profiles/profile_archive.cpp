/*
 * Packs a profile's choices file, favourite skins and installed-files lists into a zip, and
 * unpacks such a zip into the local data folder. An export copies the files into a work folder,
 * asks the view for a target, zips the two trees and deletes the work folder. An import tests the
 * entry names, clears leftovers and extracts; the extracted_* lookups then tell which pieces
 * arrived. The state between these steps is held on disk, so the lookups make sense between a
 * successful extraction and remove_extracted_profile.
 */
#include "profiles/profile_archive.h"

#include "core/file_ops.h"
#include "core/paths.h"
#include "core/zip_archive.h"
#include "mods/mod_context.h"
#include "platform/error.h"

#include <array>
#include <system_error>
#include <vector>

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using namespace local_files;

// The order here is the order of the trees in a written archive. The same array decides which
// entries an import accepts and which names the clean-up deletes, so a change affects all three.
constexpr std::array<std::string_view, 2> k_archive_top_folders = {k_import_options_work_folder,
                                                                   k_import_lists_work_folder};

// Compares the whole name with case folded on both sides: "tempimpopt" matches TEMPimpOPT,
// "TEMPimpOPT2" does not.
bool is_archive_top_folder(std::string_view name) {
    for (const std::string_view top : k_archive_top_folders) {
        if (fold_path_case(name) == fold_path_case(top)) {
            return true;
        }
    }
    return false;
}

void copy_file_if_exists(const fs::path& from, const fs::path& to) {
    // A negative size stands for a file that is not there, so an absent optional file is skipped
    // without an error; an empty file has size 0 and is copied.
    if (local_file_size(from) < 0) {
        return;
    }
    std::error_code error;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    if (error) {
        throw Error("cannot copy " + from.string() + " to " + to.string() + ": " + error.message());
    }
}

std::string relative_name(std::string_view folder, std::string_view name) {
    return std::string(folder) + "/" + std::string(name);
}

// The error code is dropped, so a folder that cannot be examined counts as not found. A file of
// zero length counts as found.
std::optional<fs::path> existing(const fs::path& path, bool folder) {
    std::error_code error;
    const bool found = folder ? fs::is_directory(path, error) : local_file_size(path) >= 0;
    return found ? std::optional<fs::path>(path) : std::nullopt;
}

}  // namespace

// Names normalised to '/' as archive_entry_names gives them. A folder entry of a top folder
// itself is harmless; a file named like one is not part of the layout.
void require_profile_archive_entries(const fs::path& archive) {
    for (const std::string& name : archive_entry_names(archive)) {
        const std::vector<std::string> parts = split_relative_path(name);
        const bool is_folder = !name.empty() && name.back() == '/';
        // The tests run from left to right, and parts.front() is reached only once parts is known
        // not to be empty. "TEMPimpINF/a.txt" has two parts and a known top folder and passes;
        // "readme.txt" fails at the top folder test.
        const bool accepted = is_confined_relative_path(name, PathPolicy::strict) &&
                              !parts.empty() && is_archive_top_folder(parts.front()) &&
                              (parts.size() > 1 || is_folder);
        if (!accepted) {
            throw Error("archive " + archive.string() + " refused: entry " +
                        quoted_entry_name(name) + " lies outside " +
                        std::string(k_import_options_work_folder) + "\\ and " +
                        std::string(k_import_lists_work_folder) + "\\");
        }
    }
}

fs::path profile_options_file(const LocalData& data, std::string_view profile) {
    require_plain_name("profile name", profile);
    return resolve_path(data.folder(),
                        relative_name(k_options_folder, std::string(profile) + ".txt"));
}

fs::path profile_lists_folder(const LocalData& data, std::string_view profile) {
    require_plain_name("profile name", profile);
    return resolve_path(data.folder(), relative_name(k_installed_lists_folder, profile));
}

fs::path build_profile_export_folder(const LocalData& data, std::string_view profile) {
    // Both paths are built, and the name checked with them, before the old work folder is deleted;
    // a refused name therefore leaves the disk as it was.
    const fs::path options = profile_options_file(data, profile);
    const fs::path lists = profile_lists_folder(data, profile);
    const fs::path work = data.path(k_export_work_folder);
    // A cancelled export leaves its work folder behind. Without this deletion, files of that other
    // profile would end up in the new archive.
    delete_tree(work);
    const fs::path work_options = work / k_import_options_work_folder;
    const fs::path work_lists = work / k_import_lists_work_folder;
    // Both folders are made even when there is nothing to copy into them, so that
    // write_profile_archive finds both trees.
    create_folder(work_lists);
    create_folder(work_options);
    copy_file_if_exists(resolve_path(data.folder(), k_favourite_skins),
                        work_options / k_favourite_skins);
    copy_file_if_exists(options, work_options / k_archived_options_file);
    copy_tree(lists, work_lists);
    return work;
}

void write_profile_archive(const fs::path& export_folder, const fs::path& archive) {
    ZipWriter writer(archive);
    for (const std::string_view top : k_archive_top_folders) {
        // The prefix carries the backslash of the archive layout, giving names such as
        // TEMPimpOPT\options.txt.
        writer.add_folder_tree(export_folder / top, std::string(top) + "\\");
    }
    // Reached only when both trees were added without an exception, so an incomplete archive is
    // not closed as a finished one.
    writer.close();
}

bool export_profile(const LocalData& data, std::string_view profile, LiveLog& log,
                    ProfileExportView& view) {
    // The work folder is built before the dialog opens, so a profile that cannot be copied fails
    // before the player has picked a file.
    const fs::path work = build_profile_export_folder(data, profile);
    const std::optional<fs::path> archive =
        view.choose_export_file(std::string(profile) + std::string(k_profile_archive_extension));
    if (!archive) {
        return false;
    }
    write_profile_archive(work, *archive);
    // When writing the archive throws, this line is skipped and the work folder stays until the
    // next export rebuilds it.
    delete_tree(work);
    log.add_log_line(std::string(k_profile_export_ok_log) + archive->string());
    return true;
}

void extract_profile_archive(const LocalData& data, const fs::path& archive) {
    // Must come before the removal below: a refused archive then leaves the pieces of an earlier
    // import untouched.
    require_profile_archive_entries(archive);
    // What an interrupted import left must not join this archive's lists and choices.
    remove_extracted_profile(data);
    try {
        extract_archive(archive, data.folder());
    } catch (const Error&) {
        // A half-extracted archive would look like a complete one to the extracted_* lookups. The
        // removal swallows its own Error exceptions, so the rethrow passes on the extraction's
        // error.
        remove_extracted_profile(data);
        throw;
    }
}

std::optional<fs::path> extracted_favourites(const LocalData& data) {
    return existing(
        resolve_path(data.folder(), relative_name(k_import_options_work_folder, k_favourite_skins)),
        false);
}

std::optional<fs::path> extracted_options(const LocalData& data) {
    return existing(resolve_path(data.folder(), relative_name(k_import_options_work_folder,
                                                              k_archived_options_file)),
                    false);
}

std::optional<fs::path> extracted_lists_folder(const LocalData& data) {
    return existing(resolve_path(data.folder(), k_import_lists_work_folder), true);
}

void remove_extracted_profile(const LocalData& data) {
    // Errors are ignored: whatever stays is removed again before the next import.
    FolderEntries entries;
    try {
        entries = read_folder_entries(data.folder());
    } catch (const Error&) {
        return;
    }
    // Goes through the names really on disk, since a case-sensitive file system can hold
    // TEMPimpINF and tempimpinf side by side. Files are included because a file of such a name
    // would stand in the way of the folder.
    for (const auto* names : {&entries.folders, &entries.files}) {
        for (const std::string& name : *names) {
            if (!is_archive_top_folder(name)) {
                continue;
            }
            // The try block covers a single name, so one that cannot be deleted does not keep the
            // others from being removed.
            try {
                delete_tree(data.folder() / name);
            } catch (const Error&) {
            }
        }
    }
}

}  // namespace vorlix
