/*
 * Builds the mod editor window and passes events between its widgets and the app's ModEditing,
 * which is created on first use. Clicks and edits that reach the editor run through guarded(),
 * which reads the current settings first and makes the window usable again after a failure.
 * Categories, external apps and the profile name can arrive before the editor exists: the window
 * shows them at once, and the stored categories are handed over when editing() creates it. Signals
 * between the tool row, the list panel and the media panel are wired in build_mods_section().
 */
#include "gui/mods/mod_editor_window.h"

#include "app/app_state.h"
#include "gui/app/live_log_window.h"
#include "gui/app/server_timers.h"
#include "gui/mods/mod_list_panel.h"
#include "gui/mods/mod_media_panel.h"
#include "gui/mods/mod_tool_row.h"
#include "gui/mods/options_panel_widget.h"
#include "gui/profiles/profile_controller.h"
#include "gui/skins/skins_section.h"
#include "gui/widgets/qt_text.h"
#include "gui/widgets/sound_player.h"
#include "gui/widgets/window_action.h"
#include "gui/widgets/window_dragger.h"
#include "platform/process.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorlix::gui {
namespace {

constexpr int k_game_check_interval_ms = 1000;
constexpr int k_marker_interval_ms = 700;
constexpr int k_volume_maximum = 1000;
// Slider steps are divided by the maximum to get the player's volume, so 500 of 1000 starts at
// 0.5.
constexpr int k_volume_start = 500;

}  // namespace

// The order of construction matters. The layout must be installed before build_header(), which
// adds the header through layout(), and build_mods_section() must have made the page, the tool row
// and the media panel before the stack and the dragger use them.
ModEditorWindow::ModEditorWindow(ProgramContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), m_context(context) {
    setObjectName("mod_editor_window");
    setWindowTitle("Mod Editor");
    resize(980, 640);

    auto* layout = new QVBoxLayout(this);
    build_header();
    m_sections_stack = new QStackedWidget(this);
    m_sections_stack->setObjectName("section_pages");
    build_mods_section();
    m_sections_stack->addWidget(m_mods_page);
    layout->addWidget(m_sections_stack, 1);

    m_status = new QLabel(this);
    m_status->setObjectName("download_status_label");
    m_batch_bar = new QProgressBar(this);
    m_batch_bar->setObjectName("batch_progress_bar");
    m_download_bar = new QProgressBar(this);
    m_download_bar->setObjectName("download_progress_bar");
    for (QProgressBar* bar : {m_batch_bar, m_download_bar}) {
        // A range of 0..1 at value 0 shows an empty bar. With 0..0, Qt would draw its moving busy
        // indicator instead.
        bar->setRange(0, 1);
        bar->setValue(0);
        bar->setTextVisible(false);
    }
    layout->addWidget(m_status);
    layout->addWidget(m_batch_bar);
    layout->addWidget(m_download_bar);
    connect(&m_context.transfer_speed, &TransferSpeedLabel::progress_changed, this,
            [this](qint64 bytes) {
                // The clamp comes before the cast, so a byte count beyond int cannot overflow.
                // QProgressBar ignores values outside its range, so without the clamp a late count
                // would leave the bar short of its end: with a maximum of 1000, a report of 1500
                // sets 1000.
                m_download_bar->setValue(
                    static_cast<int>(std::min<qint64>(bytes, m_download_bar->maximum())));
            });
    connect(&m_context.transfer_speed, &TransferSpeedLabel::label_changed, this,
            [this](const QString& text) { m_status->setText(text); });

    m_game_overlay = new QLabel("Close first World of Tanks", this);
    m_game_overlay->setObjectName("game_running_overlay");
    m_game_overlay->setAlignment(Qt::AlignCenter);
    m_game_overlay->setAutoFillBackground(true);
    m_game_overlay->hide();
    m_game_timer.setObjectName("game_running_timer");
    m_game_timer.setInterval(k_game_check_interval_ms);
    connect(&m_game_timer, &QTimer::timeout, this, &ModEditorWindow::check_game_running);

    m_marker_timer.setObjectName("profile_marker_timer");
    m_marker_timer.setInterval(k_marker_interval_ms);
    // Each tick flips the marker, so one full blink lasts two intervals, 1400 ms. The timer is
    // only prepared here, not started.
    connect(&m_marker_timer, &QTimer::timeout, this,
            [this] { m_marker->setVisible(!m_marker->isVisible()); });

    auto* dragger = new WindowDragger(*this);
    // The list type is spelled out because the braces mix different pointer types, from which no
    // common type could be deduced.
    for (QWidget* handle :
         std::initializer_list<QWidget*>{this, m_tool_row, m_media->large_picture()}) {
        dragger->add_handle(handle);
    }
    connect(dragger, &WindowDragger::drag_started, this, [this](QWidget* handle) {
        // Dragging by the tool row or the large picture also raises a visible live log; dragging
        // by the window itself does not.
        if (handle != this && m_context.windows.live_log != nullptr &&
            m_context.windows.live_log->isVisible()) {
            m_context.windows.live_log->raise();
        }
    });

    m_volume = new QSlider(Qt::Horizontal, this);
    m_volume->setObjectName("media_volume_slider");
    m_volume->setRange(0, k_volume_maximum);
    m_volume->setValue(k_volume_start);
    m_volume->hide();
    // Set by hand because the slider got its start value before valueChanged was connected, so
    // that change reached nobody.
    m_context.sounds.set_media_volume(static_cast<float>(k_volume_start) / k_volume_maximum);
    connect(m_volume, &QSlider::valueChanged, this, [this](int position) {
        m_context.sounds.set_media_volume(static_cast<float>(position) / k_volume_maximum);
    });

    create_batch_view();
}

