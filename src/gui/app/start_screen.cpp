/*
 * Builds the main window from widgets at fixed positions, turns clicks into controller actions or
 * signals, and shows the state that the start-up and the profile logic push in. The constructor
 * creates the widgets first, then sets the tab order and the connections, since both use the
 * finished pointers. The window starts disabled until enable_start_screen() or finish_startup() is
 * called. Profile actions take their name from chosen_profile(), which pairs the combo box's index
 * with m_choice_names. Every change of the first progress bar goes through set_switch_progress(),
 * which keeps the taskbar entry in step.
 */
#include "gui/app/start_screen.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QWindow>

#include "core/local_data.h"
#include "core/server_settings.h"
#include "gui/app/live_log_window.h"
#include "gui/app/picture_tile.h"
#include "gui/app/program_context.h"
#include "gui/app/server_timers.h"
#include "gui/profiles/profile_controller.h"
#include "gui/support/settings_window.h"
#include "gui/widgets/language_caption.h"
#include "gui/widgets/qt_text.h"
#include "gui/widgets/sound_player.h"
#include "gui/widgets/taskbar_progress.h"
#include "gui/widgets/window_action.h"
#include "gui/widgets/window_dragger.h"
#include "profiles/game_launch.h"
#include "profiles/start_screen.h"

#include <algorithm>
#include <limits>

// The tile pictures live in a resource file of their own, linked from a static library: the
// initialiser must be referenced or the linker drops it.
static void init_start_screen_resources() {
    Q_INIT_RESOURCE(start_screen);
}

