/*
 * Gives the mod editor tests an editor that runs without windows. RecordingEditorView answers the
 * editor's calls by storing their values and adding a short line per step, so a test can ask
 * afterwards what was shown. ModEditorTest owns the catalog, categories, texts, profiles and
 * settings, and hands them to the editor together with that view. A test normally changes this
 * state first, then selects a category, ticks items and looks at the view, the marks and the files
 * on disk.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/language_table.h"
#include "core/server_settings.h"
#include "core/text_list.h"
#include "mod_server_fixture.h"
#include "mods/install_engine.h"
#include "mods/mod_editor.h"
#include "mods/mod_editor_view.h"
#include "temp_dir.h"

namespace vorlix::test {

// Records the editor's user-interface steps as short lines ("tick 1 0", "message ...").
struct RecordingEditorView : ModEditorView {
    void show_message(const std::string& text) override { step("message " + text); }
    // Nobody is there to click, so the reply is whatever the test put in answer beforehand. The
    // question is copied first and can be examined once the call is over.
    DialogAnswer ask_with_buttons(const DialogQuestion& question) override {
        question_asked = question;
        step("ask");
        return answer;
    }
    void show_mod_list(const std::vector<ModListItem>& items,
                       std::optional<std::size_t> highlighted) override {
        list = items;
        list_highlight = highlighted;
        step("list");
    }
    void set_item_ticked(std::size_t index, bool ticked) override {
        step("tick " + std::to_string(index) + " " + (ticked ? "1" : "0"));
    }
    void highlight_item(std::size_t index) override { step("highlight " + std::to_string(index)); }
    void grey_item(std::size_t index) override { step("grey " + std::to_string(index)); }
    void set_mod_list_enabled(bool enabled) override {
        list_enabled = enabled;
        step(enabled ? "list on" : "list off");
    }
    // The mod list, the editor and the tool row are switched apart from each other and leave
    // separate lines; of the three, just the list's state is also kept as a value.
    void set_editor_enabled(bool enabled) override { step(enabled ? "editor on" : "editor off"); }
    void set_tool_row_enabled(bool enabled) override { step(enabled ? "tools on" : "tools off"); }
    void hide_media_buttons(bool options_too) override {
        step(options_too ? "hide media+options" : "hide media");
    }
    void set_options_button_visible(bool visible) override {
        options_button = visible;
        step(visible ? "options button shown" : "options button hidden");
    }
    void set_admin_caption(const std::string& caption) override { step("admin " + caption); }
    void stop_sound() override {}
    void start_media_loader(const std::string& mod_id) override { step("media " + mod_id); }
    void bring_log_and_editor_to_front() override {}
    void show_log_window() override { step("show log"); }
    void show_download_counter(const std::string& text) override {
        counter = text;
        step("counter " + text);
    }
    void set_install_caption(const std::string& caption) override {
        install_caption = caption;
        step("caption " + caption);
    }
    void play_sound(const std::filesystem::path& sound) override {
        step("sound " + sound.filename().string());
    }
    void press_install() override { step("press install"); }
    void show_selected_profile(std::size_t index) override { selected_profile = index; }
    void start_marker_blink() override { step("blink"); }
    void stop_marker_blink() override { step("blink off"); }
    void fill_options_panel(const OptionsPanelContents& contents) override {
        panel = contents;
        step("fill panel");
    }
    void show_options_panel() override { step("show panel"); }
    void hide_options_panel() override { step("hide panel"); }
    void start_picture_timer() override {}
    void stop_picture_timer() override {}

    void step(std::string text) { steps.push_back(std::move(text)); }
    std::optional<std::size_t> selected_profile;
    // Compares whole lines, so "tick 1 0" does not match "tick 1 01", and looks at neither order
    // nor number. Old steps match too; a test that repeats an action has to clear steps in
    // between.
    bool took(const std::string& text) const {
        return std::find(steps.begin(), steps.end(), text) != steps.end();
    }

    DialogAnswer answer = DialogAnswer::cancel;
    // Stays set until a test resets it, so an old question would otherwise pass for a new one.
    std::optional<DialogQuestion> question_asked;
    std::vector<std::string> steps;
    std::vector<ModListItem> list;
    std::optional<std::size_t> list_highlight;
    bool list_enabled = true;
    // Empty until the editor first decides about the button, which tells "hidden" from "not
    // decided".
    std::optional<bool> options_button;
    std::string counter;
    std::string install_caption;
    OptionsPanelContents panel;
};

// A mod editor on a data folder, a game folder and a folder of the shared FTP server. Category
// "Tools" is a single category, "Looks" is not; profile "Main" is current.
class ModEditorTest : public ModServerTest {
protected:
    // The base set-up comes first, since the data folder and the FTP connection used below belong
    // to it. The texts get recognisable values here, because tests compare the messages and button
    // captions built from them.
    void SetUp() override {
        ModServerTest::SetUp();
        m_categories.keys = {"Tools", "Looks"};
        // Ticking a mod in a single category takes out the one chosen there before; this is why
        // the replacement tests use "Tools" and the others mostly "Looks".
        m_categories.single_categories = {"emptySingle", "Tools"};
        m_category_items = {{"Tools", "Werkzeug"}, {"Looks", "Optik"}};
        m_texts.captions["//InstallButton"] = "Install";
        m_texts.messages[StoredMessage::not_compatible] = "Not compatible with";
        m_texts.messages[StoredMessage::enter_profile_name] = "Enter a profile name";
        m_texts.messages[StoredMessage::save_changes_before_quit] = "Save changes?";
        m_texts.messages[StoredMessage::yes] = "Ja";
        m_texts.messages[StoredMessage::no] = "Nein";
        m_texts.messages[StoredMessage::abort] = "Abbrechen";
        write_catalog({});
        write_file(data() / "optionenkatalog.txt", "");
        make_editor(false, *m_ftp);
    }

    // Replaces the current editor, and its marks go with it. Tests change the catalog,
    // restrictions and other members after this call and expect the editor to see them, so such
    // members must be assigned in place. The profile name belongs to the editor and is set again
    // each time.
    void make_editor(bool admin, net::FtpConnection& connection) {
        m_editor = std::make_unique<ModEditor>(
            ModEditorEnvironment{m_data, game(), m_log, admin, connection, m_catalog, m_categories,
                                 m_category_items, m_restrictions, m_texts, m_profiles,
                                 m_local_settings, m_current_profile, m_option_catalog},
            m_view);
        m_editor->set_profile_name("Main");
    }

    void write_catalog(const TextList& lines) { m_catalog = lines; }

    // A record in a category: name "Mod <id>".
    static std::string record(const std::string& id, const std::string& category) {
        return "Mod " + id + "," + id + "," + category + ",01.01.2026,none,none";
    }

    // The mod's files installed in profile Main, as install_mod_files leaves them.
    void install(const std::string& id) {
        // Goes past the editor: the files are on disk and in the installed list, but no mark is
        // made and no step is recorded.
        put_cached_archive(id, "content " + id);
        install_mod_files(context(), id);
    }

    std::size_t item_index(const std::string& name) const {
        const auto& items = m_editor->items();
        const auto found = std::find_if(items.begin(), items.end(),
                                        [&](const ModListItem& item) { return item.name == name; });
        // The check does not stop the test. For a missing name the function returns items.size(),
        // which is no valid index.
        EXPECT_NE(found, items.end()) << name;
        return static_cast<std::size_t>(found - items.begin());
    }

    // A click on the item's check box highlights the item, then changes its tick.
    void tick(const std::string& name, bool ticked = true) {
        m_editor->select_item(item_index(name));
        m_editor->tick_item(item_index(name), ticked);
    }

    bool log_has(const std::string& line) const {
        const TextList lines = m_log.lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    ModCatalog m_catalog;
    Categories m_categories;
    std::vector<CategoryItem> m_category_items;
    ModRestrictions m_restrictions;
    LanguageTexts m_texts;
    // The last entry, "New profile", stands for having no profile; new names are inserted before
    // it.
    TextList m_profiles{"Main", "New profile"};
    // Index 1 holds the name of the current profile, and tests read it back from
    // settings_local.txt at the same index.
    TextList m_local_settings{"English", "Main", "game"};
    std::optional<std::string> m_current_profile;
    TextList m_option_catalog;
    RecordingEditorView m_view;
    // Declared last, so it is destroyed first, while the view and the data it was given still
    // exist.
    std::unique_ptr<ModEditor> m_editor;
};

}  // namespace vorlix::test