void ModEditorWindow::build_header() {
    m_header = new QWidget(this);
    m_header->setObjectName("header_panel");
    auto* header = new QHBoxLayout(m_header);
    header->setContentsMargins(0, 0, 0, 0);
    m_mods_button = make_tool_button(m_header, "mods_section_button", "MODS    ");
    m_skins_button = make_tool_button(m_header, "skins_section_button", "    SKINS");
    m_apps_box = new QComboBox(m_header);
    m_apps_box->setObjectName("external_apps_box");
    m_open_app_button = new QPushButton("open", m_header);
    m_open_app_button->setObjectName("open_external_app_button");
    m_apps_box->hide();
    m_open_app_button->hide();
    m_profile_field = new QLineEdit(m_header);
    m_profile_field->setObjectName("profile_name_edit");
    m_profile_field->setPlaceholderText("Profile Name");
    m_profile_field->setToolTip("Profile Name");
    m_marker = new QLabel(QString::fromUtf8("\u25C0"), m_header);
    m_marker->setObjectName("profile_name_marker");
    m_marker->hide();
    // Equal stretches keep the header centred at every width.
    header->addStretch(1);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{m_mods_button, m_skins_button, m_apps_box,
                                         m_open_app_button, m_profile_field, m_marker}) {
        header->addWidget(widget);
    }
    header->addStretch(1);
    layout()->addWidget(m_header);

    connect(m_mods_button, &QToolButton::clicked, this, &ModEditorWindow::show_mods_section);
    connect(m_skins_button, &QToolButton::clicked, this, &ModEditorWindow::show_skins_section);
    connect(m_open_app_button, &QPushButton::clicked, this, [this] {
        const int index = m_apps_box->currentIndex();
        // The current index is -1 while the box has no entries, and the cast below would turn that
        // into a huge number.
        if (index < 0) {
            return;
        }
        if (const std::string* path = m_external_apps.path_at(static_cast<std::size_t>(index))) {
            open_in_shell(this, m_context.shell, m_context.state.log, *path);
        }
    });
    // textEdited fires only when the user types. The setText() in show_local_settings() therefore
    // does not come back here as an edit.
    connect(m_profile_field, &QLineEdit::textEdited, this, [this](const QString& text) {
        guarded([&] { editing().type_profile_name(to_std(text)); });
    });
}

