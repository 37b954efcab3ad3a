/*
 * Shows the run's profile list and passes the player's clicks, keys and menu choices on to the
 * controller's ProfileActions. The list widget is only a copy of the profiles in the program
 * state: show_profiles() rebuilds it, and a row's number is the index handed to the actions. The
 * highlight marks the selected profile and is separate from the keyboard focus, which may rest on
 * another row. The window starts with its main controls disabled under a connecting panel;
 * hide_connecting_panel() and finish_startup() open it for use. Move, state and hide events keep
 * the live log window in step.
 */
#include "gui/profiles/profile_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include "core/server_settings.h"
#include "gui/app/live_log_window.h"
#include "gui/app/program_context.h"
#include "gui/app/server_timers.h"
#include "gui/profiles/profile_controller.h"
#include "gui/profiles/rename_profile_dialog.h"
#include "gui/profiles/replay_window.h"
#include "gui/widgets/language_caption.h"
#include "gui/widgets/message_boxes.h"
#include "gui/widgets/qt_text.h"
#include "gui/widgets/window_action.h"
#include "mods/mod_editor.h"
#include "platform/error.h"
#include "profiles/profile_store.h"
#include "profiles/profile_transfer.h"

namespace vorlix::gui {

namespace {

// Gives the colour's style sheet name for show_ping(). The switch has no default, so a compiler
// can warn when a new colour is not handled; lime leaves the switch and shares the final return,
// which also covers a value outside the enumeration.
const char* colour_name(net::PingColour colour) {
    switch (colour) {
        case net::PingColour::yellow:
            return "yellow";
        case net::PingColour::red:
            return "red";
        case net::PingColour::lime:
            break;
    }
    return "lime";
}

}  // namespace

// The order matters: build_menus() hangs a menu on the play button that build_controls() makes,
// and wire() connects to the controls, the menu actions, the rename dialog and the ping timer, so
// all of them must exist before it. The list is filled last, with nothing highlighted.
ProfileWindow::ProfileWindow(ProgramContext& context, ProfileController& controller,
                             QWidget* parent)
    : QWidget(parent, Qt::Window), m_context(context), m_controller(controller) {
    setObjectName("profile_window");
    setWindowTitle(to_qt(std::string(k_application_title)));
    setFixedSize(k_width, k_height);
    build_controls();
    build_menus();
    m_rename_dialog = std::make_unique<RenameProfileDialog>();
    m_replay_window = std::make_unique<ReplayWindow>(context, this);
    m_ping_timer = std::make_unique<PingTimer>(context.state.config.server.host);
    wire();
    show_profiles(std::nullopt);
}

// Defined here because the header only declares the types behind the unique_ptr members, and
// deleting them needs the full types.
ProfileWindow::~ProfileWindow() = default;

void ProfileWindow::build_controls() {
    m_list = new QListWidget(this);
    m_list->setObjectName("profile_list");
    m_list->setGeometry(8, 8, 300, 377);
    QFont list_font = m_list->font();
    list_font.setBold(true);
    list_font.setItalic(true);
    m_list->setFont(list_font);
    // The highlighted entry is the profile in the game, and the menu's operations act on it: only
    // a switch may move the highlight (show_profiles), never a right-click or an arrow key.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    // With this policy a right-click only emits customContextMenuRequested; wire() answers it by
    // opening the profile menu.
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // The list, both main buttons and the news link stay disabled until the startup has ended; see
    // finish_startup().
    m_list->setEnabled(false);
    // Lets eventFilter() see the list's key presses before the list handles them.
    m_list->installEventFilter(this);

    m_edit_profile = new QPushButton("Edit Profile", this);
    m_edit_profile->setObjectName("edit_profile_button");
    m_edit_profile->setGeometry(320, 8, 232, 32);
    m_edit_profile->setEnabled(false);
    m_play_game = new QToolButton(this);
    m_play_game->setObjectName("play_game_button");
    m_play_game->setText("Play Game");
    m_play_game->setPopupMode(QToolButton::MenuButtonPopup);
    m_play_game->setGeometry(320, 46, 232, 32);
    m_play_game->setEnabled(false);
    m_admin = new QPushButton("Admin", this);
    m_admin->setObjectName("admin_button");
    m_admin->setGeometry(320, 84, 232, 28);
    // Stays hidden until enable_admin_ui() shows it.
    m_admin->hide();

    m_mods_counter = new QLabel("Mods: 0", this);
    m_mods_counter->setObjectName("mods_counter");
    m_mods_counter->setGeometry(320, 120, 232, 20);
    m_skins_counter = new QLabel("Skins: 0", this);
    m_skins_counter->setObjectName("skins_counter");
    m_skins_counter->setGeometry(320, 144, 232, 20);
    m_language = new QComboBox(this);
    m_language->setObjectName("language_box");
    m_language->setGeometry(320, 176, 232, 26);
    // The anchor is what makes the label emit linkActivated. Its target is only a placeholder,
    // since the connected slot ignores it.
    m_news = new QLabel("<a href=\"news\">news</a>", this);
    m_news->setObjectName("news_link");
    m_news->setGeometry(320, 212, 100, 20);
    m_news->setEnabled(false);
    m_ping = new QLabel("Ping: ", this);
    m_ping->setObjectName("ping_label");
    m_ping->setGeometry(430, 212, 122, 20);
    m_homepage = new QLabel("<a href=\"homepage\">Vorlix Homepage</a>", this);
    m_homepage->setObjectName("homepage_link");
    m_homepage->setGeometry(320, 365, 232, 20);
    m_homepage->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Made after the other controls so that it lies on top of them, and as large as the window so
    // that it covers them all. A new control created below this point would show above the panel.
    m_connecting = new QLabel("Connecting to Vorlix Server...", this);
    m_connecting->setObjectName("connecting_panel");
    m_connecting->setAlignment(Qt::AlignCenter);
    // Without a filled background the controls beneath would show through the label.
    m_connecting->setAutoFillBackground(true);
    m_connecting->setGeometry(0, 0, k_width, k_height);
}

void ProfileWindow::build_menus() {
    m_profile_menu = new QMenu(this);
    m_profile_menu->setObjectName("profile_menu");
    m_replay_action = m_profile_menu->addAction("Play a Replay Video for Test");
    m_profile_menu->addSeparator();
    m_add_action = m_profile_menu->addAction("Add a new Profile");
    m_profile_menu->addSeparator();
    m_delete_action = m_profile_menu->addAction("Delete selected Profile");
    m_profile_menu->addSeparator();
    m_rename_action = m_profile_menu->addAction("Rename selected Profile");
    m_profile_menu->addSeparator();
    m_copy_action = m_profile_menu->addAction("Create a copy of selected Profile");
    m_profile_menu->addSeparator();
    m_import_export_menu = m_profile_menu->addMenu("Import / Export");
    m_import_export_menu->setObjectName("import_export_menu");
    m_export_action = m_import_export_menu->addAction("Export Profile ");
    m_import_action = m_import_export_menu->addAction("Import Profile");

    m_donation_menu = new QMenu(this);
    m_donation_menu->setObjectName("donation_menu");
    // These two actions are connected on the spot because no member keeps them; the others are
    // connected in wire().
    connect(m_donation_menu->addAction("Credit Card"), &QAction::triggered, this,
            [this] { open_link(server_settings_line::k_credit_card_link); });
    connect(m_donation_menu->addAction("PayPal"), &QAction::triggered, this,
            [this] { open_link(server_settings_line::k_paypal_link); });

    m_play_menu = new QMenu(this);
    m_play_menu->setObjectName("play_game_menu");
    m_test_replay_action = m_play_menu->addAction("Play Test Replay");
    // With MenuButtonPopup only the arrow part opens this menu; a press on the main part still
    // emits clicked, which starts the game.
    m_play_game->setMenu(m_play_menu);
}

void ProfileWindow::wire() {
    // The row number equals the index in the profile list, because show_profiles() adds one item
    // per profile in the same order.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        switch_to_entry(static_cast<std::size_t>(m_list->row(item)));
    });
    // The first click of a double click has already sent itemClicked, so the switch to the entry
    // is requested before the edit.
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [this] { m_controller.actions().edit_profile(); });
    connect(m_list, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The press moved the keyboard focus to the entry under the mouse; the menu is about the
        // highlighted one.
        if (const std::optional<std::size_t> selected = selected_entry()) {
            // NoUpdate moves the current row and leaves the selection, and with it the highlight,
            // as it is.
            m_list->setCurrentRow(static_cast<int>(*selected), QItemSelectionModel::NoUpdate);
        }
        m_profile_menu->popup(m_list->mapToGlobal(at));
    });
    connect(m_edit_profile, &QPushButton::clicked, this,
            [this] { m_controller.actions().edit_profile(); });
    connect(m_play_game, &QToolButton::clicked, this,
            [this] { m_controller.actions().play_game(); });
    connect(m_admin, &QPushButton::clicked, this, &ProfileWindow::admin_requested);
    connect(m_news, &QLabel::linkActivated, this, [this] { emit news_requested(); });
    connect(m_homepage, &QLabel::linkActivated, this,
            [this] { open_link(server_settings_line::k_homepage_link); });
    // activated comes from the player's choice only, not from a change made by the program, so
    // filling the box in show_language() does not save a language.
    connect(m_language, &QComboBox::activated, this, [this] {
        if (m_context.windows.settings_window != nullptr) {
            m_context.windows.settings_window->choose_language_and_save(
                m_language->currentText().toStdString());
        }
        // Takes the keyboard focus off the box, so that the next arrow key moves in the list
        // instead of changing the language again.
        m_list->setFocus();
    });
    connect(m_replay_action, &QAction::triggered, this, [this] { open_replay_window(); });
    connect(m_test_replay_action, &QAction::triggered, this, [this] { open_replay_window(); });
    // The lambdas below capture this reference and through it refer to the ProfileActions object
    // itself, not to a local of wire(). They stay valid after wire() returns, as long as the
    // controller lives.
    ProfileActions& actions = m_controller.actions();
    connect(m_add_action, &QAction::triggered, this, [&actions] { actions.add_new_profile(); });
    // selected_entry() is read when the action is triggered, not when it is connected. With
    // nothing highlighted the action receives an empty optional.
    connect(m_delete_action, &QAction::triggered, this,
            [this, &actions] { actions.delete_profile(selected_entry()); });
    connect(m_rename_action, &QAction::triggered, this,
            [this, &actions] { actions.begin_rename(selected_entry()); });
    connect(m_copy_action, &QAction::triggered, this,
            [this, &actions] { actions.copy_profile(selected_entry()); });
    connect(m_export_action, &QAction::triggered, this,
            [this, &actions] { actions.export_profile(selected_entry()); });
    connect(m_import_action, &QAction::triggered, this, [&actions] { actions.start_import(); });
    connect(m_rename_dialog.get(), &RenameProfileDialog::rename_saved, this,
            [this, &actions](const QString& name) {
                // The dialog closes only after a rename that succeeded; otherwise it stays open
                // with the typed name still in it.
                if (actions.rename_profile(selected_entry(), to_std(name))) {
                    m_rename_dialog->hide();
                }
            });
    // Unlike the rename above, saving an import does not hide the dialog here; that is left to
    // close_rename_dialog().
    connect(m_rename_dialog.get(), &RenameProfileDialog::import_saved, this,
            [this, &actions](const QString& name) { actions.save_import(to_std(name)); });
    connect(m_rename_dialog.get(), &RenameProfileDialog::import_closed, this,
            [&actions] { actions.cancel_import(); });
    connect(m_rename_dialog.get(), &RenameProfileDialog::use_archive_skins_changed, this,
            [&actions](bool use) { actions.set_use_archive_skins(use); });
    connect(m_ping_timer.get(), &PingTimer::label_changed, this, &ProfileWindow::show_ping);
}

