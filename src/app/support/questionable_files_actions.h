#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vorlix {

struct AppState;

// What the questionable files window shows, from the thread that runs the deletion.
class QuestionableFilesView {
public:
    virtual ~QuestionableFilesView() = default;
    virtual void show_questionable_files(const std::vector<std::string>& rows) = 0;
    // The list has become empty: the start screen's warning image goes.
    virtual void hide_questionable_files_warning() = 0;
    virtual void show_message(const std::string& text) = 0;
};

// The window's rows: the DETECT-BADFILES entries the start-up found in the game directory, as
// written in the section, less the rows deleted since.
std::vector<std::string> questionable_files(const AppState& state);

// "Delete selected File from WoT" on row `row`: an empty row only leaves the list; otherwise what
// it names in the game directory is deleted (delete_questionable_entry), then the row leaves the
// list, and an empty list hides the warning. A failure keeps the row and is logged as
// "ERROR: questionable files, <message>" and shown. True when the row left the list; a row that
// does not exist changes nothing.
bool delete_questionable_file(AppState& state, std::size_t row, QuestionableFilesView& view);

}  // namespace vorlix
