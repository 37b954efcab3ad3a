#include "gui/support/support_window.h"

#include "gui/support/support_views_on_ui_thread.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <exception>
#include <string>

#include "gui/app/window_ports.h"
#include "gui/support/settings_window.h"
#include "gui/widgets/language_caption.h"
#include "gui/widgets/message_boxes.h"
#include "gui/widgets/qt_text.h"
#include "platform/error.h"
#include "support/bug_report.h"

namespace vorlix::gui {

SupportWindow::SupportWindow(ProgramContext& context, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_context(context) {
    setObjectName(QStringLiteral("support_window"));
    setWindowTitle(QStringLiteral("Support"));
    setFixedSize(k_width, k_height);
    auto* layout = new QGridLayout(this);
    // The third heading has no designed text: only a language fills it.
    m_headings = {new QLabel(QStringLiteral("Do you have a Technical issue? ")),
                  new QLabel(QStringLiteral("Write us here your Problem / wish. So we can try "
                                            "analyze / fix it in Future")),
                  new QLabel};
    auto* headings = new QVBoxLayout;
    for (QLabel* heading : m_headings) {
        headings->addWidget(heading);
    }
    layout->addLayout(headings, 0, 0, 2, 3);
    m_name_label = new QLabel(QStringLiteral("Name (or eMail for reply)"));
    layout->addWidget(m_name_label, 2, 0);
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("reporter_name_edit"));
    layout->addWidget(m_name, 2, 1, 1, 2);
    m_category_label = new QLabel(QStringLiteral("Please select"));
    layout->addWidget(m_category_label, 3, 0);
    m_category = new QComboBox;
    m_category->setObjectName(QStringLiteral("problem_category_box"));
    m_category->setMaxVisibleItems(18);
    layout->addWidget(m_category, 3, 1, 1, 2);
    m_description_label = new QLabel(QStringLiteral("Description of Problem"));
    layout->addWidget(m_description_label, 4, 0, 1, 3);
    m_description = new QPlainTextEdit;
    m_description->setObjectName(QStringLiteral("report_text_edit"));
    layout->addWidget(m_description, 5, 0, 1, 3);
    m_attachments = new QListWidget;
    m_attachments->setObjectName(QStringLiteral("attached_files_list"));
    layout->addWidget(m_attachments, 6, 0, 2, 2);
    auto* add = new QPushButton(QStringLiteral("+"));
    add->setObjectName(QStringLiteral("add_attachment_button"));
    auto* remove = new QPushButton(QStringLiteral("-"));
    remove->setObjectName(QStringLiteral("remove_attachment_button"));
    layout->addWidget(add, 6, 2);
    layout->addWidget(remove, 7, 2);
    m_send = new QPushButton(QStringLiteral("Send Support.log now"));
    m_send->setObjectName(QStringLiteral("send_button"));
    layout->addWidget(m_send, 8, 0, 1, 3);

    connect(add, &QPushButton::clicked, this, &SupportWindow::choose_attachment);
    connect(remove, &QPushButton::clicked, this, &SupportWindow::remove_selected_attachment);
    connect(m_send, &QPushButton::clicked, this, [this] { send(); });
    show_categories();
    show_captions();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

void SupportWindow::show_in_front() {
    show_categories();
    show_captions();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void SupportWindow::show_categories() {
    const int selected = m_category->currentIndex();
    m_category->clear();
    for (const std::string& category : shown_bug_report_categories(m_context.state)) {
        m_category->addItem(to_qt(category));
    }
    m_category->setCurrentIndex(selected < m_category->count() ? selected : -1);
}

void SupportWindow::show_captions() {
    const LanguageTexts& texts = m_context.state.language_texts;
    for (std::size_t line = 0; line < m_headings.size(); ++line) {
        show_caption(texts, "//BugReportLine" + std::to_string(line + 1), m_headings[line]);
        m_headings[line]->setVisible(!m_headings[line]->text().isEmpty());
    }
    show_caption(texts, "//Name/email", m_name_label);
    show_caption(texts, "//PleaseSelect", m_category_label);
    show_caption(texts, "//DescriptionofProblem", m_description_label);
    show_caption(texts, "//sendreportnowButton", m_send);
}

BugReportForm SupportWindow::form() const {
    BugReportForm form;
    form.name = to_std(m_name->text());
    if (m_category->currentIndex() >= 0) {
        form.category = static_cast<std::size_t>(m_category->currentIndex());
    }
    form.description = to_std(m_description->toPlainText());
    for (int row = 0; row < m_attachments->count(); ++row) {
        form.attachments.emplace_back(to_std(m_attachments->item(row)->text()));
    }
    return form;
}

SupportWindow::~SupportWindow() {
    m_workers.wait();
}

void SupportWindow::send() {
    if (m_workers.busy()) {
        return;
    }
    const LocalSettingsValues settings = shown_settings_values(m_context);
    setEnabled(false);
    m_workers.run([this, settings, report = form(), view = BugReportViewOnUiThread(this, *this)] {
        BugReportViewOnUiThread steps = view;
        try {
            send_bug_report(m_context.state, settings, report, steps);
        } catch (const std::exception& error) {
            steps.show_message(error.what());
        }
        run_on_ui_thread(this, [this] { setEnabled(true); });
    });
}

void SupportWindow::choose_attachment() {
    const QString file = QFileDialog::getOpenFileName(this);
    if (!file.isEmpty()) {
        add_attachment(file);
    }
}

void SupportWindow::add_attachment(const QString& path) {
    m_attachments->addItem(path);
}

void SupportWindow::remove_selected_attachment() {
    if (QListWidgetItem* item = m_attachments->currentItem(); item != nullptr) {
        delete item;
    }
}

void SupportWindow::show_message(const std::string& text) {
    show_message_box(this, text);
}

void SupportWindow::drop_down_categories() {
    m_category->showPopup();
}

void SupportWindow::thank_reporter() {
    if (m_context.windows.profile_window != nullptr) {
        if (QWidget* window = m_context.windows.profile_window->profile_window_widget()) {
            window->raise();
        }
    }
    show_message(std::string(k_report_thanks_message));
    close();
}

void SupportWindow::clear_report_form() {
    m_category->setCurrentIndex(-1);
    m_name->clear();
    m_description->clear();
    m_attachments->clear();
}

}  // namespace vorlix::gui
