/*
 * Builds the admin tab that blocks the server for users or beta testers and edits the message
 * shown with it, and ties its controls to the blocked-server actions. Those actions run in the
 * background: widgets are read beforehand on the UI thread, values are copied into the job, and
 * results come back through run_on_ui_thread. The text of the language box is the tab's mode:
 * empty means the main message with its boxes and picture, anything else a translation of the
 * message alone. Both loading and saving follow it.
 */
#include "gui/admin/admin_blocked_server_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/admin/blocked_server_actions.h"
#include "core/language_table.h"
#include "gui/admin/admin_controls.h"
#include "gui/app/program_context.h"
#include "gui/widgets/qt_text.h"
#include "gui/widgets/ui_handover.h"

namespace vorlix::gui {

AdminBlockedServerTab::AdminBlockedServerTab(ProgramContext& context, QWidget* parent)
    : AdminTab(context, "admin_blocked_server_tab", parent) {
    auto* grid = new QGridLayout(this);
    m_check = admin_button("Check Server State", "check_server_state_button", this);
    m_picture = new QLabel(this);
    m_picture->setObjectName("block_picture_label");
    m_block_users = new QCheckBox("Block Server for USERS", this);
    m_block_users->setObjectName("block_users_box");
    m_block_beta = new QCheckBox("Block Server for BETA TESTER", this);
    m_block_beta->setObjectName("block_beta_box");
    m_message = new QPlainTextEdit(this);
    m_message->setObjectName("block_message_text");
    m_language = new QComboBox(this);
    m_language->setObjectName("block_language_combo");
    m_language->setEditable(true);
    m_language->setToolTip(
        "Select here Languages to translate the server Message\n(clean the combobox text to edit "
        "the main message again)");
    auto* save_button = admin_button("Save changes on Server", "save_block_button", this);
    auto* picture = admin_button("Upload / replace picture", "upload_block_picture_button", this);
    auto* delete_picture =
        admin_button("delete pic on server", "delete_block_picture_button", this);
    auto* sound = admin_button("Upload / replace Sound File", "upload_ready_sound_button", this);
    grid->addWidget(m_check, 0, 0);
    grid->addWidget(m_picture, 1, 0, 1, 2);
    grid->addWidget(m_block_users, 2, 0);
    grid->addWidget(m_block_beta, 2, 1);
    grid->addWidget(m_language, 3, 0, 1, 2);
    grid->addWidget(m_message, 4, 0, 1, 2);
    grid->addWidget(save_button, 5, 0);
    grid->addWidget(picture, 5, 1);
    grid->addWidget(delete_picture, 6, 1);
    grid->addWidget(sound, 6, 0);
    // Hidden while a translation is edited, as these belong to the main message; saving and the
    // sound upload stay available.
    m_main_only = {m_picture, m_block_users, m_block_beta, m_check, picture, delete_picture};
    // Hidden until a server state has been loaded. The check button is left out, since it is the
    // way to load one.
    m_controls = {m_message,   m_picture, m_block_users,  m_block_beta, m_language,
                  save_button, picture,   delete_picture, sound};
    show_controls(false);

    connect(m_check, &QPushButton::clicked, this, [this] { check_state(); });
    // The box is editable, so this fires on typed text as well as on a picked entry, and also when
    // the text is cleared.
    connect(m_language, &QComboBox::currentTextChanged, this,
            [this](const QString& language) { choose_language(language); });
    connect(save_button, &QPushButton::clicked, this, [this] { save(); });
    connect(picture, &QPushButton::clicked, this, [this] {
        // The file is chosen on the UI thread before the job starts. An empty choice is passed on
        // too, whereas the sound upload starts only with a file.
        const auto file = choose_file("*.JPG *.jpg");
        run_in_background([this, file] { upload_block_picture(m_context.state, *this, file); });
    });
    connect(delete_picture, &QPushButton::clicked, this, [this] {
        run_in_background([this] { delete_block_picture(m_context.state, *this); });
    });
    connect(sound, &QPushButton::clicked, this, [this] {
        if (const auto file = choose_file("*.mp3")) {
            run_in_background([this, file] { upload_ready_sound(m_context.state, *this, file); });
        }
    });
}

void AdminBlockedServerTab::show_controls(bool shown) {
    for (QWidget* control : m_controls) {
        control->setVisible(shown);
    }
}

void AdminBlockedServerTab::check_state() {
    // Clearing and filling the box changes its text, which would call choose_language with an
    // empty text and from there this function again.
    const QSignalBlocker quiet(m_language);
    m_language->clear();
    // The empty entry stands for the main message. Being the first one added, it becomes the
    // current one, so the box matches the state loaded below.
    m_language->addItem(QString());
    for (const std::string& language : available_languages(m_context.state.language_table)) {
        m_language->addItem(to_qt(language));
    }
    run_in_background([this] {
        const std::optional<admin::BlockState> block = check_server_state(m_context.state, *this);
        // Without a state the controls stay as they are, hidden if none was loaded before.
        if (!block) {
            return;
        }
        // The lambda refers to `block` in this job's frame, so it has to finish before
        // run_on_ui_thread returns.
        run_on_ui_thread(this, [&] {
            show_text_lines(m_message, block->message);
            m_block_users->setChecked(block->users);
            // Without a picture an empty pixmap is set, which removes the one from an earlier
            // check.
            m_block_beta->setChecked(block->beta);
            m_picture->setPixmap(block->picture ? QPixmap(to_qt(block->picture->string()))
                                                : QPixmap());
            show_controls(true);
        });
    });
}

void AdminBlockedServerTab::choose_language(const QString& language) {
    const bool main_message = language.isEmpty();
    for (QWidget* control : m_main_only) {
        control->setVisible(main_message);
    }
    if (main_message) {
        // Going back to the main message loads the state again, which replaces unsaved edits in
        // the message and the boxes.
        check_state();
        return;
    }
    // Emptied before loading, so that when no translation comes back the previous text is not
    // taken for one.
    m_message->clear();
    const std::string chosen = to_std(language);
    run_in_background([this, chosen] {
        if (const auto message = load_block_translation(m_context.state, *this, chosen)) {
            run_on_ui_thread(this, [&] { show_text_lines(m_message, *message); });
        }
    });
}

void AdminBlockedServerTab::save() {
    // No language means that the main message is saved.
    std::optional<std::string> language;
    if (!m_language->currentText().isEmpty()) {
        language = to_std(m_language->currentText());
    }
    admin::BlockState block;
    // The boxes are read even while hidden for a translation, and then hold the values last loaded
    // or set. The picture is left unset, as it has its own buttons.
    block.users = m_block_users->isChecked();
    block.beta = m_block_beta->isChecked();
    block.message = text_lines(m_message);
    run_in_background(
        [this, language, block] { save_block_changes(m_context.state, *this, language, block); });
}

}  // namespace vorlix::gui
