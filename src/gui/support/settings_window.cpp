/*
 * Keeps the program's settings in its controls and passes them on as one LocalSettingsValues
 * snapshot from settings_values(). save() gives that snapshot to vorlix::save_settings(), with
 * this window as the view for messages, application lists, news and a restart. A language change
 * goes out through WindowsLanguageView, which also brings the new texts back to this window. The
 * show_ methods go the other way and write given values into the controls. The free functions at
 * the top let other code read the controls, or the saved settings while there is no window.
 */
#include "gui/support/settings_window.h"

#include "app/support/bug_report_actions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "app/blocked_server_gate.h"
#include "app/settings/language_change.h"
#include "core/server_settings.h"
#include "gui/widgets/language_caption.h"
#include "gui/widgets/message_boxes.h"
#include "gui/widgets/qt_text.h"
#include "gui/widgets/window_action.h"
#include "gui/widgets/window_placement.h"
#include "platform/error.h"
#include "platform/program_path.h"
#include "profiles/profile_store.h"

namespace vorlix::gui {

namespace {

constexpr std::string_view k_designed_folder_dialog_title = "Select a directory";
// Must match the first addTab() call in the constructor.
constexpr int k_general_tab = 0;
// A language change reaches every window that is there.
class WindowsLanguageView : public LanguageChangeView {
public:
    // Keeps a reference to the window table, so the pointers are read when a call arrives; a null
    // one means that window is not there and is skipped.
    explicit WindowsLanguageView(Windows& windows) : m_windows(windows) {}

