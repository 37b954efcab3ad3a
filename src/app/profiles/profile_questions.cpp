/*
 * Builds the texts of the questions asked before a profile is deleted or a custom config is
 * created, adding only the consequences that apply.
 */
#include "app/profiles/profile_questions.h"

namespace vorlix {
namespace {

std::string quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

}  // namespace

std::string delete_profile_question(std::string_view profile, bool in_game) {
    std::string question = "Delete the profile " + quoted(profile) +
                           "? Its mod options and its list of installed mods are deleted";
    // The text so far has no full stop; each branch supplies the end of the sentence.
    question += in_game ? ", and its mods are removed from the game." : ".";
    return question;
}

std::optional<std::string> custom_config_question(const PresetProfile& preset, bool preset_listed,
                                                  bool custom_listed) {
    // With nothing to replace there is nothing to confirm, and create_custom_config goes on
    // without asking.
    if (!preset_listed && !custom_listed) {
        return std::nullopt;
    }
    std::string question = "Create " + quoted(preset.custom_name) + " from the server's " +
                           quoted(preset.name) + " config?";
    if (preset_listed) {
        question += " The profile " + quoted(preset.name) +
                    " is deleted (it is built again at its next play).";
    }
    // Independent of the sentence above: when both profiles are listed, both follow the opening
    // question, each bringing its own leading space.
    if (custom_listed) {
        question += " Your profile " + quoted(preset.custom_name) +
                    " receives the config's mods and options over its own.";
    }
    return question;
}

}  // namespace vorlix
