/*
 * Holds the fixed table that ties each key line of a language file to the effect its text has,
 * such as setting a caption, filling a numbered item or storing a message. Small constexpr helpers
 * build the entries, so the table is finished at compile time and never changes. Callers either
 * walk it in order as a span or look up one line and get a pointer to its entry. Both ways lead to
 * the same static entries, so nothing handed out here is copied, owned or freed by the caller.
 */
#include "core/language_keys.h"

#include <array>
#include <unordered_map>

namespace vorlix {
namespace {

// Shorthand for the commonest kind of entry. The index and the stored message are not given and
// keep their default values, since this effect is described by the key alone.
constexpr LanguageKey caption(std::string_view key) {
    return {key, KeyEffect::control_caption};
}

// Differs from caption() only in its effect, which marks the text as belonging to a window's
// caption rather than to a control.
constexpr LanguageKey window(std::string_view key) {
    return {key, KeyEffect::window_caption};
}

// For effects whose targets are numbered. `index` counts from 0 while the key names count from 1,
// so "//unsinstallreason1" carries 0 and "//unsinstallreason6" carries 5.
constexpr LanguageKey item(std::string_view key, KeyEffect effect, std::size_t index) {
    return {key, effect, index};
}

// The 0 fills the index, which this effect does not use, because the values are given by position
// and `which` comes fourth.
constexpr LanguageKey message(std::string_view key, StoredMessage which) {
    return {key, KeyEffect::stored_message, 0, which};
}

// The array length is deduced, so an entry can be added without changing a count. Spelling and
// letter case are part of each key: lookup compares whole strings, so altering
// "//unsinstallbutton" here would stop the lines that carry it from being found. The bug
// categories, unlike the uninstall reasons, carry no index, so their entries differ only in the
// key. A new key needs one of the existing effects, or a new effect that the code applying the
// texts also handles.
constexpr auto k_keys = std::to_array<LanguageKey>({
    {k_category_captions_key, KeyEffect::category_captions},
    caption("//ChangeLog"),  // the start screen's tile and the change-log window's caption
    caption("//PlayVanilla"),
    caption("//PlayLight"),
    caption("//PlayStandard"),
    caption("//SkinSection"),
    caption("//PlayCustom"),
    caption("//EditCustom"),
    caption("//addAnewProfile"),
    caption("//createacustomprofileofthis"),
    {"//NewProfile", KeyEffect::new_profile_entry},
    caption("//CleanerButton"),
    caption("//EditProfile"),
    caption("//PlayGame"),
    caption("//BugReportButton"),
    caption("//DonateButton"),
    caption("//NewestDonator"),
    caption("//BiggestDonator"),
    {"//Mods:", KeyEffect::mods_counter_prefix},
    {"//Skins:", KeyEffect::skins_counter_prefix},
    caption("//DeleteSelectedProfile"),
    caption("//RenameProfile"),
    caption("//CopyOfProfile"),
    caption("//Import / Export"),
    caption("//ExportSingle"),
    caption("//ImportSingle"),
    caption("//InstallButton"),
    caption("//CatRadioGroupCaption"),
    caption("//cleanermods"),
    caption("//cleanerresmods"),
    caption("//cleanercache"),
    caption("//cleanerscreenshot"),
    caption("//cleanerreplayvideo"),
    caption("//cleanerupdatefiles"),
    caption("//cleanerpythonandxvm"),
    caption("//cleanervxmodsettings"),
    caption("//cleanervxFiles"),
    caption("//cleanerlabel"),
    caption("//cleanerstartbutton"),
    caption("//UserOptionTab1"),
    caption("//UserOptionTab2"),
    caption("//UserOptionTab3"),
    caption("//UserOptionTab4"),
    caption("//UserOptionTab5"),
    caption("//optionmode1"),
    caption("//optionmode2"),
    caption("//optionmode2b"),
    caption("//optionmode3"),
    caption("//save_Button"),
    caption("//WotDirectoryLabel"),
    caption("//OpenLogbyStartup"),
    caption("//AutoLanguage"),
    caption("//ForceWotWindowMode"),
    item("//WindowsMode", KeyEffect::display_mode_item, 0),
    item("//FullScreenMode", KeyEffect::display_mode_item, 1),
    caption("//EnableSoundEffects"),
    caption("//NewsOptionCheckbox"),
    caption("//UninstallString1"),
    caption("//UninstallString2"),
    caption("//unsinstallradiogroup"),
    caption("//unsinstallbutton"),
    caption("//unsinstallreason_caption"),
    item("//unsinstallreason1", KeyEffect::uninstall_reason, 0),
    item("//unsinstallreason2", KeyEffect::uninstall_reason, 1),
    item("//unsinstallreason3", KeyEffect::uninstall_reason, 2),
    item("//unsinstallreason4", KeyEffect::uninstall_reason, 3),
    item("//unsinstallreason5", KeyEffect::uninstall_reason, 4),
    item("//unsinstallreason6", KeyEffect::uninstall_reason, 5),
    caption("//uninstalldiscordLabel"),
    window("//unsinstalltolessoptions1"),  // the "Really to less options?" window
    caption("//unsinstalltolessoptions2"),
    caption("//unsinstalltolessoptions3"),
    caption("//unsinstalltolessoptions4"),
    caption("//3rdpartyLabel"),
    caption("//3rdpartyApplicationName"),
    caption("//3rdpartyAppPath"),
    caption("//3rdpartyAddLabel"),
    caption("//3rdpartyAddbutton"),
    caption("//unsinstallMediaToo"),
    caption("//Settings"),  // the start screen's tile and the settings dialog's caption
    caption("//VorlixSettingsLabel"),
    caption("//ManageSkinsButton"),
    caption("//InstallSkinWithThisSwitchLABEL"),
    caption("//DeleteSelectedSkin"),
    caption("//DeleteAllSkins"),
    caption("//AllInstalledSkins"),
    caption("//SkinCreator"),
    caption("//SkinUploader"),
    caption("//SkinUserUploadButton"),
    caption("//SkinUseruplaodSkinfile"),
    caption("//SkinUseruplaodSkinName"),
    caption("//SkinUserDeleteImage"),
    caption("//SkinUserAddImage"),
    caption("//Skincreatedby"),
    window("//PlayReplayFormCaption"),
    caption("//PlayReplayButton"),
    caption("//BugReportLine1"),
    caption("//BugReportLine2"),
    caption("//BugReportLine3"),
    caption("//Name/email"),
    caption("//PleaseSelect"),
    caption("//DescriptionofProblem"),
    caption("//sendreportnowButton"),
    {"//bugcat1", KeyEffect::bug_category},
    {"//bugcat2", KeyEffect::bug_category},
    {"//bugcat3", KeyEffect::bug_category},
    {"//bugcat4", KeyEffect::bug_category},
    {"//bugcat5", KeyEffect::bug_category},
    {"//bugcat6", KeyEffect::bug_category},
    {"//bugcat7", KeyEffect::bug_category},
    {"//bugcat8", KeyEffect::bug_category},
    {"//bugcat9", KeyEffect::bug_category},
    {"//bugcat10", KeyEffect::bug_category},
    {"//bugcat11", KeyEffect::bug_category},
    {"//bugcat12", KeyEffect::bug_category},
    {"//bugcat13", KeyEffect::bug_category},
    {"//bugcat14", KeyEffect::bug_category},
    {"//bugcat15", KeyEffect::bug_category},
    {"//bugcat16", KeyEffect::bug_category},
    window("//QuestionAbleFileWindowsCaption"),
    caption("//QuestFilesText1"),
    caption("//QuestFilesText2"),
    caption("//QuestFilesText3"),
    caption("//QuestFilesText4"),
    caption("//QuestFilesDeleteButton"),
    caption("//QuestFilesCloseButton"),
    message("//NotCompatibleWith", StoredMessage::not_compatible),
    message("//SaveChangesbeforequit", StoredMessage::save_changes_before_quit),
    message("//yesstring", StoredMessage::yes),
    message("//nostring", StoredMessage::no),
    message("//abortstring", StoredMessage::abort),
    message("//PleaseSelectAdirectory", StoredMessage::select_directory),
    message("//PleaseEnterAProfileName", StoredMessage::enter_profile_name),
    message("//connecterror_string", StoredMessage::connect_error),
    message("//SwitchProfileNowString", StoredMessage::switch_profile_now),
    {"//ExternalexeupdaterLABEL", KeyEffect::updater_label},
    // This program's own texts, which the designed windows had as pictures or did not have.
    caption(k_mod_info_button_key),
    caption(k_mod_options_button_key),
    caption(k_mod_sound_button_key),
    caption(k_mod_link_button_key),
    caption(k_profile_options_button_key),
    caption(k_mod_uploaded_key),
    caption(k_mod_uploaded_by_key),
    caption(k_mod_developer_key),
    caption(k_choose_profile_first_key),
    caption(k_system_language_unknown_key),
    caption(k_game_client_label_key),
    caption(k_mod_verify_button_key),
    caption(k_mod_repair_button_key),
});

}  // namespace

// Views the table without copying it. The array has static storage, so the span stays valid for
// the whole run, and its order is the order written above.
std::span<const LanguageKey> language_keys() {
    return k_keys;
}

// Returns the entry whose key equals `line` exactly, or nullptr when there is none, which callers
// have to check before use. Nothing is trimmed: "//PlayGame" is found, but the same text with a
// trailing space or in another letter case is not.
const LanguageKey* find_language_key(std::string_view line) {
    // Every line of the table is looked up, so the keys are indexed once.
    static const auto by_text = [] {
        // Built by the first call and only read afterwards; if several threads arrive together,
        // the language lets one build it while the others wait. The string_view keys refer to the
        // table's own characters, so no key text is copied.
        std::unordered_map<std::string_view, const LanguageKey*> index;
        for (const LanguageKey& key : k_keys) {
            // Taking the address is sound because `key` is a reference into the static table, not
            // a loop copy. emplace keeps an entry already present, so if a key were listed twice,
            // lookup would return the first one, while the span would still show both.
            index.emplace(key.key, &key);
        }
        return index;
    }();
    // Hashing takes about the same time wherever the key stands in the table, whereas a scan would
    // compare an unknown line with every entry before giving up.
    const auto found = by_text.find(line);
    // The pointer leads into the static table, not into the map or the caller's `line`, so it may
    // be kept after `line` is gone.
    return found == by_text.end() ? nullptr : found->second;
}

}  // namespace vorlix