    void show_categories(const Categories& categories,
                         const std::vector<CategoryItem>& items) override {
        if (m_windows.mod_editor != nullptr) {
            m_windows.mod_editor->show_categories(categories, items);
        }
    }
    // Includes the settings window itself, whose language list is thereby rebuilt while the change
    // is still running.
    void show_language(const LanguageShown& shown) override {
        if (m_windows.start_screen != nullptr) {
            m_windows.start_screen->show_language(shown);
        }
        if (m_windows.profile_window != nullptr) {
            m_windows.profile_window->show_language(shown);
        }
        if (m_windows.settings_window != nullptr) {
            m_windows.settings_window->show_language(shown);
        }
        if (m_windows.mod_editor != nullptr) {
            m_windows.mod_editor->show_language(shown);
        }
    }
    void show_display_settings(const DisplaySettingsView& display) override {
        if (m_windows.settings_window != nullptr) {
            m_windows.settings_window->show_display_settings(display);
        }
    }

private:
    Windows& m_windows;
};

}  // namespace

// Reads the controls, so a box ticked without "Save" already counts. Just the five values a launch
// needs are carried over, some under other names: `sound` becomes sound_effects and force_window
// becomes force_display_mode.
GameLaunchSettings shown_launch_settings(const ProgramContext& context) {
    if (context.windows.settings_window == nullptr) {
        return game_launch_settings(context.state.local_settings);
    }
    const LocalSettingsValues values = context.windows.settings_window->settings_values();
    GameLaunchSettings settings;
    settings.sound_effects = values.sound;
    settings.force_display_mode = values.force_window;
    settings.display_mode = values.display_mode;
    settings.auto_sixth_sense = values.auto_sixth_sense;
    settings.client_index = values.client_index;
    return settings;
}

// Hands on the full snapshot, including the profile, which comes from the profile window and not
// from a control here.
LocalSettingsValues shown_settings_values(const ProgramContext& context) {
    return context.windows.settings_window != nullptr
               ? context.windows.settings_window->settings_values()
               : saved_settings_values(context.state);
}

SettingsWindow::SettingsWindow(ProgramContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName(QStringLiteral("settings_window"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    setFixedSize(k_width, k_height);

    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("settings_tabs"));
    // The order of the first five tabs is fixed by apply_texts(), which captions them by index:
    // "Allgemein" at 0 takes "//UserOptionTab1", "info" at 4 takes "//UserOptionTab5".
    m_tabs->addTab(build_general_tab(), QStringLiteral("Allgemein"));
    m_tabs->addTab(build_option_mode_tab(), QStringLiteral("Option Mode"));
    m_tabs->addTab(build_language_tab(), QStringLiteral("Sprache"));
    m_tabs->addTab(build_beta_tab(), QStringLiteral("BETA Tester"));
    m_tabs->addTab(build_info_tab(), QStringLiteral("info"));
    // Remembered because add_tab_before_external_apps() looks up its position; the index changes
    // as tabs are inserted.
    m_external_apps_tab = build_external_apps_tab();
    m_tabs->addTab(m_external_apps_tab, QStringLiteral("3rd Party Apps"));

    m_save = new QPushButton(QStringLiteral("Save"));
    m_save->setObjectName(QStringLiteral("save_button"));
    connect(m_save, &QPushButton::clicked, this, &SettingsWindow::save);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(m_tabs, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_save);
    layout->addLayout(bottom);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centres the window in the area the desktop leaves free, and needs the fixed size set
        // above. With 1920x1040 free at the origin, the centre (959, 519) minus the window's own
        // (322, 154) gives (637, 365).
        move(screen->availableGeometry().center() - rect().center());
    }
}

void SettingsWindow::add_tab_before_external_apps(QWidget* page, const QString& caption) {
    // The index is looked up at each call, so a second page lands after the first: 5, then 6, with
    // the external apps moving to 7. The tabs at 0 to 4 keep the indices apply_texts() uses.
    m_tabs->insertTab(m_tabs->indexOf(m_external_apps_tab), page, caption);
}

void SettingsWindow::tick_tls_box() {
    m_tls->setChecked(true);
}

// Fills most of the controls. The display mode pair, the language selection and the TLS box are
// set by show_display_settings(), show_language() and tick_tls_box() instead.
void SettingsWindow::show_local_settings(const LocalSettingsView& settings) {
    m_directory->setText(to_qt(settings.game_directory));
    m_client->setCurrentIndex(settings.client_index);
    m_beta->setChecked(settings.beta_mode);
    // A slider limits the value to its range, so a number outside it would come back from
    // settings_values() as the nearest end.
    m_option_mode->setValue(settings.option_mode);
    m_auto_language->setChecked(settings.auto_language);
    m_sound->setChecked(settings.sound);
    m_sixth_sense->setChecked(settings.auto_sixth_sense);
    m_news->setChecked(settings.news_at_start);
    m_log_open->setChecked(settings.log_open);
    // The application lists are not part of `settings`; they are loaded from the state, with this
    // window as the view.
    load_external_apps_list(m_context.state, *this);
}

// Touches two controls; the others keep what they were built with.
void SettingsWindow::show_first_run_settings(const std::string& game_directory) {
    m_directory->setText(to_qt(game_directory));
    m_log_open->setChecked(true);
}

void SettingsWindow::show_game_directory_prompt() {
    // The prompt is nothing more than the first tab brought forward, where the directory field is.
    show_on_first_tab();
}

void SettingsWindow::show_on_first_tab() {
    m_tabs->setCurrentIndex(k_general_tab);
    // show() would leave a minimised window minimised, so that state needs showNormal().
    if (isMinimized()) {
        showNormal();
    } else {
        show();
    }
    raise();
    activateWindow();
}

void SettingsWindow::show_language(const LanguageShown& language) {
    // Deletes the old items along with the selection. If `selected` matches none of the names,
    // nothing is selected and settings_values() leaves the language at its default.
    m_languages->clear();
    for (const std::string& name : language.languages) {
        auto* item = new QListWidgetItem(to_qt(name), m_languages);
        if (name == language.selected) {
            m_languages->setCurrentItem(item);
        }
    }
    apply_texts(language.texts);
}

// Captions missing from `texts` fall back to a designed text, so the current caption is passed
// along where one is set directly.
void SettingsWindow::apply_texts(const LanguageTexts& texts) {
    setWindowTitle(caption_or_designed(texts, "//Settings", *this, windowTitle()));
    // The tab index counts from 0 and the key from 1. The sixth tab and those added later have no
    // key here and keep their captions.
    for (int tab = 0; tab < 5; ++tab) {
        m_tabs->setTabText(
            tab, caption_or_designed(texts, "//UserOptionTab" + std::to_string(tab + 1), *m_tabs,
                                     m_tabs->tabText(tab)));
    }
    show_caption(texts, "//optionmode1", m_option_mode_texts[0]);
    show_caption(texts, "//optionmode2", m_option_mode_texts[1]);
    show_caption(texts, "//optionmode2b", m_option_mode_texts[2]);
    show_caption(texts, "//optionmode3", m_option_mode_texts[3]);
    show_caption(texts, "//save_Button", m_save);
    show_caption(texts, "//WotDirectoryLabel", m_directory_label);
    show_caption(texts, k_game_client_label_key, m_client_label);
    show_caption(texts, "//OpenLogbyStartup", m_log_open);
    show_caption(texts, "//AutoLanguage", m_auto_language);
    show_caption(texts, "//ForceWotWindowMode", m_force_window);
    show_caption(texts, "//EnableSoundEffects", m_sound);
    show_caption(texts, "//NewsOptionCheckbox", m_news);
    show_caption(texts, "//VorlixSettingsLabel", m_vorlix_settings_label);
    show_caption(texts, "//3rdpartyLabel", m_apps_explanation);
    show_caption(texts, "//3rdpartyApplicationName", m_apps_name_label);
    show_caption(texts, "//3rdpartyAppPath", m_apps_path_label);
    show_caption(texts, "//3rdpartyAddLabel", m_apps_add_label);
    show_caption(texts, "//3rdpartyAddbutton", m_add_app);
    for (std::size_t item = 0; item < texts.display_modes.size(); ++item) {
        const int row = static_cast<int>(item);
        // The designed text is asked for before setItemText() overwrites the item, and under a
        // name of its own per item, such as "display mode 2" for the third.
        const QString designed = designed_caption(
            *m_display_mode, "display mode " + std::to_string(item), m_display_mode->itemText(row));
        m_display_mode->setItemText(
            row, texts.display_modes[item] ? to_qt(*texts.display_modes[item]) : designed);
    }
}

void SettingsWindow::show_display_settings(const DisplaySettingsView& display) {
    m_force_window->setChecked(display.force_window);
    m_display_mode->setCurrentIndex(display.display_mode);
}

// A snapshot of the controls as they stand, saved or not. The BETA box is not in it;
// switch_beta_mode() hands that setting over by itself.
LocalSettingsValues SettingsWindow::settings_values() const {
    LocalSettingsValues values;
    // With no selection `values.language` is left untouched.
    if (const QList<QListWidgetItem*> selected = m_languages->selectedItems(); !selected.empty()) {
        values.language = to_std(selected.front()->text());
    }
    values.profile = selected_profile();
    values.game_directory = to_std(m_directory->text());
    values.log_open = m_log_open->isChecked();
    values.client_index = m_client->currentIndex();
    values.option_mode = m_option_mode->value();
    values.auto_language = m_auto_language->isChecked();
    values.sound = m_sound->isChecked();
    values.force_window = m_force_window->isChecked();
    values.display_mode = m_display_mode->currentIndex();
    values.auto_sixth_sense = m_sixth_sense->isChecked();
    values.news_at_start = m_news->isChecked();
    values.tls = m_tls->isChecked();
    return values;
}

std::optional<std::string> SettingsWindow::selected_profile() const {
    if (m_context.windows.profile_window == nullptr) {
        return std::nullopt;
    }
    const std::optional<std::size_t> selected = m_context.windows.profile_window->selected_entry();
    const TextList& profiles = m_context.state.profiles;
    // This check must reject an empty selection as well, because the entry is dereferenced right
    // after it.
    if (!is_real_profile_entry(profiles, selected)) {
        return std::nullopt;
    }
    return profiles[*selected];
}

void SettingsWindow::change_language_to(const QString& language) {
    // The view lives for this one call; the change reports to the open windows through it before
    // it goes out of scope.
    WindowsLanguageView view(m_context.windows);
    change_program_language(m_context.state, to_std(language), view);
}

void SettingsWindow::choose_language_and_save(const std::string& language) {
    const QList<QListWidgetItem*> found = m_languages->findItems(to_qt(language), Qt::MatchExactly);
    // A name that is not in the list changes nothing, and nothing is saved.
    if (found.empty()) {
        return;
    }
    // Selected first, as a click on the item would do; save() later reads the language from the
    // selection.
    m_languages->setCurrentItem(found.front());
    // text() returns a copy, which stays valid when show_language() clears the list and deletes
    // this item in the course of the change.
    change_language_to(found.front()->text());
    save();
}

void SettingsWindow::browse_game_directory() {
    std::string program_folder;
    try {
        program_folder = platform::current_executable().parent_path().string();
    } catch (const Error&) {
        // The dialog then starts in its own default folder.
    }
    const std::string title = m_context.state.language_texts.message_or(
        StoredMessage::select_directory, k_designed_folder_dialog_title);
    const QString chosen =
        QFileDialog::getExistingDirectory(this, to_qt(title), to_qt(program_folder));
    // An empty path means the dialog was cancelled; the field then keeps its directory.
    if (chosen.isEmpty()) {
        return;
    }
    // The field gets what the helper makes of the chosen folder, which need not be the folder
    // itself. The state learns of it with the next save().
    m_directory->setText(to_qt(game_directory_from_chosen_folder(to_std(chosen))));
}

// Fills in the path field and no more; the application is added by add_external_app(), which reads
// that field.
void SettingsWindow::browse_external_app() {
    const QString chosen =
        QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("*.exe (*.exe)"));
    if (!chosen.isEmpty()) {
        m_new_app_path->setText(chosen);
    }
}

