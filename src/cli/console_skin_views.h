#pragma once

#include <functional>
#include <iosfwd>
#include <mutex>
#include <string>
#include <vector>

#include "app/skins/skin_actions.h"
#include "skins/skin_update.h"

namespace vorlix::net {
class FtpConnection;
}

namespace vorlix::cli {

// The background skin update as a console runs it: the console has no event loop, and its main
// thread only waits for the update, so a user-interface step runs on the update's own thread, one
// at a time. Progress bars and sounds do not exist here.
class ConsoleSkinUpdateView : public SkinUpdateView {
public:
    void run_on_ui_thread(const std::function<void()>& step) override;
    void play_upgrade_complete_sound() override {}
    void set_progress_maximum(std::int64_t) override {}

private:
    std::mutex m_ui_thread;
};

// The skin browser, the collection window and the install worker as a console drives them:
// pictures, panels and counters do not exist here, messages go to `errors` prefixed
// "message: ", and the install worker runs on the calling thread when the browser starts it, so
// the command returns only after it has ended. The skin previews are not fetched: nothing shows
// them.
class ConsoleSkinView : public SkinActionView {
public:
    ConsoleSkinView(const SkinContext& context, net::FtpConnection& main, std::ostream& errors)
        : m_context(context), m_main(main), m_errors(errors) {}

    // The browser whose install worker this view runs; set before the first switch.
    void attach(SkinBrowser& browser) override { m_browser = &browser; }

    // Shared by the three views.
    void clear_previews() override {}
    void set_installed_skins_count(std::size_t) override {}

    // SkinBrowserView
    void enable_selection_panel(bool) override {}
    void set_switch_hint_visible(bool) override {}
    void set_add_skin_visible(bool) override {}
    void show_info_labels(const SkinInfoLabels&) override {}
    void show_tank_filter(const std::vector<std::string>&) override {}
    void enable_tank_filter() override {}
    void select_tank_filter(std::size_t) override {}
    void show_skin_list(const std::vector<std::string>&) override {}
    void select_skin(std::size_t) override {}
    void show_switch(SkinSwitch) override {}
    void fill_admin_fields(const std::string&) override {}
    void start_media_download(const std::string&) override {}
    void enable_mod_editor(bool) override {}
    void reset_install_progress() override {}
    void start_skin_install(const SkinInstallJob& job) override;

    // SkinInstallView
    void set_progress_maximum(std::int64_t) override {}
    void show_message(const std::string& text) override;
    void add_to_favourites(const std::string& skin) override;
    void finish_skin_install() override {}

    // SkinCollectionView
    void show_collection(const std::vector<std::string>&) override {}
    void show_preview(const std::filesystem::path&) override {}

private:
    const SkinContext& m_context;
    net::FtpConnection& m_main;
    std::ostream& m_errors;
    SkinBrowser* m_browser = nullptr;
};

}  // namespace vorlix::cli
