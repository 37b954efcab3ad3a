#include "gui/mods/mod_editor_window.h"

#include "app/app_state.h"
#include "gui/app/live_log_window.h"
#include "gui/app/server_timers.h"
#include "gui/mods/options_panel_widget.h"
#include "gui/profiles/profile_controller.h"
#include "gui/skins/skins_section.h"
#include "gui/widgets/qt_text.h"
#include "gui/widgets/sound_player.h"
#include "gui/widgets/window_dragger.h"
#include "platform/error.h"
#include "platform/process.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorlix::gui {
namespace {

constexpr int k_game_check_interval_ms = 1000;
constexpr int k_marker_interval_ms = 700;
constexpr int k_volume_maximum = 1000;
constexpr int k_volume_start = 500;

QToolButton* make_tool_button(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    return button;
}

}  // namespace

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
        bar->setRange(0, 1);
        bar->setValue(0);
        bar->setTextVisible(false);
    }
    layout->addWidget(m_status);
    layout->addWidget(m_batch_bar);
    layout->addWidget(m_download_bar);
    connect(&m_context.transfer_speed, &TransferSpeedLabel::progress_changed, this,
            [this](qint64 bytes) {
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
    connect(&m_marker_timer, &QTimer::timeout, this,
            [this] { m_marker->setVisible(!m_marker->isVisible()); });

    auto* dragger = new WindowDragger(*this);
    for (QWidget* handle : std::initializer_list<QWidget*>{this, m_tool_row, m_pictures[0]}) {
        dragger->add_handle(handle);
    }
    connect(dragger, &WindowDragger::drag_started, this, [this](QWidget* handle) {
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
    m_context.sounds.set_media_volume(static_cast<float>(k_volume_start) / k_volume_maximum);
    connect(m_volume, &QSlider::valueChanged, this, [this](int position) {
        m_context.sounds.set_media_volume(static_cast<float>(position) / k_volume_maximum);
    });

    create_batch_view();
    m_media_fetch = std::make_unique<MediaFetchWorker>(
        *this, [this](const std::string& mod_id) { show_fetched_media(mod_id); });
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
        if (index < 0) {
            return;
        }
        if (const std::string* path = m_external_apps.path_at(static_cast<std::size_t>(index))) {
            m_context.shell.open(*path);
        }
    });
    connect(m_profile_field, &QLineEdit::textEdited, this, [this](const QString& text) {
        guarded([&] { editing().type_profile_name(stored_text(text)); });
    });
}

void ModEditorWindow::build_mods_section() {
    m_mods_page = new QWidget(this);
    m_mods_page->setObjectName("mods_page");
    auto* columns = new QHBoxLayout(m_mods_page);
    auto* left = new QVBoxLayout();
    auto* right = new QVBoxLayout();
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    m_key_group = new QWidget(m_mods_page);
    m_key_group->setObjectName("category_key_group");
    m_key_group->setAccessibleName("Cats R1");
    m_key_group->hide();
    m_caption_group = new QGroupBox("Cats R2", m_mods_page);
    m_caption_group->setObjectName("category_caption_group");
    m_caption_layout = new QGridLayout(m_caption_group);
    m_caption_buttons = new QButtonGroup(this);
    connect(m_caption_buttons, &QButtonGroup::idClicked, this, [this](int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < m_categories.items.size()) {
            guarded([&] {
                editor().select_category(m_categories.items[static_cast<std::size_t>(index)].key);
            });
        }
    });
    left->addWidget(m_key_group);
    left->addWidget(m_caption_group);

    m_tool_row = new QWidget(m_mods_page);
    m_tool_row->setObjectName("tool_row");
    auto* tools = new QHBoxLayout(m_tool_row);
    tools->setContentsMargins(0, 0, 0, 0);
    m_install_button = new QPushButton("Install selected Mods", m_mods_page);
    m_install_button->setObjectName("install_button");
    m_info_button = make_tool_button(m_mods_page, "info_button", "info");
    m_options_button = make_tool_button(m_mods_page, "options_button", "options");
    m_sound_button = make_tool_button(m_mods_page, "sound_button", "play sound");
    m_link_button = make_tool_button(m_mods_page, "link_button", "open link");
    m_admin_button = new QPushButton("admin form", m_mods_page);
    m_admin_button->setObjectName("admin_button");
    m_admin_button->hide();
    for (QWidget* widget :
         std::initializer_list<QWidget*>{m_install_button, m_info_button, m_options_button,
                                         m_sound_button, m_link_button, m_admin_button}) {
        tools->addWidget(widget);
    }
    tools->addStretch(1);
    left->addWidget(m_tool_row);
    connect(m_install_button, &QPushButton::clicked, this,
            [this] { guarded([&] { press_install(); }); });
    connect(m_info_button, &QToolButton::clicked, this,
            [this] { m_description->setVisible(!m_description->isVisible()); });
    connect(m_options_button, &QToolButton::clicked, this,
            [this] { guarded([&] { editor().options_panel().press_options_button(); }); });
    connect(m_sound_button, &QToolButton::clicked, this, [this] {
        if (m_sound) {
            m_context.sounds.play(*m_sound);
        }
    });
    connect(m_link_button, &QToolButton::clicked, this, [this] {
        if (m_link) {
            m_context.shell.open(*m_link);
        }
    });

    m_mod_list = new QListWidget(m_mods_page);
    m_mod_list->setObjectName("mod_list");
    // The options panel covers the list exactly, whatever moves it.
    m_mod_list->installEventFilter(this);
    left->addWidget(m_mod_list, 1);
    connect(m_mod_list, &QListWidget::itemChanged, this, &ModEditorWindow::item_changed);
    connect(m_mod_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (m_filling || item == nullptr) {
            return;
        }
        const auto found = std::find(m_items.begin(), m_items.end(), item);
        if (found != m_items.end()) {
            guarded(
                [&] { editor().select_item(static_cast<std::size_t>(found - m_items.begin())); });
        }
    });

    auto* small_row = new QHBoxLayout();
    for (int number = 0; number < 4; ++number) {
        auto* picture = new QLabel(m_mods_page);
        picture->setObjectName(number == 0 ? QString("large_picture")
                                           : QString("small_picture_%1").arg(number));
        picture->setAlignment(Qt::AlignCenter);
        picture->setMinimumSize(number == 0 ? QSize(320, 180) : QSize(100, 60));
        m_pictures.push_back(picture);
        picture->installEventFilter(this);
        if (number > 0) {
            small_row->addWidget(picture);
        }
    }
    right->addWidget(m_pictures[0], 2);
    right->addLayout(small_row);
    m_description = new QPlainTextEdit(m_mods_page);
    m_description->setObjectName("description_memo");
    m_description->setReadOnly(true);
    m_description->hide();
    right->addWidget(m_description, 1);
}

