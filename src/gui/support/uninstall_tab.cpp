#include "gui/support/uninstall_tab.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/app/window_ports.h"
#include "gui/support/settings_window.h"
#include "gui/support/support_views_on_ui_thread.h"
#include "gui/support/support_window.h"
#include "gui/widgets/language_caption.h"
#include "gui/widgets/message_boxes.h"
#include "gui/widgets/qt_text.h"
#include "support/uninstall.h"

namespace vorlix::gui {

TooFewOptionsDialog::TooFewOptionsDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("too_few_options_dialog"));
    setWindowTitle(QStringLiteral("Really to less options?"));
    auto* layout = new QVBoxLayout(this);
    m_question = new QLabel(QStringLiteral("Did you see this button? still to less options?"));
    layout->addWidget(m_question);
    auto* yes = new QPushButton(QStringLiteral("yes, please uninstall"));
    yes->setObjectName(QStringLiteral("confirm_uninstall_button"));
    auto* again = new QPushButton(QStringLiteral("i will check again"));
    again->setObjectName(QStringLiteral("check_again_button"));
    again->setDefault(true);
    m_confirm = yes;
    m_check_again = again;
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(yes);
    buttons->addWidget(again);
    layout->addLayout(buttons);
    connect(yes, &QPushButton::clicked, this, [this] {
        hide();
        emit uninstall_confirmed();
    });
    connect(again, &QPushButton::clicked, this, [this] {
        hide();
        emit check_again();
    });
}

void TooFewOptionsDialog::show_language(const LanguageTexts& texts) {
    setWindowTitle(caption_or_designed(texts, "//unsinstalltolessoptions1", *this, windowTitle()));
    show_caption(texts, "//unsinstalltolessoptions2", m_check_again);
    show_caption(texts, "//unsinstalltolessoptions3", m_confirm);
    show_caption(texts, "//unsinstalltolessoptions4", m_question);
}

UninstallTab::UninstallTab(ProgramContext& context, SupportWindow& support,
                           QWidget* settings_window, QWidget* parent)
    : QWidget(parent), m_context(context), m_support(support), m_settings_window(settings_window) {
    setObjectName(QStringLiteral("uninstall_tab"));
    auto* layout = new QVBoxLayout(this);
    m_heading =
        new QLabel(QStringLiteral("If you want to complete DELETE VORLIX and ALL MODS / SKINS"));
    layout->addWidget(m_heading);
    m_subheading = new QLabel(QStringLiteral("You can Uninstall Vorlix here:"));
    layout->addWidget(m_subheading);
    auto* row = new QHBoxLayout;
    auto* reasons_box = new QGroupBox(QStringLiteral("Why you UNINSTALL ?"));
    m_reasons_box = reasons_box;
    reasons_box->setObjectName(QStringLiteral("uninstall_reason_group"));
    auto* reasons_grid = new QGridLayout(reasons_box);
    m_reasons = new QButtonGroup(this);
    const std::vector<std::string> reasons = shown_uninstall_reasons(context.state);
    for (std::size_t i = 0; i < reasons.size(); ++i) {
        auto* button = new QRadioButton(to_qt(reasons[i]));
        button->setObjectName(QStringLiteral("uninstall_reason_%1").arg(i));
        m_reasons->addButton(button, static_cast<int>(i));
        reasons_grid->addWidget(button, static_cast<int>(i / 3), static_cast<int>(i % 3));
    }
    row->addWidget(reasons_box);
    m_other_text = new QLineEdit;
    m_other_text->setObjectName(QStringLiteral("uninstall_other_text_edit"));
    m_other_text->setEnabled(false);
    row->addWidget(m_other_text);
    layout->addLayout(row);

    auto* lock_box = new QGroupBox(QStringLiteral("Locked"));
    lock_box->setObjectName(QStringLiteral("uninstall_lock_group"));
    auto* lock_row = new QHBoxLayout(lock_box);
    m_lock = new QRadioButton(QStringLiteral("Lock"));
    m_lock->setObjectName(QStringLiteral("uninstall_lock_button"));
    m_unlock = new QRadioButton(QStringLiteral("UnLock"));
    m_unlock->setObjectName(QStringLiteral("uninstall_unlock_button"));
    m_lock->setChecked(true);
    lock_row->addWidget(m_lock);
    lock_row->addWidget(m_unlock);
    lock_box->setEnabled(false);
    m_lock_group = lock_box;
    layout->addWidget(lock_box);
    m_uninstall = new QPushButton(QStringLiteral("UNINSTALL NOW"));
    m_uninstall->setObjectName(QStringLiteral("uninstall_button"));
    m_uninstall->setEnabled(false);
    layout->addWidget(m_uninstall);
    m_confirmation = new TooFewOptionsDialog(this);

    connect(m_reasons, &QButtonGroup::idClicked, this, &UninstallTab::choose_reason);
    connect(m_unlock, &QRadioButton::toggled, this, &UninstallTab::set_unlocked);
    connect(m_uninstall, &QPushButton::clicked, this, &UninstallTab::uninstall);
    connect(m_confirmation, &TooFewOptionsDialog::uninstall_confirmed, this,
            &UninstallTab::uninstall);
    connect(m_confirmation, &TooFewOptionsDialog::check_again, this, [this] {
        m_settings_window->close();
        if (m_context.windows.profile_window != nullptr) {
            m_context.windows.profile_window->profile_window_widget()->raise();
        }
    });
}