void ProfileWindow::open_replay_window() {
    m_replay_window->show();
    m_replay_window->raise();
    m_replay_window->activateWindow();
}

// Opens the link held in one line of the server settings. A list that is too short or an empty
// line makes the click do nothing: with 3 lines, index 2 is looked up and index 3 returns. The
// size test has to come first, as it guards the access after it.
void ProfileWindow::open_link(std::size_t server_settings_line) {
    const TextList& settings = m_context.state.server_settings;
    if (server_settings_line >= settings.size() || settings[server_settings_line].empty()) {
        return;
    }
    open_in_shell(this, m_context.shell, m_context.state.log, settings[server_settings_line]);
}

void ProfileWindow::show_ping(const net::PingLabel& label) {
    m_ping->setVisible(label.visible);
    m_ping->setText(to_qt(label.text));
    m_ping->setStyleSheet(QString("color: %1;").arg(colour_name(label.colour)));
}

// ---- ProfileWindowPort ----

void ProfileWindow::hide_connecting_panel() {
    m_connecting->hide();
}

void ProfileWindow::enable_admin_ui() {
    setEnabled(true);
    m_admin->show();
}

// Turns the stored profile name into a list index. The first match wins if a name occurs twice; no
// stored name, or one that is not in the list, leaves nothing highlighted.
void ProfileWindow::show_local_settings(const LocalSettingsView& settings) {
    const TextList& profiles = m_context.state.profiles;
    std::optional<std::size_t> selected;
    if (settings.selected_profile) {
        for (std::size_t i = 0; i < profiles.size(); ++i) {
            if (profiles[i] == *settings.selected_profile) {
                selected = i;
                break;
            }
        }
    }
    show_profiles(selected);
}

