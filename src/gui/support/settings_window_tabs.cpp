#include "gui/support/settings_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <array>
#include <string>
#include <utility>

namespace vorlix::gui {

// The tabs' controls with their designed names and captions, and their wiring.

namespace {

// The credits and the icon author's name are this program's own.
constexpr const char* k_credits[] = {
    "Vorlix: mods, skins and profiles for World of Tanks",
    "Programming: the Vorlix developers",
    "Translations: the Vorlix community",
};
constexpr const char* k_icon_author_name = "the Vorlix developers";

template <typename W>
W* named(W* widget, const char* object_name) {
    widget->setObjectName(QString::fromLatin1(object_name));
    return widget;
}

QLabel* link_label(const char* object_name, const QString& text) {
    QLabel* label = named(new QLabel, object_name);
    label->setText(QStringLiteral("<a href=\"open\">%1</a>").arg(text.toHtmlEscaped()));
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

}  // namespace

QWidget* SettingsWindow::build_general_tab() {
    auto* page = named(new QWidget, "general_tab");
    m_directory_label =
        named(new QLabel(QStringLiteral("World of Tanks Game Directory")), "game_directory_label");
    m_directory = named(new QLineEdit, "game_directory_edit");
    auto* browse = named(new QPushButton(QStringLiteral(". . .")), "browse_game_directory_button");
    browse->setFixedWidth(browse->fontMetrics().horizontalAdvance(browse->text()) + 24);
    connect(browse, &QPushButton::clicked, this, &SettingsWindow::browse_game_directory);
    m_client_label = named(new QLabel(QStringLiteral("Game client")), "client_label");
    m_client = named(new QComboBox, "client_box");
    m_client_label->setBuddy(m_client);
    m_client->addItems({QStringLiteral("win32"), QStringLiteral("win64")});
    m_client->setCurrentIndex(k_client_win32);

    auto* display_group = named(new QGroupBox, "display_group");
    m_force_window =
        named(new QCheckBox(QStringLiteral("Erzwinge folgende WoT Anzeige Einstellung")),
              "force_display_mode_box");
    m_display_mode = named(new QComboBox, "display_mode_box");
    m_display_mode->addItems({QStringLiteral("Fenster"), QStringLiteral("Vollbild")});
    m_display_mode->setCurrentIndex(k_display_full_screen);
    auto* display_layout = new QVBoxLayout(display_group);
    display_layout->addWidget(m_force_window);
    display_layout->addWidget(m_display_mode);
    display_layout->addStretch(1);

    m_vorlix_settings_label =
        named(new QLabel(QStringLiteral("Vorlix Settings")), "vorlix_settings_label");
    m_log_open = named(new QCheckBox(QStringLiteral("open log Window by startup")), "log_open_box");
    m_log_open->setChecked(true);
    m_sound = named(new QCheckBox(QStringLiteral("Enable Sound Effects")), "sound_effects_box");
    m_sound->setChecked(true);
    m_news =
        named(new QCheckBox(QStringLiteral("Enable news Windows by startup")), "news_at_start_box");
    m_news->setChecked(true);

    auto* layout = new QGridLayout(page);
    layout->addWidget(m_directory_label, 0, 0, 1, 2);
    layout->addWidget(m_client_label, 0, 2);
    layout->addWidget(m_directory, 1, 0);
    layout->addWidget(browse, 1, 1);
    layout->addWidget(m_client, 1, 2);
    layout->addWidget(display_group, 2, 0);
    auto* options = new QVBoxLayout;
    options->addWidget(m_vorlix_settings_label);
    options->addWidget(m_log_open);
    options->addWidget(m_sound);
    options->addWidget(m_news);
    options->addStretch(1);
    layout->addLayout(options, 2, 1, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(2, 1);
    return page;
}

QWidget* SettingsWindow::build_option_mode_tab() {
    auto* page = named(new QWidget, "option_mode_tab");
    m_option_mode = named(new QSlider(Qt::Vertical), "option_mode_slider");
    m_option_mode->setRange(0, 2);
    m_option_mode->setPageStep(1);
    m_option_mode->setTickPosition(QSlider::TicksRight);
    m_option_mode->setInvertedAppearance(true);
    m_option_mode->setValue(1);
    static constexpr std::array<std::pair<const char*, const char*>, 4> k_texts = {{
        {"option_mode_text_1",
         "Options of Mods pop up  if you enable the Mod and you can use the mod settings button "
         "too"},
        {"option_mode_text_2", "Options of Mods doesnt pop up  if you enable the Mod "},
        {"option_mode_text_3",
         "But you can use the mod settings button if you want to edit the options"},
        {"option_mode_text_4",
         "without Mod Options (use default settings). Recomend for new Users"},
    }};
    for (std::size_t i = 0; i < k_texts.size(); ++i) {
        m_option_mode_texts[i] =
            named(new QLabel(QString::fromLatin1(k_texts[i].second)), k_texts[i].first);
        m_option_mode_texts[i]->setWordWrap(true);
    }
    auto* texts = new QVBoxLayout;
    texts->addWidget(m_option_mode_texts[0]);
    texts->addStretch(1);
    texts->addWidget(m_option_mode_texts[1]);
    texts->addWidget(m_option_mode_texts[2]);
    texts->addStretch(1);
    texts->addWidget(m_option_mode_texts[3]);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(m_option_mode);
    layout->addLayout(texts, 1);
    return page;
}

QWidget* SettingsWindow::build_language_tab() {
    auto* page = named(new QWidget, "language_tab");
    m_display_language_label =
        named(new QLabel(QStringLiteral("Display Language: ")), "display_language_label");
    m_languages = named(new QListWidget, "language_list");
    connect(m_languages, &QListWidget::itemClicked, this,
            [this](const QListWidgetItem* item) { change_language_to(item->text()); });
    m_auto_language = named(new QCheckBox(QStringLiteral("Use automatic Windows Default Language")),
                            "auto_language_box");
    m_auto_language->setChecked(true);
    auto* layout = new QGridLayout(page);
    layout->addWidget(m_display_language_label, 0, 0, Qt::AlignTop);
    layout->addWidget(m_languages, 0, 1);
    layout->addWidget(m_auto_language, 1, 1);
    layout->setColumnStretch(1, 1);
    return page;
}

QWidget* SettingsWindow::build_beta_tab() {
    auto* page = named(new QWidget, "beta_tab");
    m_beta = named(new QCheckBox(QStringLiteral(
                       "Enable BETA MODE (BETA Updates + BETA Server Access  for blocked Server)")),
                   "beta_mode_box");
    connect(m_beta, &QCheckBox::clicked, this, &SettingsWindow::switch_beta_mode);
    m_tls = named(new QCheckBox(QStringLiteral("Enable encoded TLS connection")), "tls_box");
    m_sixth_sense = named(
        new QCheckBox(
            QStringLiteral("Enable automatic 6sense user sound inside of wot game settings.xml")),
        "auto_sixth_sense_box");
    m_sixth_sense->setChecked(true);
    QLabel* discord =
        link_label("discord_link_label", QStringLiteral("Join us on Discord for support"));
    connect(discord, &QLabel::linkActivated, this, &SettingsWindow::open_discord_link);
    auto* system_language = named(new QPushButton(QStringLiteral("Show System Language")),
                                  "show_system_language_button");
    connect(system_language, &QPushButton::clicked, this, &SettingsWindow::show_system_language);
    auto* old_gui =
        named(new QPushButton(QStringLiteral("open OLD GUI")), "open_profile_window_button");
    connect(old_gui, &QPushButton::clicked, this, &SettingsWindow::open_profile_window);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_beta);
    layout->addWidget(m_tls);
    layout->addWidget(m_sixth_sense);
    layout->addWidget(discord);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(system_language);
    buttons->addWidget(old_gui);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return page;
}

QWidget* SettingsWindow::build_info_tab() {
    auto* page = named(new QWidget, "info_tab");
    auto* layout = new QVBoxLayout(page);
    int number = 1;
    for (const char* credit : k_credits) {
        const std::string name = "credit_label_" + std::to_string(number++);
        layout->addWidget(named(new QLabel(QString::fromUtf8(credit)), name.c_str()));
    }
    layout->addStretch(1);
    auto* icons = new QHBoxLayout;
    icons->addWidget(named(new QLabel(QStringLiteral("Icons made by ")), "icons_credit_label"));
    QLabel* author = link_label("icon_author_link_label", QString::fromUtf8(k_icon_author_name));
    connect(author, &QLabel::linkActivated, this, &SettingsWindow::open_icon_author_link);
    icons->addWidget(author);
    icons->addStretch(1);
    layout->addLayout(icons);
    return page;
}

QWidget* SettingsWindow::build_external_apps_tab() {
    auto* page = named(new QWidget, "external_apps_tab");
    m_apps_explanation = named(
        new QLabel(QStringLiteral("You can simply add 3rd Party Applications to Vorlix. You can "
                                  "start this Applications direct inside of the mod editor (Top / "
                                  "Left)")),
        "external_apps_explanation_label");
    m_apps_explanation->setWordWrap(true);
    m_apps_name_label =
        named(new QLabel(QStringLiteral("3rd Application's name")), "external_app_name_label");
    m_apps_path_label =
        named(new QLabel(QStringLiteral("Application (.exe)")), "external_app_path_label");
    m_app_names = named(new QListWidget, "external_app_names_list");
    m_app_paths = named(new QListWidget, "external_app_paths_list");
    m_app_paths->setSelectionMode(QAbstractItemView::NoSelection);
    m_app_paths->setFocusPolicy(Qt::NoFocus);

    auto* menu = named(new QMenu(m_app_names), "external_apps_menu");
    QAction* remove = menu->addAction(QStringLiteral("delete selected"));
    remove->setObjectName(QStringLiteral("delete_selected_app_action"));
    connect(remove, &QAction::triggered, this, &SettingsWindow::delete_selected_external_app);
    m_app_names->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_app_names, &QListWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& at) { menu->popup(m_app_names->mapToGlobal(at)); });
    connect(m_app_names, &QListWidget::currentRowChanged, m_app_paths,
            [this](int row) { m_app_paths->setCurrentRow(row); });

