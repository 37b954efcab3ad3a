#pragma once

#include <QDialog>
#include <QWidget>

#include "app/support/uninstall_actions.h"
#include "gui/app/program_context.h"
#include "gui/widgets/worker_threads.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vorlix::gui {

class SupportWindow;

// The confirmation window "Really to less options?": shown instead of the settings
// window when the reason is "to less mod options".
class TooFewOptionsDialog : public QDialog {
    Q_OBJECT

public:
    explicit TooFewOptionsDialog(QWidget* parent = nullptr);
    // The caption, the question and both buttons in the chosen language, or as designed.
    void show_language(const LanguageTexts& texts);

signals:
    void uninstall_confirmed();
    void check_again();

private:
    QLabel* m_question = nullptr;
    QPushButton* m_check_again = nullptr;
    QPushButton* m_confirm = nullptr;
};

// The settings window's "UNINSTALL" tab: the reason, the lock and "UNINSTALL NOW"
// (uninstall_vorlix); the automatic report goes through the support window.
class UninstallTab : public QWidget, private UninstallView {
    Q_OBJECT

public:
    UninstallTab(ProgramContext& context, SupportWindow& support, QWidget* settings_window,
                 QWidget* parent = nullptr);
    ~UninstallTab() override;

    void choose_reason(int index);
    void set_unlocked(bool unlocked);
    // "UNINSTALL NOW"; also "yes, please uninstall" with the reason already chosen.
    void uninstall();
    TooFewOptionsDialog& confirmation() { return *m_confirmation; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The texts, the reasons and the button in the chosen language, or as designed.
    void show_language();

    // ---- UninstallView ----
    void show_message(const std::string& text) override;
    void end_program() override;

    ProgramContext& m_context;
    SupportWindow& m_support;
    QWidget* m_settings_window;
    QLabel* m_heading = nullptr;
    QLabel* m_subheading = nullptr;
    QGroupBox* m_reasons_box = nullptr;
    QButtonGroup* m_reasons = nullptr;
    QLineEdit* m_other_text = nullptr;
    QRadioButton* m_lock = nullptr;
    QRadioButton* m_unlock = nullptr;
    QWidget* m_lock_group = nullptr;
    QPushButton* m_uninstall = nullptr;
    TooFewOptionsDialog* m_confirmation = nullptr;
    WorkerThreads m_workers{this};
};

}  // namespace vorlix::gui