ModEditor& ModEditorWindow::editor() {
    return editing().editor();
}

ModEditing& ModEditorWindow::editing() {
    if (!m_editing) {
        m_editing = std::make_unique<ModEditing>(m_context.state,
                                                 static_cast<ModEditorView&>(*this), m_categories);
        auto* panel =
            new OptionsPanelWidget(m_editing->editor().options_panel(), code_page(), m_mods_page);
        panel->OptionsPanelWidget::hide();
        connect(panel, &OptionsPanelWidget::option_pictures_shown, this,
                [this](const PictureSlots& pictures) { show_pictures(pictures); });
        m_panel = panel;
    }
    return *m_editing;
}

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
    m_admin_button->show();
}

void ModEditorWindow::show_local_settings(const LocalSettingsView& settings) {
    const std::string name = settings.selected_profile.value_or(std::string());
    m_profile_field->setText(display_text(name));
    if (m_editing) {
        m_editing->editor().set_profile_name(name);
    }
}

void ModEditorWindow::show_language(const LanguageShown& language) {
    const auto caption = language.texts.captions.find("//CatRadioGroupCaption");
    if (caption != language.texts.captions.end()) {
        m_caption_group->setTitle(to_qt(caption->second));
    }
    if (m_editing) {
        set_install_caption(editor().install_caption());
    }
}

void ModEditorWindow::show_categories(const Categories& categories,
                                      const std::vector<CategoryItem>& items) {
    m_categories = EditorCategories{categories, items};
    if (m_editing) {
        m_editing->set_categories(m_categories);
    }
    rebuild_category_groups();
    if (m_categories.items.empty()) {
        return;
    }
    // Loading the categories selects the first caption, which fills the list of an open editor.
    m_caption_buttons->button(0)->setChecked(true);
    if (m_editing && isVisible()) {
        guarded([&] { editor().select_category(m_categories.items.front().key); });
    }
}

void ModEditorWindow::rebuild_category_groups() {
    for (QAbstractButton* button : m_caption_buttons->buttons()) {
        m_caption_buttons->removeButton(button);
        delete button;
    }
    qDeleteAll(m_key_group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly));
    const int columns = std::max(1, m_categories.categories.columns);
    const std::vector<CategoryItem>& items = m_categories.items;
    for (std::size_t index = 0; index < items.size(); ++index) {
        auto* key = new QRadioButton(text_of(items[index].key), m_key_group);
        key->setObjectName(QString("category_key_%1").arg(index));
        auto* caption = new QRadioButton(display_text(items[index].caption), m_caption_group);
        m_caption_buttons->addButton(caption, static_cast<int>(index));
        const int position = static_cast<int>(index);
        m_caption_layout->addWidget(caption, position / columns, position % columns);
    }
}

void ModEditorWindow::show_external_apps(const ExternalApps& apps) {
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
    try {
        if (m_editing) {
            apply_current_settings();
        }
        step();
    } catch (const Error& error) {
        m_context.state.log.add_log_line(std::string("ERROR: ") + error.what());
        m_mod_list->setEnabled(true);
        setEnabled(true);
    }
}

void ModEditorWindow::item_changed(QListWidgetItem* item) {
    if (m_filling) {
        return;
    }
    const auto found = std::find(m_items.begin(), m_items.end(), item);
    if (found == m_items.end()) {
        return;
    }
    const auto index = static_cast<std::size_t>(found - m_items.begin());
    const bool ticked = item->checkState() == Qt::Checked;
    guarded([&] { editor().tick_item(index, ticked); });
}

bool ModEditorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pictures[0] && event->type() == QEvent::MouseButtonDblClick) {
        setWindowState(windowState() ^ Qt::WindowMaximized);
        return true;
    }
    if (watched == m_mod_list &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        place_options_panel();
    }
    if (event->type() == QEvent::Enter && m_editing) {
        const auto found = std::find(m_pictures.begin() + 1, m_pictures.end(), watched);
        if (found != m_pictures.end()) {
            const LargePictureUpdate update = editor().options_panel().hover_small_picture(
                static_cast<int>(found - m_pictures.begin()));
            if (update.changes) {
                show_picture(m_pictures[0], update.picture);
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ModEditorWindow::place_options_panel() {
    if (m_panel != nullptr) {
        m_panel->panel_widget()->setGeometry(m_mod_list->geometry());
    }
}

}  // namespace vorlix::gui