namespace vorlix::gui {

namespace {

constexpr int k_top_bar_height = 30;
constexpr int k_column_top = 34;
// The columns are 6 pixels apart with 4 at each edge: 4 + 240 + 6 = 250, 250 + 240 + 6 = 496, and
// 496 + 241 = 737 of the window's 741.
constexpr int k_left_x = 4;
constexpr int k_middle_x = 250;
constexpr int k_right_x = 496;
constexpr int k_column_width = 240;
constexpr int k_right_width = 241;
constexpr int k_panel_width = 97;
constexpr int k_panel_height = 56;
constexpr int k_banner_height = 30;
constexpr int k_refresh_interval_ms = 100;

// Serves both as the counter's first text and as the prefix in show_skin_counter() when the
// language brings none.
const QString k_designed_skin_counter = "installed Skins: ";

// The language's text for `key`, or the control's designed text.
template <typename Control>
QString caption(const LanguageTexts& texts, std::string_view key, Control* control) {
    // The fallback is the text the control has at the time of the call, so callers need no
    // separate table of default captions.
    return caption_or_designed(texts, key, *control, control->text());
}

// One picture name selects two resources: "vanilla" gives vanilla.svg and vanilla_hover.svg under
// :/start_screen/. The parent owns the tile, and the caller sets its geometry.
PictureTile* make_tile(const QString& name, const QString& picture, const QString& caption_text,
                       QWidget* parent) {
    auto* tile = new PictureTile(name, ":/start_screen/" + picture + ".svg",
                                 ":/start_screen/" + picture + "_hover.svg", parent);
    tile->set_caption(caption_text);
    return tile;
}

QPushButton* make_menu_button(const QString& name, PictureTile* tile) {
    auto* button = new QPushButton("...", tile);
    button->setObjectName(name);
    // The position comes from the tile's present width, so the tile needs its geometry before this
    // call. A width of 240 puts the button at x = 194 and leaves 6 pixels to its right.
    button->setGeometry(tile->width() - 46, 6, 40, 24);
    return button;
}

}  // namespace

StartScreen::StartScreen(ProgramContext& context, ProfileController& controller, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      m_context(context),
      m_controller(controller) {
    // This has to come before the build steps, which load pictures by their resource paths.
    init_start_screen_resources();
    setObjectName("start_screen");
    setWindowTitle(to_qt(std::string(k_program_caption)));
    setFixedSize(k_width, k_height);
    // Dragged by its background, the window moves, and the live log with it (moveEvent).
    (new WindowDragger(*this))->add_handle(this);
    build_top_bar();
    build_left_column();
    build_skin_tile();
    build_right_column();
    build_bottom();
    set_tab_order();
    wire();
    // The start-up enables the window once it has everything it shows.
    setEnabled(false);
}

void StartScreen::set_menus(QMenu* profile_menu, QMenu* donation_menu) {
    // The menus may arrive after wire() has run, because the click handlers read these pointers
    // only when clicked. Until then a click on either button opens nothing.
    m_profile_menu = profile_menu;
    m_donation_menu = donation_menu;
}

void StartScreen::build_top_bar() {
    auto* bar = new QWidget(this);
    bar->setObjectName("top_bar");
    bar->setGeometry(0, 0, k_width, k_top_bar_height);
    m_newest_caption = new QLabel("Newest Donation", bar);
    m_newest_caption->setObjectName("newest_donation_label");
    m_newest_caption->setGeometry(6, 0, 280, 15);
    m_newest_text = new QLabel(bar);
    m_newest_text->setObjectName("newest_donation_text");
    m_newest_text->setGeometry(6, 15, 280, 15);
    m_admin = new QPushButton("Admin", bar);
    m_admin->setObjectName("admin_button");
    m_admin->setGeometry(292, 3, 70, 24);
    // Hidden until enable_admin_ui() shows it.
    m_admin->hide();
    m_biggest_caption = new QLabel(" Biggest Donator", bar);
    m_biggest_caption->setObjectName("biggest_donator_label");
    m_biggest_caption->setGeometry(368, 0, 192, 15);
    m_biggest_caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_biggest_text = new QLabel(bar);
    m_biggest_text->setObjectName("biggest_donator_text");
    m_biggest_text->setGeometry(368, 15, 192, 15);
    m_biggest_text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_donate = new QPushButton("Donate", bar);
    m_donate->setObjectName("donate_button");
    m_donate->setGeometry(566, 3, 93, 24);
    // The window has no frame of its own, so it brings the two buttons a frame would have.
    auto* minimise = new QPushButton(QString::fromUtf8("\u2013"), bar);
    minimise->setObjectName("minimise_button");
    minimise->setAccessibleName("Minimise");
    // Counted from the right edge: this button covers 663 to 699 and the close button 701 to 737,
    // clear of the donate button, which ends at 659.
    minimise->setGeometry(k_width - 78, 3, 36, 24);
    connect(minimise, &QPushButton::clicked, this, &QWidget::showMinimized);
    auto* close_button = new QPushButton(QString::fromUtf8("\u2715"), bar);
    close_button->setObjectName("close_button");
    close_button->setAccessibleName("Close");
    close_button->setGeometry(k_width - 40, 3, 36, 24);
    connect(close_button, &QPushButton::clicked, this, &QWidget::close);
    for (QLabel* label : {m_newest_caption, m_biggest_caption}) {
        QFont font = label->font();
        font.setPointSize(8);
        label->setFont(font);
    }
}

void StartScreen::build_left_column() {
    auto* column = new QWidget(this);
    column->setObjectName("left_column");
    // The column's 522 pixels hold three tiles of 170 with two gaps of 6, which gives the tops 0,
    // 176 and 352.
    column->setGeometry(k_left_x, k_column_top, k_column_width, 522);
    m_vanilla = make_tile("vanilla_tile", "vanilla", "Play Vanilla", column);
    m_vanilla->setGeometry(0, 0, k_column_width, 170);
    m_vanilla->set_always_highlight(true);
    m_light = make_tile("light_tile", "light", "Play with Minimal Mods", column);
    m_light->setGeometry(0, 176, k_column_width, 170);
    m_normal = make_tile("normal_tile", "normal", "Play with Standart Mods", column);
    m_normal->setGeometry(0, 352, k_column_width, 170);
    // Made only after both tiles have their geometry, since make_menu_button() reads the tile's
    // width.
    m_light_menu_button = make_menu_button("LightMenuButton", m_light);
    m_normal_menu_button = make_menu_button("NormalMenuButton", m_normal);
    m_light_menu = new QMenu(this);
    m_light_menu->setObjectName("light_menu");
    // This must stay the menu's first action: wire() and show_language() reach it through
    // actions().front(). The same holds for the normal menu below.
    m_light_menu->addAction("create a custom config of this profile")
        ->setObjectName("light_custom_action");
    m_normal_menu = new QMenu(this);
    m_normal_menu->setObjectName("normal_menu");
    m_normal_menu->addAction("create a custom config of this profile")
        ->setObjectName("normal_custom_action");
}

void StartScreen::build_skin_tile() {
    m_skins = make_tile("skins_tile", "skins", "Skin Section", this);
    m_skins->setGeometry(k_middle_x, k_column_top, k_column_width, 522);
    m_skins->set_always_highlight(true);
    m_skin_counter = new QLabel(k_designed_skin_counter + "0", m_skins);
    m_skin_counter->setObjectName("skin_counter");
    m_skin_counter->setAlignment(Qt::AlignCenter);
    // Clicks on the counter pass through to the tile beneath it, so the label leaves no dead spot
    // in the tile.
    m_skin_counter->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_skin_counter->setGeometry(6, 440, k_column_width - 12, 20);
    m_warning = new QLabel(m_skins);
    m_warning->setObjectName("questionable_files_warning");
    m_warning->setPixmap(QPixmap(":/start_screen/warning.svg"));
    m_warning->setScaledContents(true);
    m_warning->setGeometry(k_column_width - 70, 10, 60, 60);
    m_warning->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter() turns the mouse release into the request.
    // Unlike the two other labels on this tile, this one must receive the mouse itself.
    m_warning->installEventFilter(this);
    m_warning->hide();
    m_test_server = new QLabel("TEST SERVER !!!", m_skins);
    m_test_server->setObjectName("test_server_label");
    m_test_server->setStyleSheet("color: red; font-weight: bold;");
    m_test_server->setAlignment(Qt::AlignCenter);
    m_test_server->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_test_server->setGeometry(6, 80, k_column_width - 12, 24);
    m_test_server->hide();
}

void StartScreen::build_right_column() {
    m_right_column = new QWidget(this);
    m_right_column->setObjectName("right_column");
    m_right_column->setGeometry(k_right_x, k_column_top, k_right_width, 522);
    m_custom = make_tile("custom_tile", "custom", "Play Custom", m_right_column);
    m_custom->setGeometry(0, 0, k_right_width, 168);
    m_profile_choice = new QComboBox(m_right_column);
    m_profile_choice->setObjectName("profile_choice");
    m_profile_choice->setGeometry(0, 174, 165, 26);
    m_options = new QPushButton("options", m_right_column);
    m_options->setObjectName("options_button");
    m_options->setGeometry(169, 174, 72, 26);
    m_edit = make_tile("edit_custom_tile", "edit", "Edit Custom", m_right_column);
    m_edit->setGeometry(0, 206, k_right_width, 168);
    // Centres two panels with a gap of 8 in the column: (241 - 2 * 97 - 8) / 2 = 19 after integer
    // division. The second panel then starts at 19 + 97 + 8 = 124 and ends at 221.
    const int left = (k_right_width - 2 * k_panel_width - 8) / 2;
    m_settings = new CaptionPanel("SettingsPanel", "Settings", m_right_column);
    m_settings->setGeometry(left, 392, k_panel_width, k_panel_height);
    m_news = new CaptionPanel("NewsPanel", "News", m_right_column);
    m_news->setGeometry(left + k_panel_width + 8, 392, k_panel_width, k_panel_height);
    m_changelog = new CaptionPanel("ChangelogPanel", "Changelog", m_right_column);
    m_changelog->setGeometry(left, 456, k_panel_width, k_panel_height);
    m_bug_report = new CaptionPanel("BugreportPanel", "Bugreport", m_right_column);
    m_bug_report->setGeometry(left + k_panel_width + 8, 456, k_panel_width, k_panel_height);
}

void StartScreen::build_bottom() {
    m_switch_progress = new QProgressBar(this);
    m_switch_progress->setObjectName("switch_progress_bar");
    // The columns end at 34 + 522 = 556. The two bars take 560 to 572 and 574 to 586, and the
    // banner fills the last 30 pixels from 588.
    m_switch_progress->setGeometry(k_left_x, 560, k_width - 2 * k_left_x, 12);
    m_switch_progress->setTextVisible(false);
    m_switch_progress->setValue(0);
    m_download_progress = new QProgressBar(this);
    m_download_progress->setObjectName("download_progress_bar");
    m_download_progress->setGeometry(k_left_x, 574, k_width - 2 * k_left_x, 12);
    m_download_progress->setTextVisible(false);
    m_download_progress->setValue(0);
    m_banner = new QLabel(this);
    m_banner->setObjectName("banner");
    m_banner->setPixmap(QPixmap(":/start_screen/banner.svg"));
    m_banner->setScaledContents(true);
    m_banner->setGeometry(0, k_height - k_banner_height, k_width, k_banner_height);
    m_banner->setCursor(Qt::PointingHandCursor);
    m_banner->installEventFilter(this);
    m_refresh_timer.setObjectName("profile_refresh_timer");
    m_refresh_timer.setInterval(k_refresh_interval_ms);
    // Single shot, and start() on a running timer restarts it, so several requests within the
    // interval end in one refresh.
    m_refresh_timer.setSingleShot(true);
}

void StartScreen::set_tab_order() {
    const std::vector<QWidget*> order{
        m_vanilla,  m_light,  m_light_menu_button, m_normal,     m_normal_menu_button,
        m_skins,    m_custom, m_profile_choice,    m_options,    m_edit,
        m_settings, m_news,   m_changelog,         m_bug_report, m_donate};
    // setTabOrder() links one pair at a time, so the 15 widgets need 14 calls, each beginning with
    // the widget that ended the previous one. A widget added to the window takes its place in the
    // chain through the list above.
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

void StartScreen::wire() {
    connect(m_vanilla, &PictureTile::clicked, this,
            [this] { m_controller.actions().play_vanilla(); });
    connect(m_light, &PictureTile::clicked, this,
            [this] { m_controller.actions().play_preset(k_light_preset); });
    connect(m_normal, &PictureTile::clicked, this,
            [this] { m_controller.actions().play_preset(k_normal_preset); });
    connect(m_light_menu->actions().front(), &QAction::triggered, this,
            [this] { m_controller.actions().create_custom_config(k_light_preset); });
    connect(m_normal_menu->actions().front(), &QAction::triggered, this,
            [this] { m_controller.actions().create_custom_config(k_normal_preset); });
    connect(m_light_menu_button, &QPushButton::clicked, this,
            [this] { popup_below(m_light_menu, m_light, m_light_menu_button->y()); });
    connect(m_normal_menu_button, &QPushButton::clicked, this,
            [this] { popup_below(m_normal_menu, m_normal, m_normal_menu_button->y()); });
    // The profile is looked up at the click, not when the connection is made. It can be empty, and
    // the action receives it that way.
    connect(m_skins, &PictureTile::clicked, this,
            [this] { m_controller.actions().skin_section(chosen_profile()); });
    connect(m_custom, &PictureTile::clicked, this,
            [this] { m_controller.actions().play_custom(chosen_profile()); });
    connect(m_edit, &PictureTile::clicked, this,
            [this] { m_controller.actions().edit_custom(chosen_profile()); });
    // QComboBox emits activated only for a choice made by the user. Rebuilding the list or setting
    // its index from code therefore does not call choose_profile(), as currentIndexChanged would.
    connect(m_profile_choice, &QComboBox::activated, this,
            [this] { m_controller.actions().choose_profile(chosen_profile()); });
    connect(m_options, &QPushButton::clicked, this,
            [this] { popup_below(m_profile_menu, m_right_column, m_options->y()); });
    connect(m_donate, &QPushButton::clicked, this, [this] {
        if (m_donation_menu != nullptr) {
            // The button's coordinates belong to the top bar, but the bar sits at (0, 0) of the
            // window, so they can be mapped from the window directly. The menu opens at y = 3 + 24
            // + 22 = 49.
            m_donation_menu->popup(
                mapToGlobal(QPoint(m_donate->x(), m_donate->y() + m_donate->height() + 22)));
        }
    });
    connect(m_admin, &QPushButton::clicked, this, &StartScreen::admin_requested);
    connect(m_settings, &CaptionPanel::clicked, this, [this] {
        // The signal goes out first and the window pointer is read afterwards, so a window that a
        // directly connected slot registers during the signal is already found here.
        panel_clicked(&StartScreen::settings_requested);
        if (m_context.windows.settings_window != nullptr) {
            m_context.windows.settings_window->show_on_first_tab();
        }
    });
    connect(m_news, &CaptionPanel::clicked, this,
            [this] { panel_clicked(&StartScreen::news_requested); });
    connect(m_changelog, &CaptionPanel::clicked, this,
            [this] { panel_clicked(&StartScreen::changelog_requested); });
    connect(m_bug_report, &CaptionPanel::clicked, this,
            [this] { panel_clicked(&StartScreen::bug_report_requested); });
    connect(&m_refresh_timer, &QTimer::timeout, this,
            [this] { m_controller.actions().refresh_profile_choice(); });
    connect(&m_context.transfer_speed, &TransferSpeedLabel::progress_shown, this,
            [this] { show_download_progress(); });
    connect(&m_context.transfer_speed, &TransferSpeedLabel::progress_changed, this,
            [this](qint64 bytes) {
                // The cap is applied in 64 bits, before the cast, so the result fits an int. It
                // also matters to the bar: QProgressBar ignores a value above its maximum, whereas
                // with a maximum of 1000 a report of 1500 bytes fills it.
                m_download_progress->setValue(
                    static_cast<int>(std::min<qint64>(bytes, m_download_progress->maximum())));
            });
}

void StartScreen::panel_clicked(void (StartScreen::*request)()) {
    // The setting is read on each click, so a change takes effect without rewiring the panels.
    if (shown_launch_settings(m_context).sound_effects) {
        m_context.sounds.play(m_context.state.data.path(local_files::k_sound_click));
    }
    // A Qt signal is an ordinary member function, so the one passed in can be called through a
    // member pointer. That lets the four panels share this path.
    emit(this->*request)();
}

void StartScreen::open_link(std::size_t server_settings_line) {
    const TextList& settings = m_context.state.server_settings;
    // The settings list may be shorter than the requested index, so the bound is tested before the
    // element is read. A blank entry counts as no link.
    if (server_settings_line >= settings.size() || settings[server_settings_line].empty()) {
        return;
    }
    open_in_shell(this, m_context.shell, m_context.state.log, settings[server_settings_line]);
}

void StartScreen::popup_below(QMenu* menu, const QWidget* anchor, int offset) {
    if (menu == nullptr) {
        return;
    }
    // The anchor may be nested several widgets deep, so its corner is first brought into window
    // coordinates; mapTo() requires this window to be an ancestor of the anchor. For the options
    // button the result is x = 496 and y = 34 + 174 + 40 = 248.
    const QPoint anchor_top_left = anchor->mapTo(this, QPoint(0, 0));
    menu->popup(mapToGlobal(QPoint(anchor_top_left.x(), anchor_top_left.y() + offset + 40)));
}

// ---- StartScreenPort ----

void StartScreen::startup_timer_fired() {
    m_controller.actions().clear_import_pending();
}

void StartScreen::lock_start_screen() {
    // The vanilla tile is left out and stays usable.
    for (PictureTile* tile : {m_light, m_normal, m_custom, m_edit, m_skins}) {
        tile->set_locked(true);
    }
    // The element type is spelled out because the list mixes button and combo box pointers, from
    // which no common type would be deduced. Qt keeps a child that was disabled explicitly
    // disabled when its window is enabled, so finish_startup() does not give these controls back.
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_light_menu_button, m_normal_menu_button, m_options, m_profile_choice}) {
        control->setEnabled(false);
    }
}

void StartScreen::enable_start_screen() {
    setEnabled(true);
}

void StartScreen::enable_admin_ui() {
    m_admin->show();
}

void StartScreen::show_test_server_label() {
    m_test_server->show();
}

void StartScreen::show_language(const LanguageShown& language) {
    const LanguageTexts& texts = language.texts;
    // Each caption passes its present text as the fallback, so the widgets must already carry text
    // when this runs.
    m_vanilla->set_caption(caption(texts, "//PlayVanilla", m_vanilla->caption()));
    m_light->set_caption(caption(texts, "//PlayLight", m_light->caption()));
    m_normal->set_caption(caption(texts, "//PlayStandard", m_normal->caption()));
    m_skins->set_caption(caption(texts, "//SkinSection", m_skins->caption()));
    m_custom->set_caption(caption(texts, "//PlayCustom", m_custom->caption()));
    m_edit->set_caption(caption(texts, "//EditCustom", m_edit->caption()));
    // Both menus offer the same command for their own preset and share one language key.
    for (QMenu* menu : {m_light_menu, m_normal_menu}) {
        QAction* action = menu->actions().front();
        action->setText(caption(texts, "//createacustomprofileofthis", action));
    }
    m_settings->caption()->setText(caption(texts, "//Settings", m_settings->caption()));
    m_changelog->caption()->setText(caption(texts, "//ChangeLog", m_changelog->caption()));
    m_bug_report->caption()->setText(caption(texts, "//BugReportButton", m_bug_report->caption()));
    m_donate->setText(caption(texts, "//DonateButton", m_donate));
    m_options->setText(caption(texts, k_profile_options_button_key, m_options));
    m_newest_caption->setText(caption(texts, "//NewestDonator", m_newest_caption));
    m_biggest_caption->setText(caption(texts, "//BiggestDonator", m_biggest_caption));
    // This is the complete counter text, number included or not as the language supplies it; an
    // empty one keeps what the label shows.
    if (!language.skins_counter.empty()) {
        m_skin_counter->setText(to_qt(language.skins_counter));
    }
}

void StartScreen::show_server_settings(const ServerSettingsOutcome& outcome) {
    // Without applied settings the donation texts and the warning keep their previous state.
    if (!outcome.applied) {
        return;
    }
    const ServerAdminFields& fields = outcome.applied->admin_fields;
    m_newest_text->setText(to_qt(fields.newest_donation));
    // The label has a fixed width, so the tooltip carries the text in full when it does not fit.
    m_newest_text->setToolTip(m_newest_text->text());
    m_biggest_text->setText(to_qt(fields.biggest_donation));
    m_biggest_text->setToolTip(m_biggest_text->text());
    // Set from each applied result, so a later one without such files hides the warning again, and
    // one with them brings it back after hide_questionable_files_warning().
    m_warning->setVisible(!outcome.applied->questionable_files.empty());
}

void StartScreen::hide_questionable_files_warning() {
    m_warning->hide();
}

void StartScreen::set_search_maximum(std::size_t maximum) {
    // The start-up's search is the one progress of its own that the taskbar shows.
    set_taskbar_state(TaskbarProgress::State::normal);
    set_switch_progress(0, maximum);
}

void StartScreen::set_search_position(std::size_t position) {
    set_switch_progress(position, std::nullopt);
}

void StartScreen::set_download_maximum(std::int64_t bytes) {
    // The lower limit of 1 matters because Qt shows a bar with the range 0 to 0 as a busy
    // indicator. The upper limit keeps the cast in range: a total of 3,000,000,000 bytes becomes
    // 2,147,483,647, and the bar is full from that count on.
    m_download_progress->setMaximum(
        static_cast<int>(std::clamp<std::int64_t>(bytes, 1, std::numeric_limits<int>::max())));
}

void StartScreen::finish_startup() {
    set_taskbar_state(TaskbarProgress::State::none);
    set_switch_progress(0, std::nullopt);
    setEnabled(true);
    // The first fill of the profile choice is thus left to the timer, which calls
    // refresh_profile_choice() once the event loop runs.
    m_refresh_timer.start();
}

// ---- the profile logic's steps ----

void StartScreen::show_profile_choice(const QStringList& texts,
                                      const std::vector<std::string>& names,
                                      std::optional<std::size_t> chosen) {
    // Texts and names must have the same order and length, because chosen_profile() uses the
    // item's index to find the name.
    m_choice_names = names;
    m_profile_choice->clear();
    m_profile_choice->addItems(texts);
    // Needed even when nothing is chosen: QComboBox selects the first item by itself when items
    // are added to an empty box, and -1 undoes that.
    m_profile_choice->setCurrentIndex(chosen ? static_cast<int>(*chosen) : -1);
}

std::optional<std::string> StartScreen::chosen_profile() const {
    const int index = m_profile_choice->currentIndex();
    // The index is -1 when nothing is selected. The second test covers a list with more items than
    // names, and the sign is checked first because the cast would turn -1 into a huge number.
    if (index < 0 || static_cast<std::size_t>(index) >= m_choice_names.size()) {
        return std::nullopt;
    }
    return m_choice_names[static_cast<std::size_t>(index)];
}

void StartScreen::clear_profile_choice_selection() {
    m_profile_choice->setCurrentIndex(-1);
}

void StartScreen::rearm_profile_choice_refresh() {
    m_refresh_timer.start();
}

void StartScreen::set_switch_progress(std::size_t value, std::optional<std::size_t> maximum) {
    // The maximum goes first because the value below is capped by the bar's current maximum.
    // Without a new one the old maximum stays in force.
    if (maximum) {
        m_switch_progress->setMaximum(
            static_cast<int>(std::min<std::size_t>(*maximum, std::numeric_limits<int>::max())));
    }
    // Capping makes an overshoot fill the bar: at 90 of 100, advance_switch_progress(20) asks for
    // 110 and gets 100. The taskbar is then given the bar's own figures, so both show the same
    // state.
    m_switch_progress->setValue(static_cast<int>(
        std::min<std::size_t>(value, static_cast<std::size_t>(m_switch_progress->maximum()))));
    if (m_context.taskbar != nullptr) {
        // Position first: a new maximum comes with the position 0, so the entry never shows the
        // old position against the new maximum.
        m_context.taskbar->set_position(static_cast<std::size_t>(m_switch_progress->value()));
        m_context.taskbar->set_maximum(static_cast<std::size_t>(m_switch_progress->maximum()));
    }
}

void StartScreen::advance_switch_progress(std::size_t step) {
    set_switch_progress(static_cast<std::size_t>(m_switch_progress->value()) + step, std::nullopt);
}

void StartScreen::set_taskbar_state(TaskbarProgress::State state) {
    if (m_context.taskbar != nullptr) {
        m_context.taskbar->set_state(state);
    }
}

void StartScreen::show_download_progress() {
    m_download_progress->show();
}

void StartScreen::show_skin_counter(std::size_t skins) {
    // The prefix is looked up at each call, so the next count shown after a language change uses
    // the new wording.
    const QString prefix = m_context.state.language_texts.skins_counter_prefix
                               ? to_qt(*m_context.state.language_texts.skins_counter_prefix)
                               : k_designed_skin_counter;
    m_skin_counter->setText(prefix + QString::number(skins));
}

// ---- moving ----

void StartScreen::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // Positioning the window before it is shown also raises move events; those must not drag the
    // other windows along.
    if (!isVisible()) {
        return;
    }
    if (m_context.windows.live_log != nullptr) {
        m_context.windows.live_log->follow_drag(frameGeometry(), height());
    }
    // The frame geometry, not the inner rectangle, goes to the followers, so they line up with the
    // window's outer edge.
    emit moved(frameGeometry());
}

bool StartScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_banner) {
            open_link(server_settings_line::k_discord_link);
            return true;
        }
        if (watched == m_warning) {
            emit questionable_files_requested();
            return true;
        }
    }
    // The press is consumed as well. Otherwise it would travel from the label to its parents, and
    // from the banner that is this window, whose background is the drag handle.
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == m_banner || watched == m_warning)) {
        return true;
    }
    // Other events, such as painting and hovering, have to continue to the labels.
    return QWidget::eventFilter(watched, event);
}

}  // namespace vorlix::gui