void ProfileWindow::show_language(const LanguageShown& language) {
    const LanguageTexts& texts = language.texts;
    show_caption(texts, "//addAnewProfile", m_add_action);
    show_caption(texts, "//DeleteSelectedProfile", m_delete_action);
    show_caption(texts, "//RenameProfile", m_rename_action);
    show_caption(texts, "//CopyOfProfile", m_copy_action);
    m_import_export_menu->setTitle(caption_or_designed(
        texts, "//Import / Export", *m_import_export_menu, m_import_export_menu->title()));
    show_caption(texts, "//ExportSingle", m_export_action);
    show_caption(texts, "//ImportSingle", m_import_action);
    show_caption(texts, "//EditProfile", m_edit_profile);
    show_caption(texts, "//PlayGame", m_play_game);
    m_replay_window->show_language(texts);
    // An empty counter text means there is nothing new to show, so the label keeps what it has.
    if (!language.mods_counter.empty()) {
        m_mods_counter->setText(to_qt(language.mods_counter));
    }
    if (!language.skins_counter.empty()) {
        m_skins_counter->setText(to_qt(language.skins_counter));
    }
    {
        // Clearing and refilling changes the current index several times; the blocker keeps these
        // steps from reaching connected slots.
        const QSignalBlocker blocker(m_language);
        m_language->clear();
        for (const std::string& name : language.languages) {
            m_language->addItem(to_qt(name));
        }
        // findText() gives -1 for a language that is not in the box, which leaves the box without
        // a choice.
        m_language->setCurrentIndex(m_language->findText(to_qt(language.selected)));
    }
    // A block without the key gives the entry its designed text back rather than leaving the
    // previous language's.
    TextList& profiles = m_context.state.profiles;
    set_new_profile_entry_text(
        profiles, texts.new_profile_entry.value_or(std::string(k_designed_new_profile_entry)));
    // The index is read before show_profiles() clears the list. Being a position and not a name,
    // it keeps the highlight even if the text of that entry has just changed.
    show_profiles(selected_entry());
}

