#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/live_log.h"
#include "core/local_data.h"

namespace vorlix {

// A profile archive (.VX2C) is a deflate zip whose entries lie below two top folders, named with
// backslashes as the Windows program writes them:
//   TEMPimpOPT\options.txt   the profile's choices file OPT\<profile>.txt, when there is one
//   TEMPimpOPT\Fav.skin      the favourite-skins list, when there is one
//   TEMPimpINF\...           the profile's installed-files lists with their inner folders
// Nothing in it names the profile: the importing player chooses the name. The server's presets
// and the bug report's configuration archive have the same layout.

inline constexpr std::string_view k_profile_archive_file_type = "VX2C";
inline constexpr std::string_view k_profile_archive_mask = "*.VX2C";
inline constexpr std::string_view k_profile_archive_extension = ".VX2C";
inline constexpr std::string_view k_archived_options_file = "options.txt";

inline constexpr std::string_view k_profile_export_ok_log = "INFO: Profile Export OK: ";

// The profile's files in the local data folder. The name is checked first (require_plain_name),
// since a profile name from user_profiles.txt or an import dialog must not leave its folder; an
// existing file or folder of another letter case is found.
std::filesystem::path profile_options_file(const LocalData& data, std::string_view profile);
std::filesystem::path profile_lists_folder(const LocalData& data, std::string_view profile);

// ---- export ----

// Rebuilds the work folder tempexport (TEMPimpOPT and TEMPimpINF) from the profile: Fav.skin and
// the choices file where they exist, and the whole profile folder. Returns the work folder. A
// profile without a profile folder throws vorlix::Error from the folder copy, leaving the work
// folder behind (the next export deletes it).
std::filesystem::path build_profile_export_folder(const LocalData& data, std::string_view profile);

// Zips the work folder's TEMPimpOPT tree, then its TEMPimpINF tree, each file under its path
// relative to the work folder; an existing archive is replaced only once the new one is
// complete. Throws vorlix::Error.
void write_profile_archive(const std::filesystem::path& export_folder,
                           const std::filesystem::path& archive);

// The one question an export asks.
class ProfileExportView {
public:
    virtual ~ProfileExportView() = default;
    // The save dialog: file type k_profile_archive_file_type, mask k_profile_archive_mask, the
    // default extension k_profile_archive_extension added, `proposed_name` (the profile's name
    // with the extension) filled in. Nothing when the player cancels.
    virtual std::optional<std::filesystem::path> choose_export_file(
        const std::string& proposed_name) = 0;
};

// Export of one profile: the work folder, the save dialog, the archive; then the work folder goes
// and "INFO: Profile Export OK: " + the archive's path is logged. False when the player cancelled
// the dialog (the work folder then stays until the next export). Throws vorlix::Error at the
// failing step.
bool export_profile(const LocalData& data, std::string_view profile, LiveLog& log,
                    ProfileExportView& view);

// ---- import ----

// Throws vorlix::Error unless every entry of the archive lies below TEMPimpOPT or TEMPimpINF
// (either separator, any letter case): the layout of a profile export, and all an import takes.
void require_profile_archive_entries(const std::filesystem::path& archive);

// Checks that every entry of the archive lies below TEMPimpOPT\ or TEMPimpINF\ (either separator,
// any letter case), so that an archive cannot write over the program's own files; then removes
// what an earlier import may have left in the two folders and extracts the archive into the local
// data folder. An archive with any other entry, or one that is not a zip, is refused with
// vorlix::Error before anything is written. When the extraction itself fails, the two folders
// are removed again before the error is passed on.
void extract_profile_archive(const LocalData& data, const std::filesystem::path& archive);

// The extracted pieces in the local data folder, found in any letter case; nothing when the
// archive did not carry them.
std::optional<std::filesystem::path> extracted_favourites(const LocalData& data);
std::optional<std::filesystem::path> extracted_options(const LocalData& data);
std::optional<std::filesystem::path> extracted_lists_folder(const LocalData& data);

// Deletes TEMPimpOPT and TEMPimpINF (every spelling of them) from the local data folder; errors
// are ignored, since a leftover is removed again before the next import.
void remove_extracted_profile(const LocalData& data);

}  // namespace vorlix