    m_apps_add_label =
        named(new QLabel(QStringLiteral("Add a new Application")), "add_external_app_label");
    m_new_app_name = named(new QLineEdit, "new_app_name_edit");
    m_new_app_path = named(new QLineEdit, "new_app_path_edit");
    auto* browse = named(new QPushButton(QStringLiteral("...")), "browse_app_button");
    connect(browse, &QPushButton::clicked, this, &SettingsWindow::browse_external_app);
    m_add_app = named(new QPushButton(QStringLiteral("add")), "add_app_button");
    connect(m_add_app, &QPushButton::clicked, this, &SettingsWindow::add_external_app);

    auto* layout = new QGridLayout(page);
    layout->setVerticalSpacing(3);
    layout->addWidget(m_apps_explanation, 0, 0, 1, 4);
    layout->addWidget(m_apps_name_label, 1, 0, 1, 2);
    layout->addWidget(m_apps_path_label, 1, 2, 1, 2);
    layout->addWidget(m_app_names, 2, 0, 1, 2);
    layout->addWidget(m_app_paths, 2, 2, 1, 2);
    layout->addWidget(m_apps_add_label, 3, 0, 1, 4);
    layout->addWidget(m_new_app_name, 4, 0, 1, 2);
    layout->addWidget(m_new_app_path, 4, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(browse);
    buttons->addWidget(m_add_app);
    layout->addLayout(buttons, 4, 3);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(2, 1);
    return page;
}

}  // namespace vorlix::gui