void UninstallTab::showEvent(QShowEvent* event) {
    show_language();
    QWidget::showEvent(event);
}

void UninstallTab::show_language() {
    const LanguageTexts& texts = m_context.state.language_texts;
    show_caption(texts, "//UninstallString1", m_heading);
    show_caption(texts, "//UninstallString2", m_subheading);
    m_reasons_box->setTitle(caption_or_designed(texts, "//unsinstallradiogroup", *m_reasons_box,
                                                m_reasons_box->title()));
    const std::vector<std::string> reasons = shown_uninstall_reasons(m_context.state);
    for (std::size_t i = 0; i < reasons.size(); ++i) {
        if (QAbstractButton* button = m_reasons->button(static_cast<int>(i))) {
            button->setText(to_qt(reasons[i]));
        }
    }
    show_caption(texts, "//unsinstallbutton", m_uninstall);
    m_confirmation->show_language(texts);
}

void UninstallTab::choose_reason(int index) {
    if (QAbstractButton* button = m_reasons->button(index); button != nullptr) {
        button->setChecked(true);
    }
    m_lock_group->setEnabled(true);
    m_other_text->setEnabled(index == static_cast<int>(k_uninstall_reason_other));
    if (index == static_cast<int>(k_uninstall_reason_too_few_options)) {
        m_confirmation->show();
        m_settings_window->close();
    }
}

void UninstallTab::set_unlocked(bool unlocked) {
    m_unlock->setChecked(unlocked);
    m_lock->setChecked(!unlocked);
    m_uninstall->setEnabled(unlocked);
}

void UninstallTab::uninstall() {
    UninstallChoice choice;
    choice.reason = static_cast<std::size_t>(std::max(0, m_reasons->checkedId()));
    choice.other_text = to_std(m_other_text->text());
    const LocalSettingsValues settings = shown_settings_values(m_context);
    if (m_workers.busy()) {
        return;
    }
    setEnabled(false);
    m_workers.run([this, settings, choice, view = UninstallViewOnUiThread(this, *this),
                   report_view = BugReportViewOnUiThread(&m_support, m_support)] {
        UninstallViewOnUiThread steps = view;
        BugReportViewOnUiThread report_steps = report_view;
        try {
            uninstall_vorlix(m_context.state, settings, choice, steps, report_steps);
        } catch (const std::exception& error) {
            steps.show_message(error.what());
        }
        run_on_ui_thread(this, [this] { setEnabled(true); });
    });
}

UninstallTab::~UninstallTab() {
    m_workers.wait();
}

void UninstallTab::show_message(const std::string& text) {
    show_message_box(this, text);
}

void UninstallTab::end_program() {
    if (m_context.windows.start_screen != nullptr) {
        m_context.windows.start_screen->start_screen_widget()->close();
    }
}

}  // namespace vorlix::gui
