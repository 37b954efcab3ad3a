/*
 * Renames profile files whose names were stored as raw code-page bytes to their UTF-8 spelling.
 * For each profile, two mod contexts that differ only in the name supply the old and new paths,
 * which are moved pairwise. Running it again is harmless, since a moved source no longer exists.
 */
#include "profiles/legacy_profile_paths.h"

#include <filesystem>
#include <system_error>

#include "core/codec.h"
#include "core/file_ops.h"
#include "mods/mod_context.h"
#include "platform/error.h"

namespace vorlix {

void rename_legacy_profile_paths(const LocalData& data, const TextList& profiles, LiveLog& log) {
    for (const std::string& name : profiles) {
        // The names were decoded from the same code page, so every one encodes back.
        const std::string legacy = data.code_page().from_utf8(name);
        // Plain ASCII names usually have the same bytes in both encodings and need no move; "ü" is
        // one byte in Windows-1252 but two in UTF-8.
        if (legacy == name) {
            continue;
        }
        try {
            require_plain_name("profile name", name);
        } catch (const Error&) {
            continue;  // such a name names no files at all
        }
        try {
            const ModContext old_names{data, {}, legacy, log};
            const ModContext new_names{data, {}, name, log};
            const std::pair<std::filesystem::path, std::filesystem::path> moves[] = {
                {old_names.installed_lists_folder(), new_names.installed_lists_folder()},
                {old_names.choices_path(), new_names.choices_path()},
                {old_names.missed_mods_path(), new_names.missed_mods_path()},
            };
            for (const auto& [from, to] : moves) {
                std::error_code error;
                // symlink_status does not follow links, so even a dangling link at the target
                // counts as existing and blocks the move.
                if (std::filesystem::exists(std::filesystem::symlink_status(from, error)) &&
                    !std::filesystem::exists(std::filesystem::symlink_status(to, error))) {
                    move_path(from, to);
                }
            }
        } catch (const Error& error) {
            // A failed move skips this profile's remaining paths, but the loop goes on with the
            // next profile.
            log.add_log_line(std::string("ERROR: Profile folder name (") + error.what() + ")");
        }
    }
}

}  // namespace vorlix
