#include "core/log_history.h"

#include <system_error>

#include "core/live_log.h"
#include "core/text_list.h"

namespace vorlix {
namespace {

TextList load_if_present(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::exists(file, error) ? load_text_list(file) : TextList{};
}

void append_lines(TextList& to, const TextList& lines) {
    to.insert(to.end(), lines.begin(), lines.end());
}

}  // namespace

void append_profile_window_history(const std::filesystem::path& history_file, const LiveLog& log,
                                   const std::string& window_caption, const std::string& now_text) {
    TextList history = load_if_present(history_file);
    if (history.size() > k_profile_window_history_max_lines) {
        history.clear();
    }
    // The history is combined as text: old text (every line ends with CR LF) + CR LF + CR LF +
    // the log's text, split into lines again. So two empty lines separate the runs, and a log
    // line holding a line break of its own becomes lines as the log window showed it.
    history = split_lines(join_lines(history) + "\r\n\r\n" + log.text());
    history.push_back("INFO: CLOSE " + window_caption + " NOW (F1 onClose finish): " + now_text);
    save_text_list(history_file, history);
}

void append_mod_editor_history(const std::filesystem::path& history_file, const LiveLog& log,
                               const std::string& now_text) noexcept {
    try {
        TextList history = load_if_present(history_file);
        if (history.size() > k_mod_editor_history_max_lines) {
            history.clear();
        }
        history.push_back(now_text);
        append_lines(history, split_lines(log.text()));
        save_text_list(history_file, history);
    } catch (...) {
        // Ignored by design: see the header.
    }
}

}  // namespace vorlix
