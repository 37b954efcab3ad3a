#pragma once

#include <string>

#include "support/file_cleaner.h"

namespace vorlix {

struct AppState;

// What "clean now" shows besides its log lines, from the thread that runs it.
class FileCleanerView {
public:
    virtual ~FileCleanerView() = default;
    // The tab's progress bar advances by one.
    virtual void advance_clean_progress() = 0;
    virtual void show_message(const std::string& text) = 0;
};

// "clean now" on the game directory `game_directory` (the settings window's field, saved or
// not): with no box ticked nothing happens and false is returned. Otherwise the ticked options
// are cleaned in order (clean_game_folders), each step logged to the live log, and "OK" is shown
// however the options went.
bool clean_now(AppState& state, const std::string& game_directory, const CleanChoices& choices,
               FileCleanerView& view);

}  // namespace vorlix
