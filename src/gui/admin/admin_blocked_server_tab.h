#pragma once

#include <vector>

#include "gui/admin/admin_tab.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace vorlix::gui {

// The admin form's "Blocked Server" tab: the maintenance block for players and for beta users,
// its message (and its translations), picture and ready sound. At first only "Check Server
// State" shows.
class AdminBlockedServerTab : public AdminTab {
    Q_OBJECT

public:
    explicit AdminBlockedServerTab(ProgramContext& context, QWidget* parent = nullptr);

private:
    void check_state();
    void choose_language(const QString& language);
    void save();
    // The block's controls, hidden until the state was read.
    void show_controls(bool shown);

    QPushButton* m_check = nullptr;
    QPlainTextEdit* m_message = nullptr;
    QLabel* m_picture = nullptr;
    QCheckBox* m_block_users = nullptr;
    QCheckBox* m_block_beta = nullptr;
    QComboBox* m_language = nullptr;
    // Shown only without a language chosen.
    std::vector<QWidget*> m_main_only;
    std::vector<QWidget*> m_controls;
};

}  // namespace vorlix::gui
