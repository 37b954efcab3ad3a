#include "gui/profiles/profile_controller.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QWidget>

#include "core/server_settings.h"
#include "gui/app/program_context.h"
#include "gui/app/server_timers.h"
#include "gui/app/start_screen.h"
#include "gui/profiles/profile_window.h"
#include "gui/support/settings_window.h"
#include "gui/widgets/message_boxes.h"
#include "gui/widgets/sound_player.h"
#include "gui/widgets/ui_handover.h"
#include "net/keep_alive.h"
#include "platform/error.h"
#include "platform/process.h"
#include "profiles/game_launch.h"

#include <exception>

namespace vorlix::gui {

namespace {

ServerSections run_sections(const AppState& state) {
    if (state.server) {
        return state.server->sections;
    }
    return parse_server_sections(state.server_settings);
}

std::vector<CategoryItem> run_category_items(const AppState& state) {
    try {
        return pair_category_captions(load_categories(state.server_settings).keys,
                                      state.language_texts.category_captions);
    } catch (const Error&) {
        // The start-up has logged the broken categories; a switch then names mods by id only.
        return {};
    }
}

QString archive_filter() {
    return QString::fromUtf8(k_profile_archive_file_type.data(),
                             static_cast<qsizetype>(k_profile_archive_file_type.size())) +
           " (" +
           QString::fromUtf8(k_profile_archive_mask.data(),
                             static_cast<qsizetype>(k_profile_archive_mask.size())) +
           ")";
}

std::optional<std::filesystem::path> chosen_file(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

}  // namespace

// Everything one action works with: views on the run's state (taken as it is when the action
// starts, so a changed game directory counts from the next action on) and what the state does
// not hold. A switch worker keeps its action's setups alive until it ends.
struct ProfileSetups {
    ProfileSetups(ProgramContext& context, SwitchFlags& flags, ProfileImportDialog& dialog,
                  const ProcessCheck& process_check)
        : sections(run_sections(context.state)),
          category_items(run_category_items(context.state)),
          store{context.state.data,
                context.state.game_directory,
                context.state.log,
                context.state.mode.admin,
                context.state.profiles,
                context.state.local_settings,
                context.state.server_settings,
                process_check},
          switching{context.state.data,
                    context.state.game_directory,
                    context.state.log,
                    context.state.mode.admin,
                    context.state.flags.skin_admin,
                    shown_launch_settings(context).sound_effects,
                    context.state.profiles,
                    context.state.local_settings,
                    context.state.missed_mods,
                    context.state.server_settings,
                    sections,
                    context.state.mod_catalog,
                    category_items,
                    context.state.skin_catalog,
                    context.state.connections.main,
                    context.keep_alive.keep_alive(),
                    flags,
                    process_check},
          import{store, switching, dialog},
          runner(context.state.config.game.runner),
          tiles{import, context.state.config.game.appdata, runner, context.sounds} {}