void ProfileWindow::enable_news_link() {
    m_news->setEnabled(true);
}

void ProfileWindow::finish_startup(bool open_news) {
    // When the news opens at startup the link stays disabled during that load, and
    // enable_news_link() turns it on afterwards.
    m_news->setEnabled(!open_news);
    m_edit_profile->setEnabled(true);
    m_play_game->setEnabled(true);
    m_list->setEnabled(true);
    m_ping_timer->start();
}

// ---- the profile logic's steps ----

std::optional<std::size_t> ProfileWindow::selected_entry() const {
    // Reads the selection and not currentRow(), because the arrow keys can move the current row
    // away from the highlighted profile.
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(m_list->row(selected.front()));
}

// Rebuilds all items from the program state, after making sure that the state holds the entry for
// a new profile. An index past the end counts as no selection: with 4 entries, 3 is highlighted
// and 4 clears the highlight.
void ProfileWindow::show_profiles(std::optional<std::size_t> selected) {
    TextList& profiles = m_context.state.profiles;
    ensure_new_profile_entry(profiles);
    // Keeps the list's own signals quiet while its rows and current row change.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    for (const std::string& name : profiles) {
        m_list->addItem(to_qt(name));
    }
    if (selected && *selected < profiles.size()) {
        // NoSelection stops the player's input from selecting, but not the selection model, so the
        // command given here still sets the highlight.
        m_list->setCurrentRow(static_cast<int>(*selected), QItemSelectionModel::ClearAndSelect);
    } else {
        m_list->setCurrentRow(-1);
        m_list->clearSelection();
    }
}

