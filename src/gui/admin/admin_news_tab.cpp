/*
 * Edits the news catalog of one language at a time, manages the news files on the server and adds
 * entries with an optional picture. Click handlers copy the widget contents, background work does
 * the loading and uploading, and results return to the widgets through run_on_ui_thread(). Work
 * that changes the server also passes a follow-up that reloads the file list or the catalog,
 * except for the catalog upload, whose text is already in the editor.
 */
#include "gui/admin/admin_news_tab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/admin/news_admin_actions.h"
#include "core/language_table.h"
#include "gui/admin/admin_controls.h"
#include "gui/app/program_context.h"
#include "gui/widgets/qt_text.h"
#include "gui/widgets/ui_handover.h"

namespace vorlix::gui {

AdminNewsTab::AdminNewsTab(ProgramContext& context, QWidget* parent)
    : AdminTab(context, "admin_news_tab", parent) {
    auto* grid = new QGridLayout(this);
    m_language = new QComboBox(this);
    m_language->setObjectName("news_language_combo");
    m_catalog = new QPlainTextEdit(this);
    m_catalog->setObjectName("news_catalog_text");
    // The editor and its upload button stay off until choose_language() runs, because an upload
    // needs a language to go to.
    m_catalog->setEnabled(false);
    m_upload_catalog = admin_button("upload catalog", "upload_news_catalog_button", this);
    m_upload_catalog->setEnabled(false);
    auto* upload_file = admin_button("upload a new file", "upload_news_file_button", this);
    auto* delete_file =
        admin_button("Delete selected File on Server", "delete_news_file_button", this);
    m_files = new QListWidget(this);
    m_files->setObjectName("news_file_list");
    m_files->setSortingEnabled(true);
    grid->addWidget(new QLabel("Select Language", this), 0, 0);
    grid->addWidget(m_language, 0, 1);
    grid->addWidget(new QLabel("News Catalog", this), 1, 0);
    grid->addWidget(m_catalog, 2, 0, 1, 2);
    grid->addWidget(m_upload_catalog, 3, 0);
    grid->addWidget(m_files, 2, 2);
    grid->addWidget(upload_file, 3, 2);
    grid->addWidget(delete_file, 4, 2);
    grid->addWidget(new QLabel("Standart Height of Image: 300", this), 4, 0);
    build_entry();

    // textActivated reports only a choice made by the user. The clearing and refilling in fill()
    // therefore loads no catalog.
    connect(m_language, &QComboBox::textActivated, this,
            [this](const QString& language) { choose_language(language); });
    connect(m_upload_catalog, &QPushButton::clicked, this, [this] {
        const std::string language = to_std(m_language->currentText());
        const TextList lines = text_lines(m_catalog);
        run_in_background([this, language, lines] {
            upload_news_catalog(m_context.state, *this, language, lines);
        });
    });
    connect(upload_file, &QPushButton::clicked, this, [this] {
        // A cancelled dialog gives no file and nothing starts. Otherwise the follow-up lists the
        // server's files again to pick up the new one.
        if (const auto file = choose_file(QString())) {
            run_in_background([this, file] { upload_news_file(m_context.state, *this, *file); },
                              [this] { list_files(); });
        }
    });
    connect(delete_file, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem* item = m_files->currentItem()) {
            // The name is copied out of the item because list_files() clears the list and deletes
            // its items.
            const std::string name = to_std(item->text());
            run_in_background([this, name] { delete_news_file(m_context.state, *this, name); },
                              [this] { list_files(); });
        }
    });
}

void AdminNewsTab::build_entry() {
    // The cast relies on the constructor having installed a QGridLayout on this widget before
    // calling here.
    auto* grid = static_cast<QGridLayout*>(layout());
    m_title = new QLineEdit(this);
    m_title->setObjectName("news_entry_title_edit");
    m_title->setPlaceholderText("Title of a new entry");
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName("news_entry_text");
    m_picture = new QLineEdit(this);
    m_picture->setObjectName("news_entry_picture_edit");
    m_picture->setPlaceholderText("Picture (optional)");
    auto* choose_picture = admin_button("...", "choose_news_picture_button", this);
    auto* add = admin_button("add entry", "add_news_entry_button", this);
    grid->addWidget(m_title, 5, 0, 1, 2);
    grid->addWidget(m_text, 6, 0, 1, 2);
    grid->addWidget(m_picture, 7, 0);
    grid->addWidget(choose_picture, 7, 1);
    grid->addWidget(add, 8, 0);
    connect(choose_picture, &QPushButton::clicked, this, [this] {
        if (const auto file = choose_file(QString())) {
            m_picture->setText(to_qt(file->string()));
        }
    });
    connect(add, &QPushButton::clicked, this, [this] {
        NewsEntryDraft draft{to_std(m_language->currentText()), to_std(m_title->text()),
                             text_lines(m_text), std::nullopt};
        // An empty field leaves the picture as nullopt, so the entry goes out without one instead
        // of with an empty path.
        if (!m_picture->text().isEmpty()) {
            draft.picture = std::filesystem::path(to_std(m_picture->text()));
        }
        run_in_background([this, draft] { add_news_entry(m_context.state, *this, draft); },
                          [this] { choose_language(m_language->currentText()); });
    });
}

// Rebuilds the language choice without loading a catalog, then starts the file listing.
void AdminNewsTab::fill() {
    m_language->clear();
    for (const std::string& language : available_languages(m_context.state.language_table)) {
        m_language->addItem(to_qt(language));
    }
    // A combo box selects the first item added to it, which would look like a chosen language
    // although no catalog was loaded for it.
    m_language->setCurrentIndex(-1);
    list_files();
}

// Asks the server in the background and touches the list widget only on the UI thread. No result
// leaves the old list in place, while an empty result clears it. The lambda uses names by
// reference, so the handover has to finish before this work does.
void AdminNewsTab::list_files() {
    run_in_background([this] {
        if (const auto names = list_news_files(m_context.state, *this)) {
            run_on_ui_thread(this, [&] {
                m_files->clear();
                for (const std::string& name : *names) {
                    m_files->addItem(to_qt(name));
                }
            });
        }
    });
}

// Serves both the language selector and the reload after a new entry, so unsaved text in the
// catalog editor is replaced in either case.
void AdminNewsTab::choose_language(const QString& language) {
    m_catalog->setEnabled(true);
    m_upload_catalog->setEnabled(true);
    const std::string chosen = to_std(language);
    run_in_background([this, chosen] {
        if (const auto catalog = load_news_catalog(m_context.state, *this, chosen)) {
            run_on_ui_thread(this, [&] { show_text_lines(m_catalog, *catalog); });
        }
    });
}

}  // namespace vorlix::gui
