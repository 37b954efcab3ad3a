#include "core/local_settings.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "core/file_ops.h"
#include "core/local_data.h"
#include "platform/error.h"

namespace vorlix {
namespace {

namespace line = local_settings_line;
namespace value = local_settings_value;

constexpr int k_option_mode_min = 0;
constexpr int k_option_mode_max = 2;
constexpr int k_client_items = 2;
constexpr int k_display_items = 2;

std::string line_label(std::size_t index) {
    switch (index) {
        case line::k_language:
            return "line 0 (display language)";
        case line::k_profile:
            return "line 1 (current profile)";
        case line::k_game_directory:
            return "line 2 (game directory)";
        case line::k_log_at_start:
            return "line 3 (live log at start)";
        case line::k_client:
            return "line 4 (game client)";
        default:
            return "line " + std::to_string(index);
    }
}

[[noreturn]] void throw_missing_line(std::size_t index) {
    throw Error("settings_local.txt: " + line_label(index) + " is missing");
}

// The reference points into `settings`, so it holds only while the list is left unchanged.
const std::string& required_line(const TextList& settings, std::size_t index) {
    if (index >= settings.size()) {
        throw_missing_line(index);
    }
    return settings[index];
}

// Null means the list is too short; a line that is present but empty still gives a pointer.
const std::string* optional_line(const TextList& settings, std::size_t index) {
    return index < settings.size() ? &settings[index] : nullptr;
}

// The whole text must be one decimal int: "12" gives 12, while "12x", " 12", "+12", empty text and
// a number too large for int all give nothing.
std::optional<int> parse_int(const std::string& text) {
    int number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || stop != end || text.empty()) {
        return std::nullopt;
    }
    return number;
}

// A box given an index it does not have shows no item, as the Windows control does.
int item_index(int number, int item_count) {
    return number >= 0 && number < item_count ? number : k_no_item;
}

std::string word(bool ticked, std::string_view yes, std::string_view no) {
    return std::string(ticked ? yes : no);
}

// Replaces an existing line only. Appending to a short list could put the text at another index,
// where it would be read as a different setting.
void set_line(TextList& settings, std::size_t index, std::string_view text) {
    if (index >= settings.size()) {
        throw_missing_line(index);
    }
    settings[index] = std::string(text);
}

}  // namespace

TextList default_local_settings(
    const std::vector<std::filesystem::path>& game_directory_candidates) {
    std::string game_directory(value::k_none);
    // There is no break after a hit, so if the first and third of three candidates exist, the
    // third is kept.
    for (const std::filesystem::path& candidate : game_directory_candidates) {
        if (is_folder(candidate)) {
            game_directory = candidate.string();
        }
    }
    // The order must follow local_settings_line. The list ends at index 9, so sixth sense and news
    // count as missing and keep the view's values.
    return {
        std::string(value::k_default_language),
        std::string(value::k_first_run_profile),
        game_directory,
        std::string(value::k_open_log),
        std::to_string(k_client_win32),
        "1",
        std::string(value::k_auto_language),
        std::string(value::k_play_sound),
        std::string(value::k_force_window),
        std::to_string(k_display_full_screen),
    };
}

TextList load_profile_list(const LocalData& data) {
    const std::filesystem::path file = data.path(local_files::k_user_profiles);
    std::error_code error;
    // With the error_code overload a failed status query does not throw; it gives an empty list,
    // as does a folder of this name.
    if (!std::filesystem::is_regular_file(file, error)) {
        return {};
    }
    TextList profiles = load_text_list(file, data.code_page());
    std::erase(profiles, std::string());
    return profiles;
}

std::optional<std::string> profile_list_storage_problem(const CodePage& code_page,
                                                        std::string_view name) {
    if (const std::optional<std::string> problem = code_page.storage_problem(name)) {
        return "The profile list cannot hold this name: " + *problem + ".";
    }
    return std::nullopt;
}

void save_profiles(const LocalData& data, const TextList& profiles) {
    save_text_list(data.path(local_files::k_user_profiles), profiles, data.code_page());
}