void ModEditorWindow::build_mods_section() {
    m_mods_page = new QWidget(this);
    m_mods_page->setObjectName("mods_page");
    auto* columns = new QHBoxLayout(m_mods_page);
    m_tool_row = new ModToolRow(m_mods_page);
    // The list panel takes the tool row in its constructor, so the row has to be made first.
    m_list_panel = new ModListPanel(m_tool_row, m_mods_page);
    // The media panel gets guarded() as a callback, so the steps it passes there share this
    // window's failure handling.
    m_media = new ModMediaPanel(
        m_context, [this](const std::function<void()>& step) { guarded(step); }, m_mods_page);
    columns->addWidget(m_list_panel, 1);
    columns->addWidget(m_media, 1);

    connect(m_list_panel, &ModListPanel::category_clicked, this, [this](int index) {
        // The index comes from the list panel's captions, which show_category_groups() fills in
        // the order of m_categories.items. The sign is tested before the cast, so a negative index
        // never becomes a large unsigned one.
        if (index >= 0 && static_cast<std::size_t>(index) < m_categories.items.size()) {
            guarded([&] {
                editor().select_category(m_categories.items[static_cast<std::size_t>(index)].key);
            });
        }
    });
    connect(m_list_panel, &ModListPanel::item_ticked, this, [this](std::size_t index, bool ticked) {
        guarded([&] { editor().tick_item(index, ticked); });
    });
    connect(m_list_panel, &ModListPanel::item_selected, this,
            [this](std::size_t index) { guarded([&] { editor().select_item(index); }); });
    // The options panel covers the list exactly, whatever moves it.
    m_list_panel->list()->installEventFilter(this);
    m_list_panel->installEventFilter(this);
    // This filter is for the double click that maximizes or restores the window, not for the
    // options panel.
    m_media->large_picture()->installEventFilter(this);

    connect(m_tool_row, &ModToolRow::install_clicked, this,
            [this] { guarded([&] { press_install(); }); });
    connect(m_tool_row, &ModToolRow::info_clicked, m_media, &ModMediaPanel::toggle_description);
    connect(m_tool_row, &ModToolRow::options_clicked, this,
            [this] { guarded([&] { editor().options_panel().press_options_button(); }); });
    connect(m_tool_row, &ModToolRow::sound_clicked, m_media, &ModMediaPanel::play_sound);
    connect(m_tool_row, &ModToolRow::link_clicked, m_media, &ModMediaPanel::open_link);
    connect(m_tool_row, &ModToolRow::verify_clicked, this, [this] { start_verify(false); });
    connect(m_tool_row, &ModToolRow::repair_clicked, this, [this] { start_verify(true); });
    connect(&m_verify_worker, &WorkerThreads::finished, this, &ModEditorWindow::verify_ended);
    connect(m_tool_row, &ModToolRow::admin_clicked, this, &ModEditorWindow::admin_form_requested);
    connect(m_media, &ModMediaPanel::sound_available, m_tool_row, &ModToolRow::set_sound_visible);
    connect(m_media, &ModMediaPanel::link_available, m_tool_row, &ModToolRow::set_link_visible);
    connect(m_media, &ModMediaPanel::description_available, m_tool_row,
            &ModToolRow::set_info_visible);
}

// Creates the editor when there is none yet. Code that must not do so tests m_editing first, as
// the show_ methods do.
ModEditor& ModEditorWindow::editor() {
    return editing().editor();
}

ModEditing& ModEditorWindow::editing() {
    // Runs once. m_editing has to be set before the options panel is built, since the panel works
    // on the editor's own options_panel().
    if (!m_editing) {
        // The cast is written here because ModEditorView is a private base: make_unique, being
        // outside the class, could not convert to it.
        m_editing = std::make_unique<ModEditing>(m_context.state,
                                                 static_cast<ModEditorView&>(*this), m_categories);
        auto* panel = new OptionsPanelWidget(m_editing->editor().options_panel(),
                                             m_context.state.log, m_mods_page);
        panel->OptionsPanelWidget::hide();
        connect(panel, &OptionsPanelWidget::option_pictures_shown, m_media,
                &ModMediaPanel::show_pictures);
        m_panel = panel;
        m_media->set_editing(m_editing.get());
    }
    return *m_editing;
}

// Null takes the section away. removeWidget() does not delete the old section, so it lives on with
// whoever owns it.
void ModEditorWindow::set_skins_section(SkinsSection* section) {
    if (m_skins_section != nullptr) {
        m_sections_stack->removeWidget(m_skins_section);
    }
    m_skins_section = section;
    if (section != nullptr) {
        m_sections_stack->addWidget(section);
    }
}

