#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "core/live_log.h"
#include "mods/batch_install.h"
#include "mods/mod_editor_view.h"

namespace vorlix::cli {

// The mod editor as a console drives it: no widgets, messages go to `errors` prefixed
// "message: ", every question is answered No, and the install button runs `install`, which
// returns once the whole batch has ended.
class ConsoleModEditorView : public ModEditorView {
public:
    explicit ConsoleModEditorView(std::ostream& errors) : m_errors(errors) {}

    void set_install_action(std::function<void()> install) { m_install = std::move(install); }

    void show_message(const std::string& text) override;
    DialogAnswer ask_with_buttons(const DialogQuestion& question) override;
    void press_install() override;
    void show_selected_profile(std::size_t) override {}

    void show_mod_list(const std::vector<ModListItem>&, std::optional<std::size_t>) override {}
    void set_item_ticked(std::size_t, bool) override {}
    void highlight_item(std::size_t) override {}
    void grey_item(std::size_t) override {}
    void set_mod_list_enabled(bool) override {}
    void set_editor_enabled(bool) override {}
    void set_tool_row_enabled(bool) override {}
    void hide_media_buttons(bool) override {}
    void set_options_button_visible(bool) override {}
    void set_admin_caption(const std::string&) override {}
    void stop_sound() override {}
    // Pictures and sounds of the selected mod have nothing to show them here.
    void start_media_loader(const std::string&) override {}
    void bring_log_and_editor_to_front() override {}
    void show_log_window() override {}
    void show_download_counter(const std::string&) override {}
    void set_install_caption(const std::string&) override {}
    void play_sound(const std::filesystem::path&) override {}
    void start_marker_blink() override {}
    void stop_marker_blink() override {}
    void fill_options_panel(const OptionsPanelContents&) override {}
    void show_options_panel() override {}
    void hide_options_panel() override {}
    void start_picture_timer() override {}
    void stop_picture_timer() override {}

private:
    std::ostream& m_errors;
    std::function<void()> m_install;
};

// The batch install's steps on a console: log lines go to the live log (and so to the console),
// the window steps do nothing.
class ConsoleBatchInstallView : public BatchInstallView {
public:
    explicit ConsoleBatchInstallView(LiveLog& log) : m_log(log) {}

    void log(const std::string& line) override;
    void enable_mod_list() override {}
    void begin_batch_progress(std::size_t) override {}
    void disable_editor() override {}
    void hide_profile_window() override {}
    void set_batch_position(std::size_t) override {}
    void set_download_maximum(std::int64_t) override {}
    void show_download_counter(const std::string&) override {}
    void set_install_caption(const std::string&) override {}
    void bring_editor_to_front() override {}
    void close_editor() override {}
    void hide_options_panel() override {}
    void enable_editor() override {}
    void play_sound(const std::filesystem::path&) override {}
    // The log's ERROR line, printed with the others, says what stopped the batch.
    void show_message(const std::string&) override {}

private:
    LiveLog& m_log;
};

}  // namespace vorlix::cli