void apply_local_settings(const TextList& settings, const TextList& profiles, bool beta_marker,
                          LocalSettingsView& view) {
    const std::string& profile = required_line(settings, line::k_profile);
    if (profile != value::k_first_run_profile && profile != value::k_none &&
        std::find(profiles.begin(), profiles.end(), profile) != profiles.end()) {
        view.selected_profile = profile;
    }

    view.game_directory = required_line(settings, line::k_game_directory);

    const std::string& client = required_line(settings, line::k_client);
    const std::optional<int> client_number = parse_int(client);
    if (!client_number) {
        throw Error("settings_local.txt: " + line_label(line::k_client) + " is not a number: '" +
                    client + "'");
    }
    // Only unparsable text throws; a number without an item, such as "5", gives k_no_item and the
    // steps go on.
    view.client_index = item_index(*client_number, k_client_items);

    if (beta_marker) {
        view.beta_mode = true;
        view.log_lines.emplace_back(k_beta_mode_log_line);
    }

    if (const std::string* mode = optional_line(settings, line::k_option_mode)) {
        if (const std::optional<int> number = parse_int(*mode)) {
            view.option_mode = std::clamp(*number, k_option_mode_min, k_option_mode_max);
        }
    }
    if (const std::string* auto_language = optional_line(settings, line::k_auto_language)) {
        // This flag follows the line both ways, so unknown text switches it off. Sound, sixth
        // sense and news below change only on their exact "no" word.
        view.auto_language = *auto_language == value::k_auto_language;
    }
    if (const std::string* sound = optional_line(settings, line::k_sound)) {
        if (*sound == value::k_no_sound) {
            view.sound = false;
        }
    }
    if (const std::string* sixth = optional_line(settings, line::k_auto_sixth_sense)) {
        if (*sixth == value::k_no_auto_sixth_sense) {
            view.auto_sixth_sense = false;
        }
    }
    if (const std::string* news = optional_line(settings, line::k_news_at_start)) {
        if (*news == value::k_no_news) {
            view.news_at_start = false;
        }
    }

    view.log_open = required_line(settings, line::k_log_at_start) == value::k_open_log;
}

void apply_display_settings(const TextList& settings, DisplaySettingsView& view) {
    const std::string* force = optional_line(settings, line::k_force_display);
    if (force == nullptr) {
        return;
    }
    view.force_window = *force == value::k_force_window;
    const std::string* mode = optional_line(settings, line::k_display_mode);
    if (mode == nullptr || mode->empty()) {
        return;
    }
    if (const std::optional<int> number = parse_int(*mode)) {
        view.display_mode = item_index(*number, k_display_items);
    }
}

// The entry order is the file format: inserting or swapping an entry changes what the apply
// functions find at each index.
TextList build_local_settings(const LocalSettingsValues& values) {
    return {
        values.language.value_or(std::string(value::k_default_language)),
        values.profile.value_or(std::string(value::k_none)),
        values.game_directory,
        word(values.log_open, value::k_open_log, value::k_no_log),
        std::to_string(values.client_index),
        std::to_string(values.option_mode),
        word(values.auto_language, value::k_auto_language, value::k_no_auto_language),
        word(values.sound, value::k_play_sound, value::k_no_sound),
        word(values.force_window, value::k_force_window, value::k_not_force_window),
        std::to_string(values.display_mode),
        word(values.auto_sixth_sense, value::k_auto_sixth_sense, value::k_no_auto_sixth_sense),
        word(values.news_at_start, value::k_news, value::k_no_news),
    };
}

LocalSettingsSave save_local_settings(const LocalData& data, TextList& settings,
                                      const LocalSettingsValues& values) {
    if (!is_folder(values.game_directory)) {
        return LocalSettingsSave::invalid_game_directory;
    }
    // The new lines stay apart for now, because the TLS branch still needs the old contents of
    // `settings`. A throw there leaves the list untouched.
    TextList lines = build_local_settings(values);

    const std::filesystem::path tls_marker = data.path(local_files::k_tls_marker);
    if (values.tls) {
        save_text_list(tls_marker, settings, data.code_page());
    } else {
        std::error_code error;
        // Removing a file that does not exist sets no error, so only a real failure to delete
        // throws.
        std::filesystem::remove(tls_marker, error);
        if (error) {
            throw Error("cannot delete " + tls_marker.string() + ": " + error.message());
        }
    }

    // From here the list in memory is the new one, even if the write below throws.
    settings = std::move(lines);
    save_local_settings_list(data, settings);
    return LocalSettingsSave::saved;
}

void set_current_profile_line(TextList& settings, std::string_view profile) {
    set_line(settings, line::k_profile, profile);
}

void set_language_line(TextList& settings, std::string_view language) {
    set_line(settings, line::k_language, language);
}

TextList load_local_settings_list(const LocalData& data) {
    return load_text_list(data.path(local_files::k_local_settings), data.code_page());
}

void save_local_settings_list(const LocalData& data, const TextList& settings) {
    save_text_list(data.path(local_files::k_local_settings), settings, data.code_page());
}

}  // namespace vorlix
