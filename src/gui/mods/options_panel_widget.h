#pragma once

#include <QWidget>

#include <array>

#include "core/live_log.h"
#include "gui/mods/options_panel_port.h"
#include "mods/media_files.h"
#include "mods/option_catalog.h"
#include "mods/options_panel.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QTabBar;
class QTimer;

namespace vorlix::gui {

// The options panel overlay: the title, "save options", the page tabs with "X", and one radio
// group per option in a scrolling area. It lies exactly over the mod list it covers; every click
// goes to the editor's options panel, which decides what happens and calls back through the port.
// The mod editor window places it over its mod list; the pictures of the option under the pointer
// leave through option_pictures_shown.
class OptionsPanelWidget : public QWidget, public OptionsPanelPort {
    Q_OBJECT

public:
    // A failing step is logged in `log` and shown.
    OptionsPanelWidget(OptionsPanel& panel, LiveLog& log, QWidget* parent);

    QWidget* panel_widget() override { return this; }
    void fill(const OptionsPanelContents& contents) override;
    void show_on_top() override;
    void hide() override;
    void start_picture_timer() override;
    void stop_picture_timer() override;

    // One picture-timer step for a pointer at `global_position`: the group under it, when it lies
    // below the top of the scrolling area, shows its pictures.
    void check_pointer(const QPoint& global_position);

    QGroupBox* group(int option) const;
    QTabBar* tabs() const { return m_tabs; }
    QPushButton* save_button() const { return m_save; }
    QPushButton* close_button() const { return m_close; }
    QPushButton* install_button() const { return m_install; }
    QTimer* picture_timer() const { return m_picture_timer; }

signals:
    // Slot 0 for the large picture and the first small one, slots 1 and 2 for the other small
    // ones; an empty slot clears its place.
    void option_pictures_shown(const vorlix::PictureSlots& pictures);

private:
    struct RadioGroup {
        QGroupBox* box = nullptr;
        QButtonGroup* buttons = nullptr;
    };

    void fill_group(RadioGroup& group, const OptionGroup& option);
    void change_tab(int index);
    // A model handler; its failure is shown in a message box and the panel stays usable.
    template <typename Step>
    void run_step(Step&& step);

    OptionsPanel& m_panel;
    LiveLog& m_log;
    QLabel* m_title = nullptr;
    QPushButton* m_save = nullptr;
    QTabBar* m_tabs = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_install = nullptr;
    QScrollArea* m_scroll = nullptr;
    std::array<RadioGroup, k_max_options> m_groups;
    QTimer* m_picture_timer = nullptr;
    bool m_filling = false;
};

}  // namespace vorlix::gui