void ModEditorWindow::enable_admin_ui() {
    m_tool_row->show_admin_button();
}

void ModEditorWindow::show_local_settings(const LocalSettingsView& settings) {
    // No selected profile counts as an empty name, which also clears the field.
    const std::string name = settings.selected_profile.value_or(std::string());
    m_profile_field->setText(to_qt(name));
    if (m_editing) {
        m_editing->editor().set_profile_name(name);
    }
}

void ModEditorWindow::show_language(const LanguageShown& language) {
    m_list_panel->show_language(language.texts);
    m_tool_row->show_language(language.texts);
    // The editor is made on first use; until then the caption has no marks to count.
    set_install_caption(
        m_editing ? editor().install_caption()
                  : install_button_caption(
                        language.texts.caption_or("//InstallButton", k_designed_install_text), 0));
}

void ModEditorWindow::show_categories(const Categories& categories,
                                      const std::vector<CategoryItem>& items) {
    // Kept even without an editor, because editing() passes m_categories to the one it makes
    // later. An editor that already exists gets the new groups through set_categories().
    m_categories = EditorCategories{categories, items};
    if (m_editing) {
        m_editing->set_categories(m_categories);
    }
    show_category_groups();
    // Without this return, front() below would be called on an empty vector.
    if (m_categories.items.empty()) {
        return;
    }
    // Loading the categories selects the first caption, which fills the list of an open editor.
    m_list_panel->check_category(0);
    if (m_editing && isVisible()) {
        guarded([&] { editor().select_category(m_categories.items.front().key); });
    }
}

// Keys and captions are parallel lists in item order, so one index names the same category in both
// and in m_categories.items.
void ModEditorWindow::show_category_groups() {
    QStringList keys;
    QStringList captions;
    for (const CategoryItem& item : m_categories.items) {
        keys.push_back(to_qt(item.key));
        captions.push_back(to_qt(item.caption));
    }
    m_list_panel->show_categories(m_categories.categories.columns, keys, captions);
}

void ModEditorWindow::show_external_apps(const ExternalApps& apps) {
    // The box is filled in the order of apps.names, so its current index can be passed to
    // path_at() when "open" is clicked.
    m_external_apps = apps;
    m_apps_box->clear();
    for (const std::string& name : apps.names) {
        m_apps_box->addItem(to_qt(name));
    }
    const bool any = !apps.names.empty();
    m_apps_box->setVisible(any);
    m_open_app_button->setVisible(any);
    if (any) {
        m_apps_box->setCurrentIndex(0);
    }
}

void ModEditorWindow::guarded(const std::function<void()>& step) {
    const bool done = run_window_action(this, m_context.state.log, [&] {
        // The step that first creates the editor runs without this call, as there is nothing to
        // apply the settings to yet.
        if (m_editing) {
            apply_current_settings();
        }
        step();
    });
    // A step may have switched the list or the whole window off before it failed, and its own code
    // for switching them on again was then skipped.
    if (!done) {
        m_list_panel->list()->setEnabled(true);
        setEnabled(true);
    }
}

bool ModEditorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_media->large_picture() && event->type() == QEvent::MouseButtonDblClick) {
        // The exclusive or flips only the maximized bit and keeps the other state flags, so the
        // same double click maximizes and restores.
        setWindowState(windowState() ^ Qt::WindowMaximized);
        return true;
    }
    // Both widgets are watched because a Move event is relative to the parent: when the whole list
    // panel moves, the list inside it gets no Move of its own.
    if ((watched == m_list_panel->list() || watched == m_list_panel) &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        place_options_panel();
    }
    return QWidget::eventFilter(watched, event);
}

// Does nothing until editing() has made the panel. The panel is created on m_mods_page, so the
// list's corner is mapped to that page: a list at (4, 30) in a list panel at (10, 0) puts the
// options panel at (14, 30), with the list's size.
void ModEditorWindow::place_options_panel() {
    if (m_panel != nullptr) {
        const QListWidget* list = m_list_panel->list();
        m_panel->panel_widget()->setGeometry(
            QRect(list->mapTo(m_mods_page, QPoint(0, 0)), list->size()));
    }
}

}  // namespace vorlix::gui