void SettingsWindow::switch_beta_mode(bool on) {
    // The qualified name is needed, since the plain one would find this member function and hide
    // the free one. The same holds for add_external_app() and save_settings() below.
    vorlix::switch_beta_mode(m_context.state, on, *this);
}

void SettingsWindow::show_system_language() {
    show_message(system_language_message(m_context.state.language_texts));
}

void SettingsWindow::open_profile_window() {
    if (m_context.windows.profile_window == nullptr) {
        return;
    }
    QWidget* window = m_context.windows.profile_window->profile_window_widget();
    show_in_place(*window);
    window->raise();
    window->activateWindow();
}

void SettingsWindow::open_discord_link() {
    run_window_action(this, m_context.state.log, [this] {
        open_server_link(m_context.state.server_settings, server_settings_line::k_discord_link,
                         m_context.shell);
    });
}

void SettingsWindow::open_icon_author_link() {
    const std::string& link = m_context.state.config.links.icon_author;
    // Without a configured link the click does nothing.
    if (link.empty()) {
        return;
    }
    open_in_shell(this, m_context.shell, m_context.state.log, link);
}

// Rebuilds both lists in the order given. A row of the names list is used as the index for
// removal, so sorting the list would delete the wrong application.
void SettingsWindow::show_settings_apps(const ExternalApps& apps) {
    m_app_names->clear();
    m_app_paths->clear();
    for (const std::string& name : apps.names) {
        m_app_names->addItem(to_qt(name));
    }
    for (const std::string& path : apps.paths) {
        m_app_paths->addItem(to_qt(path));
    }
}

