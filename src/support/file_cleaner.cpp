#include "support/file_cleaner.h"

#include <exception>
#include <system_error>
#include <vector>

#include "core/file_ops.h"
#include "core/paths.h"
#include "platform/error.h"
#include "platform/roaming_folder.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view k_error_prefix = "ERROR: cleaner, ";

std::vector<fs::path> folder_children(const fs::path& folder) {
    std::error_code error;
    std::vector<fs::path> children;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        children.push_back(entry->path());
    }
    if (error) {
        throw Error("cannot list " + folder.string() + ": " + error.message());
    }
    return children;
}

// Deletes what `folder` holds, one entry after another, so that a file in use or without rights
// costs only itself. Folders below are entered only when they are real folders: a link goes as
// a link. True when nothing was left.
bool delete_contents(const fs::path& folder, CleanProgress& progress) {
    bool emptied = true;
    for (const fs::path& child : folder_children(folder)) {
        std::error_code error;
        const fs::file_status status = fs::symlink_status(child, error);
        if (!error && fs::is_directory(status) && !delete_contents(child, progress)) {
            emptied = false;
            continue;
        }
        if (!error) {
            fs::remove(child, error);
        }
        if (error) {
            progress.log(std::string(k_error_prefix) + "cannot delete " + child.string() + ": " +
                         error.message());
            emptied = false;
        }
    }
    return emptied;
}

// Empties a folder the clean names. A link in its place is deleted and replaced by an empty
// folder; a missing folder is created only when `create_missing` says so.
bool empty_named_folder(const fs::path& folder, bool create_missing, CleanProgress& progress) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(folder, error);
    if (fs::is_directory(status)) {
        return delete_contents(folder, progress);
    }
    const bool linked = fs::is_symlink(status);
    if (linked) {
        delete_file_if_exists(folder);
    }
    if (linked || create_missing) {
        create_folder(folder);
    }
    return true;
}

// One option inside its own guard: an error ends it with the error line, and the next follows.
template <typename Work>
void run_option(Work&& work, std::string_view ok_line, CleanProgress& progress) {
    try {
        if (work()) {
            progress.option_done();
            progress.log(std::string(ok_line));
        }
    } catch (const std::exception& error) {
        progress.log(std::string(k_error_prefix) + error.what());
    }
}

void clean_game_folder(const fs::path& game_directory, std::string_view name,
                       std::string_view ok_line, CleanProgress& progress) {
    run_option(
        [&] {
            // A missing game directory would otherwise grow a folder of that name wherever the
            // program runs.
            if (!is_folder(game_directory)) {
                throw Error("the game directory does not exist: " + game_directory.string());
            }
            return empty_named_folder(resolve_path(game_directory, name), true, progress);
        },
        ok_line, progress);
}

}  // namespace

std::size_t chosen_clean_count(const CleanChoices& choices) {
    return static_cast<std::size_t>(choices.screenshots) +
           static_cast<std::size_t>(choices.replays) +
           static_cast<std::size_t>(choices.update_files) + static_cast<std::size_t>(choices.cache);
}

void clean_game_folders(const CleanRequest& request, CleanProgress& progress) {
    const CleanChoices& choices = request.choices;
    if (choices.screenshots) {
        clean_game_folder(request.game_directory, "screenshots", "INFO: Screenshots cleaning... ok",
                          progress);
    }
    if (choices.replays) {
        clean_game_folder(request.game_directory, "replays", "INFO: Replay cleaning ... ok",
                          progress);
    }
    if (choices.update_files) {
        clean_game_folder(request.game_directory, "updates", "INFO: Update Files... cleaning ok",
                          progress);
    }
    if (choices.cache) {
        run_option(
            [&] {
                const fs::path game_folder = resolve_path(
                    platform::roaming_folder(request.game_directory, request.roaming_override),
                    "Wargaming.net\\WorldOfTanks");
                bool emptied = true;
                for (std::string_view name : k_game_cache_folders) {
                    emptied =
                        empty_named_folder(resolve_path(game_folder, name), false, progress) &&
                        emptied;
                }
                return emptied;
            },
            "INFO: cache cleaning... ok", progress);
    }
}

}  // namespace vorlix
