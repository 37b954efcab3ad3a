#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace vorlix {

// What the value of a language table key changes.
enum class KeyEffect {
    // The caption of the control (or controls) the GUI maps to the key text.
    control_caption,
    // The caption of the window the GUI maps to the key text.
    window_caption,
    // The 34 lines after the key line (not one value line): the category captions in category
    // order, "empty" marking an unused slot.
    category_captions,
    // Replaces the last item of the profile list, the entry that creates a new profile.
    new_profile_entry,
    // Prefixes of the profile window's counters.
    mods_counter_prefix,
    skins_counter_prefix,
    // Item `index` of the settings dialog's display-mode box.
    display_mode_item,
    // Item `index` of the uninstall-reason radio group.
    uninstall_reason,
    // Appended, in the order met, to the bug-report category box.
    bug_category,
    // A text kept for messages and questions shown later; `message` says which.
    stored_message,
    // The only line of updaterstring.txt, read by the external updater.
    updater_label,
};

enum class StoredMessage {
    not_compatible,            // incompatibility notice
    save_changes_before_quit,  // unsaved-changes question
    yes,                       // button captions of a question
    no,
    abort,
    select_directory,    // folder-dialog title
    enter_profile_name,  // shown for an empty profile name
    connect_error,       // connection-error message
    switch_profile_now,  // switch-now question
};

struct LanguageKey {
    std::string_view key;
    KeyEffect effect;
    std::size_t index = 0;  // display_mode_item and uninstall_reason only
    StoredMessage message = StoredMessage::not_compatible;  // stored_message only
};

inline constexpr std::string_view k_category_captions_key = "//MainCat1-35";
inline constexpr std::size_t k_category_caption_count = 34;
inline constexpr std::string_view k_empty_category_caption = "empty";
inline constexpr std::size_t k_display_mode_item_count = 2;
inline constexpr std::size_t k_uninstall_reason_count = 6;

// This program's own keys, tested after the others: the mod editor's tool buttons, the start
// screen's profile options button, the labels of a mod's information lines, two messages, the
// settings window's label of the game client box and the editor's verify and repair buttons.
inline constexpr std::string_view k_mod_info_button_key = "//ModInfoButton";
inline constexpr std::string_view k_mod_options_button_key = "//ModOptionsButton";
inline constexpr std::string_view k_mod_sound_button_key = "//ModSoundButton";
inline constexpr std::string_view k_mod_link_button_key = "//ModLinkButton";
inline constexpr std::string_view k_profile_options_button_key = "//ProfileOptionsButton";
inline constexpr std::string_view k_mod_uploaded_key = "//ModUploaded";
inline constexpr std::string_view k_mod_uploaded_by_key = "//ModUploadedBy";
inline constexpr std::string_view k_mod_developer_key = "//ModDeveloper";
inline constexpr std::string_view k_choose_profile_first_key = "//ChooseProfileFirst";
inline constexpr std::string_view k_system_language_unknown_key = "//SystemLanguageUnknown";
inline constexpr std::string_view k_game_client_label_key = "//GameClientLabel";
inline constexpr std::string_view k_mod_verify_button_key = "//ModVerifyButton";
inline constexpr std::string_view k_mod_repair_button_key = "//ModRepairButton";

// Every key, in the order the language walk tests them.
std::span<const LanguageKey> language_keys();

// The key spelled exactly like `line`, or nullptr.
const LanguageKey* find_language_key(std::string_view line);

}  // namespace vorlix
