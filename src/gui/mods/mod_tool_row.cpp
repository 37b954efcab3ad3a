/*
 * Builds a row of buttons in one horizontal layout and turns their clicks into signals of the row,
 * so a listener connects to ModToolRow and not to the single buttons. The constructor gives
 * fallback English captions, which show_language and the caption setters replace later. Enabled
 * state and visibility are set by separate methods and do not affect each other.
 */
#include "gui/mods/mod_tool_row.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

#include "core/language_table.h"
#include "gui/widgets/language_caption.h"
#include "gui/widgets/qt_text.h"

#include <string_view>
#include <utility>

namespace vorlix::gui {

// The parent owns the new button, so callers keep a plain pointer and do not delete it. The object
// name is what findChild and style sheet selectors match.
QToolButton* make_tool_button(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    return button;
}

ModToolRow::ModToolRow(QWidget* parent) : QWidget(parent) {
    setObjectName("tool_row");
    auto* tools = new QHBoxLayout(this);
    tools->setContentsMargins(0, 0, 0, 0);
    m_install = new QPushButton("Install selected Mods", this);
    m_install->setObjectName("install_button");
    m_info = make_tool_button(this, "info_button", "info");
    m_options = make_tool_button(this, "options_button", "options");
    m_sound = make_tool_button(this, "sound_button", "play sound");
    m_link = make_tool_button(this, "link_button", "open link");
    m_verify = make_tool_button(this, "verify_button", "verify");
    m_repair = make_tool_button(this, "repair_button", "repair");
    m_admin = new QPushButton("admin form", this);
    m_admin->setObjectName("admin_button");
    // An explicit hide also holds when the row itself is shown later; the button stays away until
    // show_admin_button.
    m_admin->hide();
    // The list type is spelled out because the pointers have two different classes. The order here
    // is the order on screen, left to right.
    for (QWidget* widget : std::initializer_list<QWidget*>{m_install, m_info, m_options, m_sound,
                                                           m_link, m_verify, m_repair, m_admin}) {
        tools->addWidget(widget);
    }
    tools->addStretch(1);
    connect(m_install, &QPushButton::clicked, this, &ModToolRow::install_clicked);
    connect(m_info, &QToolButton::clicked, this, &ModToolRow::info_clicked);
    connect(m_options, &QToolButton::clicked, this, &ModToolRow::options_clicked);
    connect(m_sound, &QToolButton::clicked, this, &ModToolRow::sound_clicked);
    connect(m_link, &QToolButton::clicked, this, &ModToolRow::link_clicked);
    connect(m_verify, &QToolButton::clicked, this, &ModToolRow::verify_clicked);
    connect(m_repair, &QToolButton::clicked, this, &ModToolRow::repair_clicked);
    connect(m_admin, &QPushButton::clicked, this, &ModToolRow::admin_clicked);
}

// Install and admin are not in this table; their texts come through set_install_caption and
// set_admin_caption.
void ModToolRow::show_language(const LanguageTexts& texts) {
    const std::pair<std::string_view, QToolButton*> buttons[] = {
        {k_mod_info_button_key, m_info},     {k_mod_options_button_key, m_options},
        {k_mod_sound_button_key, m_sound},   {k_mod_link_button_key, m_link},
        {k_mod_verify_button_key, m_verify}, {k_mod_repair_button_key, m_repair},
    };
    for (const auto& [key, button] : buttons) {
        show_caption(texts, key, button);
    }
}

// Hidden buttons are switched as well, so one that is shown later already has the right state.
void ModToolRow::set_buttons_enabled(bool enabled) {
    for (QWidget* widget : std::initializer_list<QWidget*>{m_install, m_info, m_options, m_sound,
                                                           m_link, m_verify, m_repair}) {
        widget->setEnabled(enabled);
    }
}

void ModToolRow::set_install_caption(const std::string& caption) {
    m_install->setText(to_qt(caption));
}

void ModToolRow::set_admin_caption(const std::string& caption) {
    m_admin->setText(to_qt(caption));
}

void ModToolRow::show_admin_button() {
    m_admin->show();
}

// A hidden button gives up its place in the layout, and the ones after it move left.
void ModToolRow::set_options_visible(bool visible) {
    m_options->setVisible(visible);
}

void ModToolRow::set_sound_visible(bool visible) {
    m_sound->setVisible(visible);
}

void ModToolRow::set_link_visible(bool visible) {
    m_link->setVisible(visible);
}

void ModToolRow::set_info_visible(bool visible) {
    m_info->setVisible(visible);
}

}  // namespace vorlix::gui