void SettingsWindow::show_editor_apps(const ExternalApps& apps) {
    if (m_context.windows.mod_editor != nullptr) {
        m_context.windows.mod_editor->show_external_apps(apps);
    }
}

void SettingsWindow::add_external_app() {
    const std::string name = to_std(m_new_app_name->text());
    const std::string path = to_std(m_new_app_path->text());
    // The input fields are emptied on success alone; after a refusal the text stays there to be
    // corrected.
    if (vorlix::add_external_app(m_context.state, name, path, *this)) {
        m_new_app_name->clear();
        m_new_app_path->clear();
    }
}

void SettingsWindow::delete_selected_external_app() {
    const int row = m_app_names->currentRow();
    // Both tests are needed: an item can remain the current one after its selection is gone, and
    // -1 must not reach the unsigned cast.
    if (row < 0 || m_app_names->selectedItems().empty()) {
        return;
    }
    remove_external_app(m_context.state, static_cast<std::size_t>(row), *this);
}

// The callbacks of SettingsSaveView run inside this call, before the window hides. When it returns
// false the window stays open with the entered values.
void SettingsWindow::save() {
    if (vorlix::save_settings(m_context.state, settings_values(), *this)) {
        hide();
    }
}

// Ends the program after the user has confirmed the message. Both windows are hidden first, so the
// message box stands without them and gets no parent.
void SettingsWindow::end_program_for_restart(const std::string& message) {
    QWidget* start_screen = m_context.windows.start_screen != nullptr
                                ? m_context.windows.start_screen->start_screen_widget()
                                : nullptr;
    if (start_screen != nullptr) {
        start_screen->hide();
    }
    hide();
    show_message_box(nullptr, message);
    if (start_screen != nullptr) {
        // Closing the start screen sends it a close event, so its own closing steps can run;
        // quit() is the way out when there is no start screen.
        start_screen->close();
    } else {
        QCoreApplication::quit();
    }
}

void SettingsWindow::show_message(const std::string& text) {
    show_message_box(this, text);
}

}  // namespace vorlix::gui