void ProfileWindow::switch_to_entry(std::size_t index) {
    m_controller.actions().switch_to_entry(index);
}

void ProfileWindow::enable_profile_list(bool enabled) {
    m_list->setEnabled(enabled);
}

// Puts the number after the language's prefix, or after the English one if the language has none:
// 12 mods then read "Mods: 12".
void ProfileWindow::show_counters(std::size_t mods, std::size_t skins) {
    const LanguageTexts& texts = m_context.state.language_texts;
    m_mods_counter->setText(to_qt(texts.mods_counter_prefix.value_or("Mods: ")) +
                            QString::number(mods));
    m_skins_counter->setText(to_qt(texts.skins_counter_prefix.value_or("Skins: ")) +
                             QString::number(skins));
}

void ProfileWindow::show_rename_dialog(const QString& name) {
    m_rename_dialog->show_rename(name);
}

void ProfileWindow::show_import_dialog(const ProfileImportDialog& dialog) {
    m_rename_dialog->show_import(dialog.use_archive_skins_visible, dialog.use_archive_skins);
    // Blocks this window while the import is open. close_rename_dialog() only hides the dialog, so
    // the window has to be enabled again separately.
    setEnabled(false);
}

void ProfileWindow::close_rename_dialog() {
    m_rename_dialog->hide();
}

void ProfileWindow::show_rename_mode() {
    m_rename_dialog->show_rename_mode();
}

// ---- the window ----

void ProfileWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // Moves made before the window is shown are not passed on. The frame rectangle is used because
    // it includes the title bar and borders, so the log lines up with the outer edge.
    if (isVisible() && m_context.windows.live_log != nullptr) {
        const QRect frame = frameGeometry();
        m_context.windows.live_log->follow_drag(frame, frame.height());
    }
}

void ProfileWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    LiveLogWindow* log = m_context.windows.live_log;
    // changeEvent() also reports changes such as font or enabled state; the log follows only the
    // window state, for example when it is minimised.
    if (event->type() != QEvent::WindowStateChange || log == nullptr) {
        return;
    }
    log->follow_window_state(windowState());
}

void ProfileWindow::closeEvent(QCloseEvent* event) {
    // Qt does not support exceptions leaving an event handler, so a failed write ends here in a
    // message box, and the window still closes.
    try {
        if (!m_context.state.flags.skip_log_history) {
            write_profile_window_history(m_context.state.data, m_context.state.log,
                                         windowTitle().toStdString());
        }
    } catch (const Error& error) {
        show_message_box(this, error.what());
    }
    QWidget::closeEvent(event);
}

void ProfileWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A log that followed this window would be left where the window was.
    if (!event->spontaneous()) {
        // A spontaneous hide comes from the window system, as when minimising, and is left to
        // changeEvent(); only a hide by the program docks the log again.
        dock_log_below_start_screen(m_context.windows);
    }
}

bool ProfileWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        // The arrow keys move the keyboard focus only; these keys switch to the focused entry as a
        // click does.
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool switch_key =
            key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
        // currentRow() is -1 when no entry has the focus; the key then goes the normal way.
        // Returning true below consumes the key, so the list does not handle it a second time.
        if (switch_key && m_list->currentRow() >= 0) {
            switch_to_entry(static_cast<std::size_t>(m_list->currentRow()));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vorlix::gui
