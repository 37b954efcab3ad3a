/*
 * Shows the server settings as one line edit per field and saves them together, next to a column
 * of uploads and language file actions. The order of admin::server_settings_fields() fixes the
 * order of m_fields, and fill() and save() exchange values by that index alone. Slow work goes
 * through run_in_background() with copies of the widget values. The "Enabled" radio button has two
 * roles: it unlocks the program uploads and is passed along when the settings are saved.
 */
#include "gui/admin/admin_server_settings_tab.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/admin/server_settings_actions.h"
#include "core/server_settings.h"
#include "gui/admin/admin_controls.h"
#include "gui/app/program_context.h"
#include "gui/widgets/qt_text.h"
#include "gui/widgets/window_action.h"

namespace vorlix::gui {
namespace {

namespace line = server_settings_line;

}  // namespace

AdminServerSettingsTab::AdminServerSettingsTab(ProgramContext& context, QWidget* parent)
    : AdminTab(context, "admin_server_settings_tab", parent) {
    // The layout installs itself on this widget; both build functions fetch it again through
    // layout(), so it has to come first.
    new QGridLayout(this);
    build_fields();
    build_uploads();
}

// Adds a row per field, then the bug report count and the save button below them. With five fields
// these would take rows 0 to 4, the count row 5 and the button row 6.
void AdminServerSettingsTab::build_fields() {
    auto* grid = static_cast<QGridLayout*>(layout());
    int row = 0;
    for (const admin::ServerSettingsField& field : admin::server_settings_fields()) {
        grid->addWidget(new QLabel(field.label, this), row, 0);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString("server_settings_line_%1_edit").arg(field.line));
        grid->addWidget(edit, row, 1);
        // Digests cannot be typed, only read from a chosen program file. Read-only stops the user
        // but not setText(), so fill() and read_digest() can still change them.
        if (field.line == line::k_win32_digest || field.line == line::k_win64_digest) {
            edit->setReadOnly(true);
            auto* read_new = admin_button(
                "read new", QString("read_digest_line_%1_button").arg(field.line), this);
            grid->addWidget(read_new, row, 2);
            connect(read_new, &QPushButton::clicked, this, [this, edit] { read_digest(edit); });
        }
        // Digest edits are added too, so save() sends them with the rest and the indexes stay in
        // step with the field list.
        m_fields.push_back(edit);
        ++row;
    }
    grid->addWidget(new QLabel("BugReport ID count", this), row, 0);
    m_bug_report_count = new QLineEdit(this);
    m_bug_report_count->setObjectName("bug_report_count_edit");
    grid->addWidget(m_bug_report_count, row, 1);
    auto* save_button = admin_button("save changes", "save_server_settings_button", this);
    grid->addWidget(save_button, row + 1, 1);
    connect(save_button, &QPushButton::clicked, this, [this] { save(); });
}

