#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <utility>

#include "cli/command_line.h"
#include "cli/editor_session.h"
#include "cli/mods_commands.h"
#include "mods/mod_catalog.h"
#include "mods/mod_options_model.h"
#include "mods/option_catalog.h"
#include "platform/error.h"

namespace vorlix::cli {
namespace {

struct OptionSetting {
    int option = 0;  // K, 1..10
    int item = 0;    // INDEX, from 0
};

std::optional<int> parse_number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

// K=INDEX
OptionSetting parse_setting(const std::string& argument) {
    const std::size_t equals = argument.find('=');
    const std::optional<int> option =
        equals == std::string::npos ? std::nullopt
                                    : parse_number(std::string_view(argument).substr(0, equals));
    const std::optional<int> item =
        equals == std::string::npos ? std::nullopt
                                    : parse_number(std::string_view(argument).substr(equals + 1));
    if (!option || !item || *option < 1 || *option > k_max_options) {
        throw UsageError("option choice " + argument + " is not K=INDEX with K from 1 to " +
                         std::to_string(k_max_options));
    }
    return {*option, *item};
}

// The mod's options as the options panel fills them, with the profile's saved choices.
ModOptionsModel mod_options(CliSession& session, const std::string& profile,
                            const std::string& mod_id) {
    AppState& state = session.state();
    const ModContext context{state.data, state.game_directory, profile, state.log,
                             state.mode.admin};
    require_plain_name("mod id", mod_id);
    TextList choices;
    if (!profile.empty() && std::filesystem::exists(context.choices_path())) {
        choices = load_text_list(context.choices_path());
    }
    return load_mod_options(state.data, load_option_catalog(state.data), choices, mod_id);
}

bool known_mod(CliSession& session, const std::string& mod_id) {
    if (lookup_mod(session.state().mod_catalog, mod_id, {}).category_key.empty()) {
        session.show_message("No mod with the id " + mod_id + " in the catalog");
        return false;
    }
    return true;
}

void print_groups(const std::vector<OptionGroup>& groups) {
    for (const OptionGroup& group : groups) {
        std::cout << group.number << '\t' << group.caption << '\t' << group.selected << '\n';
        for (std::size_t item = 0; item < group.items.size(); ++item) {
            std::cout << '\t' << item << '\t' << group.items[item] << '\n';
        }
    }
}

int show_options(CliSession& session, const std::string& mod_id) {
    if (!known_mod(session, mod_id)) {
        return k_failed;
    }
    const ModOptionsModel model = mod_options(session, session.profile_name(), mod_id);
    if (!model.has_options) {
        session.show_message("The mod " + mod_id + " has no options");
        return k_failed;
    }
    if (model.pages.empty()) {
        print_groups(model.groups);
    }
    for (const OptionPage& page : model.pages) {
        std::cout << "page " << page.number << '\t' << page.caption << '\n';
        print_groups(page.groups);
    }
    std::cout.flush();
    return k_done;
}

// The groups the panel opens with: the catalog's, or the first page's for a mod with pages.
const std::vector<OptionGroup>& opening_groups(const ModOptionsModel& model) {
    return model.pages.empty() ? model.groups : model.pages.front().groups;
}

bool settings_fit(CliSession& session, const std::string& mod_id,
                  const std::vector<OptionGroup>& groups,
                  const std::vector<OptionSetting>& settings) {
    for (const OptionSetting& setting : settings) {
        const auto group = std::find_if(groups.begin(), groups.end(), [&](const OptionGroup& g) {
            return g.number == setting.option;
        });
        if (group == groups.end() || setting.item >= static_cast<int>(group->items.size())) {
            session.show_message("The mod " + mod_id + " has no option " +
                                 std::to_string(setting.option) + " with an item " +
                                 std::to_string(setting.item));
            return false;
        }
    }
    return true;
}

// The options button, the choices, then "save options" ("X" for a mod with pages, which has no
// "save options" button): the choices are stored, and an installed mod is installed again with
// them.
int set_options(CliSession& session, const std::string& mod_id,
                const std::vector<OptionSetting>& settings) {
    if (!known_mod(session, mod_id)) {
        return k_failed;
    }
    EditorSession editor_session(session);
    ModEditor& editor = editor_session.editor();
    const ModOptionsModel model = mod_options(session, editor.profile_name(), mod_id);
    if (!model.has_options) {
        session.show_message("The mod " + mod_id + " has no options");
        return k_failed;
    }
    if (!settings_fit(session, mod_id, opening_groups(model), settings)) {
        return k_failed;
    }
    if (!editor_session.select_mod(mod_id)) {
        return k_failed;
    }
    OptionsPanel& panel = editor.options_panel();
    panel.press_options_button();
    if (!panel.shown()) {
        // Refused: the editor has said why (profile name, incompatibility, disabled mod).
        editor_session.close();
        return k_failed;
    }
    for (const OptionSetting& setting : settings) {
        panel.choose(setting.option, setting.item);
    }
    if (panel.has_pages()) {
        panel.press_close();
    } else {
        panel.press_save();
    }
    const bool completed = editor_session.batches_completed();
    editor_session.close();
    return completed ? k_done : k_failed;
}

}  // namespace

void check_options_usage(const std::vector<std::string>& arguments) {
    if (arguments.size() == 2 && arguments[0] == "show") {
        return;
    }
    if (arguments.size() > 2 && arguments[0] == "set") {
        for (std::size_t index = 2; index < arguments.size(); ++index) {
            parse_setting(arguments[index]);
        }
        return;
    }
    throw UsageError("options needs show ID or set ID K=INDEX...");
}

int run_options_command(CliSession& session, const std::vector<std::string>& arguments) {
    const std::string& mod_id = arguments[1];
    try {
        if (arguments[0] == "show") {
            return show_options(session, mod_id);
        }
        std::vector<OptionSetting> settings;
        for (std::size_t index = 2; index < arguments.size(); ++index) {
            settings.push_back(parse_setting(arguments[index]));
        }
        return set_options(session, mod_id, settings);
    } catch (const Error& error) {
        session.show_message(error.what());
        return k_failed;
    }
}

}  // namespace vorlix::cli
