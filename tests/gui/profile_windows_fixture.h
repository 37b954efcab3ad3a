#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/local_settings.h"
#include "core/text_list.h"
#include "gui/app/live_log_window.h"
#include "gui/app/start_screen.h"
#include "gui/profiles/profile_controller.h"
#include "gui/profiles/profile_window.h"
#include "server_settings_builder.h"
#include "temp_dir.h"
#include "window_test_context.h"

namespace vorlix::test {

// Answers every file dialog that opens while it lives with `file` (or cancels it when empty).
class FileDialogAnswer {
public:
    explicit FileDialogAnswer(std::filesystem::path file) : m_file(std::move(file)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                ++m_answered;
                m_folders.push_back(dialog->directory().absolutePath().toStdString());
                if (auto* name_field = dialog->findChild<QLineEdit*>("fileNameEdit")) {
                    m_proposed_names.push_back(name_field->text().toStdString());
                }
                if (m_file.empty()) {
                    dialog->reject();
                    return;
                }
                // selectFile() changes the dialog's folder through its file-system model, which
                // fills on a thread of its own: under load the selection is still empty when the
                // dialog closes. A path typed into the name field is taken as it is.
                const QString file = QString::fromStdString(m_file.string());
                if (auto* name_field = dialog->findChild<QLineEdit*>("fileNameEdit")) {
                    name_field->setText(file);
                } else {
                    dialog->selectFile(file);
                }
                // accept() is protected; done() is what the dialog's own button runs.
                static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
            }
        });
        m_timer.start(10);
    }
    int answered() const { return m_answered; }
    // The folder each dialog opened in and the file name it proposed.
    const std::vector<std::string>& folders() const { return m_folders; }
    const std::vector<std::string>& proposed_names() const { return m_proposed_names; }

private:
    std::filesystem::path m_file;
    QTimer m_timer;
    int m_answered = 0;
    std::vector<std::string> m_folders;
    std::vector<std::string> m_proposed_names;
};

// The start screen and the profile window over a local data folder and a game folder of the
// test's own. The game's win64\WorldOfTanks.exe is a /bin/sh script that records its working
// folder and arguments, one line a start; the runner is /bin/sh.
class ProfileWindowsTest : public ::testing::Test {
protected:
    ProfileWindowsTest() {
        std::filesystem::create_directories(game() / "win64");
        std::filesystem::create_directories(game() / "mods/1.0");
        std::filesystem::create_directories(game() / "res_mods/1.0");
        write_file(game() / "win64/WorldOfTanks.exe",
                   "printf '%s|%s\\n' \"$PWD\" \"$*\" >> '" + starts_file().string() + "'\n");
        AppState& state = m_context.state;
        state.config.game.runner = {"/bin/sh"};
        state.game_directory = game().string();
        state.server_settings = ServerSettingsBuilder().line(1, "1.0").lines();
        state.local_settings = default_local_settings({game()});
        state.local_settings[local_settings_line::k_game_directory] = game().string();
        state.local_settings[local_settings_line::k_client] = std::to_string(k_client_win64);
        state.local_settings.resize(local_settings_line::k_saved_count, "");
        state.local_settings[local_settings_line::k_sound] = "NoSound";
        state.profiles = {"neues profil"};
        m_controller.set_process_check(
            [this](std::string_view name) { return m_game_running && name == "WorldOfTanks.exe"; });
        m_context.windows.live_log = &m_log_window;
        m_context.windows.start_screen = &m_start_screen;
        m_context.windows.profile_window = &m_profile_window;
        m_controller.attach(&m_start_screen, &m_profile_window);
        m_start_screen.set_menus(m_profile_window.profile_menu(), m_profile_window.donation_menu());
    }

    ~ProfileWindowsTest() override {
        serve_until([this] { return !m_controller.busy(); });
    }

    std::filesystem::path data() const { return m_root.path() / "data"; }
    std::filesystem::path game() const { return m_root.path() / "game"; }
    std::filesystem::path starts_file() const { return m_root.path() / "starts.txt"; }

    // A listed profile with an empty profile folder, before the new-profile entry.
    void give_profile(const std::string& name) {
        TextList& profiles = m_context.state.profiles;
        profiles.insert(profiles.end() - 1, name);
        std::filesystem::create_directories(data() / "inf_active" / name);
        save_text_list(data() / "user_profiles.txt", profiles);
    }

    // The state at the end of a start-up with `current` in the game.
    void finish_startup(const std::optional<std::string>& current) {
        AppState& state = m_context.state;
        state.current_profile = current;
        LocalSettingsView settings;
        settings.selected_profile = current;
        m_profile_window.show_local_settings(settings);
        m_profile_window.finish_startup(false);
        m_start_screen.finish_startup();
        m_start_screen.show();
        m_controller.actions().refresh_profile_choice();
    }

    std::vector<std::string> starts() const {
        if (!std::filesystem::exists(starts_file())) {
            return {};
        }
        return split_lines(read_file(starts_file()));
    }

    bool wait_for_starts(std::size_t count) {
        return serve_until([&] { return starts().size() >= count && !m_controller.busy(); });
    }

    bool logged(const std::string& line) const {
        const TextList lines = m_context.state.log.lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    template <typename W>
    W* child(const QWidget& window, const char* name) const {
        W* found = window.findChild<W*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QAction* menu_action(const QString& text) const {
        const std::vector<QMenu*> menus{m_profile_window.profile_menu(),
                                        m_profile_window.findChild<QMenu*>("import_export_menu")};
        for (const QMenu* menu : menus) {
            for (QAction* action : menu->actions()) {
                if (action->text() == text) {
                    return action;
                }
            }
        }
        ADD_FAILURE() << "no menu item " << text.toStdString();
        return nullptr;
    }

    TempDir m_root;
    WindowTestContext m_context{data()};
    bool m_game_running = false;
    gui::LiveLogWindow m_log_window;
    gui::ProfileController m_controller{m_context.context};
    gui::StartScreen m_start_screen{m_context.context, m_controller};
    gui::ProfileWindow m_profile_window{m_context.context, m_controller};
};

}  // namespace vorlix::test