    ServerSections sections;
    std::vector<CategoryItem> category_items;
    ProfileStoreEnvironment store;
    ProfileSwitchSetup switching;
    ProfileImportSetup import;
    PlatformGameRunner runner;
    StartScreenSetup tiles;
};

ProfileController::ProfileController(ProgramContext& context, QObject* parent)
    : QObject(parent),
      m_context(context),
      m_process_check([](std::string_view name) { return platform::is_process_running(name); }) {}

ProfileController::~ProfileController() {
    // A worker may be waiting in a hand-over: let the main thread serve it until all are done.
    while (m_workers > 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    for (std::thread& thread : m_threads) {
        thread.join();
    }
}

void ProfileController::attach(StartScreen* start_screen, ProfileWindow* profile_window) {
    m_start_screen = start_screen;
    m_profile_window = profile_window;
}

void ProfileController::set_process_check(ProcessCheck check) {
    m_process_check = std::move(check);
}

template <typename F>
void ProfileController::on_ui(F&& step) {
    gui::run_on_ui_thread(this, std::forward<F>(step));
}

std::shared_ptr<ProfileSetups> ProfileController::make_setups() {
    return std::make_shared<ProfileSetups>(m_context, m_flags, m_import_dialog, m_process_check);
}

std::optional<std::size_t> ProfileController::selected_entry() const {
    return m_profile_window ? m_profile_window->selected_entry() : std::nullopt;
}

ProfileSelection ProfileController::selection() const {
    ProfileSelection selection;
    selection.selected_entry = selected_entry();
    selection.current_profile = m_context.state.current_profile;
    if (m_start_screen) {
        selection.chosen_profile = m_start_screen->chosen_profile();
    }
    return selection;
}

QWidget* ProfileController::message_parent() const {
    if (m_profile_window && m_profile_window->isVisible()) {
        return m_profile_window;
    }
    return m_start_screen;
}

void ProfileController::run_action(const std::function<void(ProfileSetups&)>& action) {
    const std::shared_ptr<ProfileSetups> setups = make_setups();
    m_active = setups;
    try {
        action(*setups);
    } catch (const std::exception& error) {
        show_message(error.what());
    }
    m_active.reset();
    // The operations change the run's list without a step of their own for it (a rename).
    if (m_profile_window) {
        m_profile_window->show_profiles(selected_entry());
    }
}

void ProfileController::run_worker(std::function<void()> work) {
    ++m_workers;
    m_threads.emplace_back([this, work = std::move(work)] {
        try {
            work();
        } catch (const std::exception& error) {
            const std::string text = error.what();
            on_ui([&] { show_message(text); });
        }
        // Queued, not handed over: the thread must be able to end while the main thread joins.
        QMetaObject::invokeMethod(
            this,
            [this] {
                --m_workers;
                if (m_workers == 0) {
                    for (std::thread& thread : m_threads) {
                        thread.join();
                    }
                    m_threads.clear();
                }
                emit worker_finished();
            },
            Qt::QueuedConnection);
    });
}

// ---- the start screen's tiles ----
//
// The tiles run on the main thread as the core defines them; the long part of each, the switch,
// runs on a worker (run_profile_switching), and the game starts on one (start_game). The preset
// tiles fetch their archive on a worker first (run_preset_tile).

void ProfileController::play_vanilla() {
    run_action([this](ProfileSetups& setups) {
        vorlix::StartScreen(setups.tiles, *this, *this, *this).play_vanilla();
    });
}

void ProfileController::play_preset(const PresetProfile& preset) {
    run_preset_tile(preset, [preset](vorlix::StartScreen& screen, const ProfileSelection& current) {
        screen.play_preset(preset, current, PresetArchive::downloaded);
    });
}

void ProfileController::create_custom_config(const PresetProfile& preset) {
    run_preset_tile(preset, [preset](vorlix::StartScreen& screen, const ProfileSelection& current) {
        screen.create_custom_config(preset, current, PresetArchive::downloaded);
    });
}

void ProfileController::run_preset_tile(const PresetProfile& preset, PresetTile tile) {
    const ProfileSelection current = selection();
    const std::shared_ptr<ProfileSetups> setups = make_setups();
    if (vorlix::StartScreen(setups->tiles, *this, *this, *this).game_running()) {
        return;
    }
    enable_tile_windows(false);
    // The worker has the main connection to itself: no probe may run on it meanwhile.
    net::KeepAlive& keep_alive = setups->switching.keep_alive;
    const bool keep_alive_on = keep_alive.enabled();
    keep_alive.stop();
    run_worker([this, setups, preset, current, tile = std::move(tile), keep_alive_on] {
        std::exception_ptr failure;
        try {
            download_preset_archive(setups->tiles, preset);
        } catch (...) {
            failure = std::current_exception();
        }
        on_ui([&] {
            if (keep_alive_on) {
                setups->switching.keep_alive.start();
            }
            enable_tile_windows(true);
            if (!failure) {
                run_action([&](ProfileSetups& fresh) {
                    vorlix::StartScreen screen(fresh.tiles, *this, *this, *this);
                    tile(screen, current);
                });
            }
        });
        if (failure) {
            std::rethrow_exception(failure);
        }
    });
}

void ProfileController::enable_tile_windows(bool enabled) {
    if (m_start_screen) {
        m_start_screen->setEnabled(enabled);
    }
    if (m_profile_window) {
        m_profile_window->setEnabled(enabled);
    }
}

void ProfileController::play_custom() {
    const ProfileSelection current = selection();
    run_action([&](ProfileSetups& setups) {
        vorlix::StartScreen(setups.tiles, *this, *this, *this).play_custom(current);
    });
}

void ProfileController::edit_custom() {
    const ProfileSelection current = selection();
    run_action([&](ProfileSetups& setups) {
        vorlix::StartScreen(setups.tiles, *this, *this, *this).edit_custom(current);
    });
}

void ProfileController::choose_profile() {
    const ProfileSelection current = selection();
    run_action([&](ProfileSetups& setups) {
        vorlix::StartScreen(setups.tiles, *this, *this, *this).choose_profile(current);
    });
}

void ProfileController::skin_section() {
    const ProfileSelection current = selection();
    run_action([&](ProfileSetups& setups) {
        vorlix::StartScreen(setups.tiles, *this, *this, *this).skin_section(current);
    });
}

void ProfileController::refresh_profile_choice() {
    run_action([this](ProfileSetups& setups) {
        vorlix::StartScreen(setups.tiles, *this, *this, *this)
            .refresh_profile_choice(m_context.state.current_profile);
    });
}

// ---- the profile window ----

void ProfileController::select_list_entry(std::size_t index) {
    run_action([&](ProfileSetups& setups) {
        if (const auto profile = vorlix::select_profile(setups.switching, index, *this)) {
            run_profile_switching(*profile);
        }
    });
}

void ProfileController::add_profile() {
    run_action([this](ProfileSetups& setups) { add_new_profile(setups.store, *this); });
}

void ProfileController::copy_profile() {
    const std::optional<std::size_t> selected = selected_entry();
    const std::string current = m_context.state.current_profile.value_or("");
    run_action([&](ProfileSetups& setups) {
        vorlix::copy_profile(setups.store, selected, current, *this);
    });
}

void ProfileController::delete_profile() {
    const std::optional<std::size_t> selected = selected_entry();
    const std::optional<std::string> current = m_context.state.current_profile;
    run_action([&](ProfileSetups& setups) {
        vorlix::delete_profile(setups.store, selected, current, *this);
    });
}

void ProfileController::begin_rename() {
    const std::optional<std::string> text =
        rename_dialog_text(m_context.state.profiles, selected_entry());
    if (text && m_profile_window) {
        m_profile_window->show_rename_dialog(QString::fromStdString(*text));
    }
}

bool ProfileController::save_rename(const QString& name) {
    const std::optional<std::size_t> selected = selected_entry();
    bool closed = false;
    run_action([&](ProfileSetups& setups) {
        closed = rename_profile(setups.store, selected, name.toStdString(), *this);
    });
    return closed;
}

void ProfileController::import_profile() {
    run_action([this](ProfileSetups& setups) { start_profile_import(setups.import, *this); });
}

void ProfileController::save_import(const QString& name) {
    run_action([&](ProfileSetups& setups) {
        const ProfileImportSave save =
            save_profile_import(setups.import, name.toStdString(), *this, *this);
        if (save.switch_profile) {
            run_profile_switching(*save.switch_profile);
        }
    });
}

void ProfileController::cancel_import() {
    run_action([this](ProfileSetups& setups) { cancel_profile_import(setups.import, *this); });
}

void ProfileController::export_profile() {
    if (!selected_entry() || !m_context.state.current_profile || busy()) {
        return;
    }
    const std::string profile = *m_context.state.current_profile;
    if (m_profile_window) {
        m_profile_window->setEnabled(false);
    }
    run_worker([this, profile] {
        try {
            vorlix::export_profile(m_context.state.data, profile, m_context.state.log, *this);
        } catch (...) {
            enable_profile_window();
            throw;
        }
        enable_profile_window();
    });
}

void ProfileController::play_game_button() {
    start_game();
}

void ProfileController::edit_profile_button() {
    edit_profile();
}

// ---- StartScreenView / ProfileStoreView ----

void ProfileController::show_message(const std::string& text) {
    on_ui([&] { show_message_box(message_parent(), text); });
}

void ProfileController::hide_start_screen() {
    on_ui([&] {
        if (m_start_screen) {
            m_start_screen->hide();
        }
    });
}

void ProfileController::select_entry(std::optional<std::size_t> index) {
    on_ui([&] {
        if (m_profile_window) {
            m_profile_window->show_profiles(index);
        }
    });
}

void ProfileController::set_profile_name(const std::string& name) {
    on_ui([&] { m_context.state.current_profile = name; });
}

void ProfileController::edit_new_profile() {
    on_ui([&] { emit new_profile_edit_requested(); });
}

void ProfileController::switch_to_selected() {
    on_ui([&] {
        const std::shared_ptr<ProfileSetups> setups = m_active ? m_active : make_setups();
        if (const auto profile =
                vorlix::select_profile(setups->switching, selected_entry(), *this)) {
            run_profile_switching(*profile);
        }
    });
}

void ProfileController::rearm_profile_choice_refresh() {
    on_ui([&] {
        if (m_start_screen) {
            m_start_screen->rearm_profile_choice_refresh();
        }
    });
}

void ProfileController::clear_profile_choice_selection() {
    on_ui([&] {
        if (m_start_screen) {
            m_start_screen->clear_profile_choice_selection();
        }
    });
}

void ProfileController::edit_profile() {
    on_ui([&] { emit edit_profile_requested(); });
}

void ProfileController::start_profile_name_marker() {
    on_ui([&] { emit profile_name_marker_requested(); });
}

void ProfileController::open_skin_section() {
    on_ui([&] { emit skin_section_requested(); });
}

void ProfileController::show_profile_choice(const std::vector<std::string>& items,
                                            std::optional<std::size_t> chosen) {
    on_ui([&] {
        if (!m_start_screen) {
            return;
        }
        QStringList texts;
        for (const std::string& item : items) {
            texts.push_back(QString::fromStdString(item));
        }
        m_start_screen->show_profile_choice(texts, items, chosen);
    });
}

void ProfileController::run_profile_switching(const std::string& profile) {
    on_ui([&] {
        const std::shared_ptr<ProfileSetups> setups = m_active ? m_active : make_setups();
        run_worker([this, setups, profile] {
            vorlix::profile_switching(setups->switching, profile, *this);
        });
    });
}

// ---- ProfileSwitchView ----

void ProfileController::set_progress_maximum(std::int64_t bytes) {
    on_ui([&] {
        if (m_start_screen) {
            m_start_screen->set_download_maximum(bytes);
        }
    });
}

void ProfileController::play_sound(const std::filesystem::path& sound) {
    m_context.sounds.play(sound);
}

void ProfileController::begin_switch() {
    on_ui([&] {
        if (m_start_screen) {
            m_start_screen->setEnabled(false);
            m_start_screen->set_switch_progress(0, std::nullopt);
            m_start_screen->set_taskbar_state(TaskbarProgress::State::normal);
        }
        if (m_profile_window) {
            m_profile_window->enable_profile_list(false);
        }
    });
}

void ProfileController::show_profile_counters(std::size_t mods, std::size_t skins) {
    on_ui([&] {
        if (m_profile_window) {
            m_profile_window->show_counters(mods, skins);
        }
    });
}

void ProfileController::end_selection_progress() {
    on_ui([&] {
        if (m_start_screen) {
            m_start_screen->set_taskbar_state(TaskbarProgress::State::none);
            m_start_screen->set_switch_progress(0, std::nullopt);
        }
    });
}

void ProfileController::enable_start_screen() {
    on_ui([&] {
        if (m_start_screen) {
            m_start_screen->setEnabled(true);
        }
        if (m_profile_window) {
            m_profile_window->enable_profile_list(true);
        }
    });
}

void ProfileController::begin_worker_progress(std::size_t maximum) {
    on_ui([&] {
        if (m_start_screen) {
            // The selection step took the taskbar progress off; the worker's steps show again.
            m_start_screen->set_switch_progress(0, maximum);
            m_start_screen->set_taskbar_state(TaskbarProgress::State::normal);
            m_start_screen->show_download_progress();
            m_start_screen->setEnabled(false);
        }
    });
}

void ProfileController::advance_progress(std::size_t step) {
    on_ui([&] {
        if (m_start_screen) {
            m_start_screen->advance_switch_progress(step);
        }
    });
}

void ProfileController::finish_switch(std::size_t mods, std::size_t skins) {
    on_ui([&] {
        if (m_start_screen) {
            m_start_screen->setEnabled(true);
            m_start_screen->set_switch_progress(0, std::nullopt);
            // The switch is over: a progress left on the taskbar would read as work still going.
            m_start_screen->set_taskbar_state(TaskbarProgress::State::none);
            m_start_screen->show_skin_counter(skins);
        }
        if (m_profile_window) {
            m_profile_window->enable_profile_list(true);
            m_profile_window->show_counters(mods, skins);
        }
    });
}

void ProfileController::finish_profile_import(bool switched) {
    on_ui([&] {
        const ProfileImportSetup& import = make_setups()->import;
        if (switched) {
            vorlix::finish_profile_import(import, *this);
        } else {
            finish_unswitched_profile_import(import, *this);
        }
    });
}

void ProfileController::start_game() {
    on_ui([&] {
        const std::shared_ptr<ProfileSetups> setups = make_setups();
        const AppState& state = m_context.state;
        // Read here, on the main thread, since the settings window may change them meanwhile.
        auto launch = std::make_shared<GameLaunch>(
            GameLaunch{state.data, state.game_directory, state.config.game.appdata,
                       state.server_settings, shown_launch_settings(m_context), m_context.state.log,
                       setups->runner, m_context.sounds});
        run_worker([setups, launch] { vorlix::start_game(*launch); });
    });
}

void ProfileController::run_on_ui_thread(const std::function<void()>& step) {
    on_ui(step);
}

// ---- ProfileImportView ----

std::optional<std::filesystem::path> ProfileController::choose_import_file() {
    std::optional<std::filesystem::path> file;
    on_ui([&] {
        QFileDialog dialog(message_parent(), "Import Profile", QString(), archive_filter());
        dialog.setObjectName("OpenDialog1");
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        file = chosen_file(dialog);
    });
    return file;
}

void ProfileController::show_import_dialog(const ProfileImportDialog& dialog) {
    on_ui([&] {
        if (m_profile_window) {
            m_profile_window->show_import_dialog(dialog);
        }
    });
}

void ProfileController::close_import_dialog() {
    on_ui([&] {
        if (m_profile_window) {
            m_profile_window->close_rename_dialog();
        }
    });
}

void ProfileController::show_rename_mode() {
    on_ui([&] {
        if (m_profile_window) {
            m_profile_window->show_rename_mode();
        }
    });
}

void ProfileController::enable_profile_window() {
    on_ui([&] {
        if (m_profile_window) {
            m_profile_window->setEnabled(true);
        }
    });
}

void ProfileController::reset_progress() {
    on_ui([&] {
        if (m_start_screen) {
            m_start_screen->set_switch_progress(0, std::nullopt);
        }
    });
}

// ---- ProfileExportView ----

std::optional<std::filesystem::path> ProfileController::choose_export_file() {
    std::optional<std::filesystem::path> file;
    on_ui([&] {
        QFileDialog dialog(message_parent(), "Export Profile", QString(), archive_filter());
        dialog.setObjectName("SaveDialog1");
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QString::fromUtf8(k_profile_archive_extension.substr(1).data(),
                                                  k_profile_archive_extension.size() - 1));
        file = chosen_file(dialog);
    });
    return file;
}

}  // namespace vorlix::gui
