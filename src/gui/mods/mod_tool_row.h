#pragma once

#include <QWidget>

#include <string>

class QPushButton;
class QToolButton;

namespace vorlix {
struct LanguageTexts;
}

namespace vorlix::gui {

// A flat button with a caption and a role name, as the editor's header and tool row use them.
QToolButton* make_tool_button(QWidget* parent, const char* name, const QString& text);

// The MODS section's tool row: install, info, options, play sound, open link, verify and repair
// of the installed mods, and the admin form's button (shown in admin mode only). The row only
// reports clicks; the window acts.
class ModToolRow : public QWidget {
    Q_OBJECT

public:
    explicit ModToolRow(QWidget* parent = nullptr);

    // The buttons the editor and the batch switch on and off (all but the admin button).
    void set_buttons_enabled(bool enabled);
    void set_install_caption(const std::string& caption);
    void set_admin_caption(const std::string& caption);
    void show_admin_button();
    void set_options_visible(bool visible);
    void set_sound_visible(bool visible);
    void set_link_visible(bool visible);
    void set_info_visible(bool visible);
    // The language's captions of the four tool buttons; a text it lacks stays as shown.
    void show_language(const LanguageTexts& texts);

signals:
    void install_clicked();
    void info_clicked();
    void options_clicked();
    void sound_clicked();
    void link_clicked();
    void verify_clicked();
    void repair_clicked();
    void admin_clicked();

private:
    QPushButton* m_install = nullptr;
    QToolButton* m_info = nullptr;
    QToolButton* m_options = nullptr;
    QToolButton* m_sound = nullptr;
    QToolButton* m_link = nullptr;
    QToolButton* m_verify = nullptr;
    QToolButton* m_repair = nullptr;
    QPushButton* m_admin = nullptr;
};

}  // namespace vorlix::gui
