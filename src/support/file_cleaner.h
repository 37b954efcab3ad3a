#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace vorlix {

// The "File Cleaner" tab's boxes; the clean works through them in this order.
struct CleanChoices {
    bool screenshots = false;
    bool replays = false;
    bool update_files = false;
    bool cache = false;
};

// How many boxes are ticked: the progress bar's maximum.
std::size_t chosen_clean_count(const CleanChoices& choices);

// The game's cache folders below "<roaming>\Wargaming.net\WorldOfTanks\", in the order they are
// emptied.
inline constexpr std::array<std::string_view, 10> k_game_cache_folders{
    "dossier_cache", "account_caches", "web_cache",   "battle_results",  "veh_cmp_cache",
    "profile",       "clan_cache",     "custom_data", "messenger_cache", "tutorial_cache"};

// What the clean reports while it works, on the thread that runs it.
class CleanProgress {
public:
    virtual ~CleanProgress() = default;
    virtual void log(const std::string& line) = 0;
    // One ticked option has been emptied completely: the progress bar advances by one.
    virtual void option_done() = 0;
};

struct CleanRequest {
    // The game directory as the settings window shows it.
    std::filesystem::path game_directory;
    // The game's roaming folder when set; else platform::roaming_folder finds it.
    std::filesystem::path roaming_override;
    CleanChoices choices;
};

// Empties the ticked folders: `screenshots`, `replays` and `updates` of the game directory
// (created empty when missing) and the cache folders that exist. Nothing outside those folders
// is touched: links in them are deleted, never followed, and a named folder that is itself a link
// is replaced by an empty folder. An entry that cannot be deleted is logged as
// "ERROR: cleaner, <message>" and left; everything else still goes, and the option then counts
// as not done (no "ok" line, no progress). A folder that cannot be listed or created ends its
// option with that line; the next option follows. Never throws.
void clean_game_folders(const CleanRequest& request, CleanProgress& progress);

}  // namespace vorlix