// Fills column 3, beside the fields.
void AdminServerSettingsTab::build_uploads() {
    auto* grid = static_cast<QGridLayout*>(layout());
    auto* replay = admin_button("upload new server Replay", "upload_server_replay_button", this);
    grid->addWidget(replay, 0, 3);
    connect(replay, &QPushButton::clicked, this, [this] {
        if (const auto file = choose_file("*.wotreplay")) {
            run_in_background(
                [this, file] { upload_server_replay(m_context.state, *this, *file); });
        }
    });

    auto* warning = new QGroupBox("DON'T USE THIS! (program upload)", this);
    auto* disabled = new QRadioButton("Disabled", warning);
    disabled->setObjectName("program_upload_disabled_radio");
    // The two radio buttons share the group box as parent and exclude each other, so the uploads
    // start out locked.
    disabled->setChecked(true);
    m_uploads_enabled = new QRadioButton("Enabled", warning);
    m_uploads_enabled->setObjectName("program_upload_enabled_radio");
    auto* switch_layout = new QGridLayout(warning);
    switch_layout->addWidget(disabled, 0, 0);
    switch_layout->addWidget(m_uploads_enabled, 0, 1);
    grid->addWidget(warning, 1, 3, 2, 1);
    m_upload_beta = admin_button("THIS EXE UPLOAD BETA", "upload_beta_program_button", this);
    m_upload_release =
        admin_button("THIS EXE UPLOAD RELEASE", "upload_release_program_button", this);
    grid->addWidget(m_upload_beta, 3, 3);
    grid->addWidget(m_upload_release, 4, 3);
    for (auto [button, channel] : {std::pair{m_upload_beta, ProgramChannel::beta},
                                   std::pair{m_upload_release, ProgramChannel::release}}) {
        // Starts disabled to match the preselected "Disabled"; the toggled handler below changes
        // it from then on.
        button->setEnabled(false);
        connect(button, &QPushButton::clicked, this, [this, channel] {
            run_in_background(
                [this, channel] { upload_running_program(m_context.state, *this, channel); });
        });
    }
    // Choosing "Disabled" unchecks this button, so the one signal both unlocks and locks the
    // uploads.
    connect(m_uploads_enabled, &QRadioButton::toggled, this, [this](bool enabled) {
        m_upload_beta->setEnabled(enabled);
        m_upload_release->setEnabled(enabled);
    });

    auto* edit_languages = admin_button("Edit Language File", "edit_language_file_button", this);
    m_reupload_languages =
        admin_button("Reupload Language Files", "reupload_language_file_button", this);
    m_reupload_languages->setEnabled(false);
    auto* translations =
        admin_button("Edit Language's / Translations", "edit_translations_button", this);
    grid->addWidget(edit_languages, 5, 3);
    grid->addWidget(m_reupload_languages, 6, 3);
    grid->addWidget(translations, 7, 3);
    connect(edit_languages, &QPushButton::clicked, this, [this] {
        // The reupload button is unlocked only once the language file has been opened
        // successfully, and it stays unlocked afterwards.
        if (run_window_action(this, m_context.state.log,
                              [this] { open_language_file(m_context.state, m_context.shell); })) {
            m_reupload_languages->setEnabled(true);
        }
    });
    connect(m_reupload_languages, &QPushButton::clicked, this, [this] {
        run_in_background([this] { reupload_language_file(m_context.state, *this); });
    });
    connect(translations, &QPushButton::clicked, this, [this] {
        // The request goes out before the fetch is started, so a receiver cannot assume that the
        // newly fetched file is already there.
        emit language_editor_requested();
        run_in_background([this] { fetch_language_file(m_context.state, *this); });
    });
}

// Does nothing during background work. The shorter of the two lists limits the loop, so a field
// without a loaded value keeps its text.
void AdminServerSettingsTab::fill() {
    if (busy()) {
        return;
    }
    const ServerSettingsTabContent content = load_server_settings_tab(m_context.state);
    for (std::size_t index = 0; index < m_fields.size() && index < content.fields.size(); ++index) {
        m_fields[index]->setText(to_qt(content.fields[index]));
    }
    m_bug_report_count->setText(to_qt(content.bug_report_count));
}

// Collects every field in the order of m_fields, changed or not, because the values carry no line
// number of their own. All widgets are read before the background work starts.
void AdminServerSettingsTab::save() {
    admin::ServerSettingsValues values;
    for (const QLineEdit* field : m_fields) {
        values.push_back(to_std(field->text()));
    }
    const std::string count = to_std(m_bug_report_count->text());
    const bool publishing = m_uploads_enabled->isChecked();
    run_in_background([this, values, count, publishing] {
        save_server_settings_tab(m_context.state, *this, values, count, publishing);
    });
}

// Only fills in the field; the new digest reaches the server with the next save(). A cancelled
// dialog or an unreadable file leaves the old digest in place.
void AdminServerSettingsTab::read_digest(QLineEdit* field) {
    if (const auto file = choose_file("*.exe")) {
        if (const auto digest = read_exe_digest(*file, *this)) {
            field->setText(to_qt(*digest));
        }
    }
}

}  // namespace vorlix::gui
