/*
 * Lets an administrator translate the program's strings key by key. Opening the window fetches the
 * languages on a worker; picking one makes refresh() load its content into m_content and fill the
 * lists of missing and translated keys. A click on a key shows the German text and prepares the
 * translation field, and saving sends that one string on a worker and then refreshes. m_content is
 * the state the steps share: while it is empty, choosing a key and saving do nothing.
 */
#include "gui/admin/language_editor_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/admin/admin_access.h"
#include "gui/admin/admin_controls.h"
#include "gui/app/program_context.h"
#include "gui/widgets/message_boxes.h"
#include "gui/widgets/qt_text.h"
#include "gui/widgets/ui_handover.h"

namespace vorlix::gui {
namespace {

constexpr QStringView k_save_caption = u"OK Save this String";

QListWidget* key_list(const QString& name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    return list;
}

void show_keys(QListWidget* list, const std::vector<std::string>& keys) {
    list->clear();
    for (const std::string& key : keys) {
        list->addItem(to_qt(key));
    }
}

}  // namespace

LanguageEditorWindow::LanguageEditorWindow(ProgramContext& context)
    : QWidget(nullptr, Qt::Window), m_context(context) {
    setObjectName("language_editor");
    setWindowTitle("Language Editor");
    build();
    // Pairs with run_transfer(), which disables the window; the end of the worker enables it again
    // whether or not the transfer succeeded.
    connect(&m_workers, &WorkerThreads::finished, this, [this] { setEnabled(true); });
}

LanguageEditorWindow::~LanguageEditorWindow() {
    // The transfers capture `this`, so the worker has to end before the widgets and m_content are
    // destroyed.
    m_workers.wait();
}

void LanguageEditorWindow::build() {
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Select the Language to edit. ", this), 0, 0);
    m_languages = new QComboBox(this);
    m_languages->setObjectName("language_box");
    layout->addWidget(m_languages, 1, 0);
    m_missing_label = new QLabel("Missing", this);
    m_translated_label = new QLabel("Allready", this);
    m_missing = key_list("missing_keys_list", this);
    m_translated = key_list("translated_keys_list", this);
    layout->addWidget(m_missing_label, 2, 0);
    // The lists span rows 3 to 8, the same six rows that the right column fills from the German
    // text down to the second save button.
    layout->addWidget(m_missing, 3, 0, 6, 1);
    layout->addWidget(m_translated_label, 2, 1);
    layout->addWidget(m_translated, 3, 1, 6, 1);

    layout->addWidget(new QLabel("Text in German:", this), 2, 2);
    m_german_text = new QPlainTextEdit(this);
    m_german_text->setObjectName("german_text");
    m_german_text->setReadOnly(true);
    layout->addWidget(m_german_text, 3, 2);
    QPushButton* translate_button = admin_button("Googe Translate", "translate_button", this);
    layout->addWidget(translate_button, 4, 2);
    m_translate_label = new QLabel("Translate here to: (selected Language)", this);
    layout->addWidget(m_translate_label, 5, 2);
    m_translation = new QLineEdit(this);
    m_translation->setObjectName("translation_edit");
    layout->addWidget(m_translation, 6, 2);
    m_save_missing = admin_button(k_save_caption.toString(), "save_missing_button", this);
    m_save_translated = admin_button(k_save_caption.toString(), "save_translated_button", this);
    layout->addWidget(m_save_missing, 7, 2);
    layout->addWidget(m_save_translated, 8, 2);
    // Neither save button shows until a key is chosen; choose_key() then shows the one that
    // belongs to the clicked list.
    m_save_missing->hide();
    m_save_translated->hide();
    resize(900, 520);

    connect(m_languages, &QComboBox::currentTextChanged, this, [this] { refresh(); });
    // itemClicked comes from the user's click alone, so choose_key() can drop the other list's
    // current item without setting off that list's handler.
    connect(m_missing, &QListWidget::itemClicked, this,
            [this] { choose_key(m_missing, m_translated, m_save_missing); });
    connect(m_translated, &QListWidget::itemClicked, this,
            [this] { choose_key(m_translated, m_missing, m_save_translated); });
    connect(m_save_missing, &QPushButton::clicked, this, [this] { save_string(); });
    connect(m_save_translated, &QPushButton::clicked, this, [this] { save_string(); });
    connect(translate_button, &QPushButton::clicked, this, [this] { translate(); });
}

void LanguageEditorWindow::open_editor() {
    if (!admin_reachable(m_context.state)) {
        return;
    }
    bring_up_admin_window(this);
    run_transfer([this] {
        const std::optional<std::vector<std::string>> languages =
            open_language_editor(m_context.state, *this);
        run_on_ui_thread(this, [&] {
            if (languages) {
                // Adding the first entry to an empty box makes it current, which would start
                // refresh() for a language nobody picked. With the signals blocked and the index
                // back at -1, the first pick by the user, even of the first entry, counts as a
                // change.
                const QSignalBlocker quiet(m_languages);
                m_languages->clear();
                for (const std::string& language : *languages) {
                    m_languages->addItem(to_qt(language));
                }
                m_languages->setCurrentIndex(-1);
            }
        });
    });
}

void LanguageEditorWindow::refresh() {
    const std::string language = to_std(m_languages->currentText());
    // Emptied before the language is checked, so that a box without a selection, or a load that
    // fails, leaves no keys of the previous language to be saved under the wrong one.
    m_missing->clear();
    m_translated->clear();
    m_content.reset();
    if (language.empty()) {
        return;
    }
    m_missing_label->setText(to_qt("Missing Strings of: " + language));
    m_translated_label->setText(to_qt("Allready translated Strings of: " + language));
    m_translate_label->setText(to_qt("Translate HERE to: " + language));
    // Unlike the transfers, this runs on the calling thread; save_string() therefore hands
    // refresh() over to the user-interface thread.
    m_content = load_language_editor(m_context.state, *this, language);
    if (m_content) {
        show_keys(m_missing, m_content->keys.missing);
        show_keys(m_translated, m_content->keys.translated);
    }
}

void LanguageEditorWindow::choose_key(QListWidget* list, QListWidget* other, QPushButton* save) {
    QListWidgetItem* item = list->currentItem();
    if (item == nullptr || !m_content) {
        return;
    }
    other->clearSelection();
    // clearSelection() alone removes the highlight but keeps the current item. save_string() goes
    // by the current item, so it has to be dropped too.
    other->setCurrentItem(nullptr);
    // The `save` pointer also tells which list was clicked, so just one of the two buttons is
    // visible afterwards.
    m_save_missing->setVisible(save == m_save_missing);
    m_save_translated->setVisible(save == m_save_translated);
    save->setDefault(true);
    m_translation->setFocus();
    const std::string key = to_std(item->text());
    m_german_text->setPlainText(to_qt(m_content->german_text(key)));
    // A translated key starts from its present translation, a missing one from an empty field, so
    // text typed for the previous key is not carried over.
    m_translation->setText(save == m_save_translated ? to_qt(m_content->translation(key))
                                                     : QString());
}

void LanguageEditorWindow::save_string() {
    const QListWidgetItem* item =
        m_missing->currentItem() ? m_missing->currentItem() : m_translated->currentItem();
    if (item == nullptr || !m_content) {
        return;
    }
    // The language comes from the loaded content, to which the listed keys belong. All three
    // values are copied into the transfer, so the worker reads no widget.
    const std::string language = m_content->language;
    const std::string key = to_std(item->text());
    const std::string text = to_std(m_translation->text());
    run_transfer([this, language, key, text] {
        if (save_language_string(m_context.state, *this, language, key, text)) {
            run_on_ui_thread(this, [&] { refresh(); });
        }
    });
}

void LanguageEditorWindow::translate() {
    open_translate_page(m_context.state, m_context.shell, *this,
                        to_std(m_german_text->toPlainText()));
}

void LanguageEditorWindow::run_transfer(std::function<void()> transfer) {
    // Disabled before the worker starts, so a second click on a save button cannot begin another
    // transfer meanwhile.
    setEnabled(false);
    m_workers.run(std::move(transfer));
}

void LanguageEditorWindow::log(const std::string& line) {
    m_context.state.log.add_log_line(line);
}

void LanguageEditorWindow::show_message(const std::string& text) {
    // Transfers call this from their worker, while a box may only be shown on the user-interface
    // thread.
    run_on_ui_thread(this, [&] { show_message_box(this, text); });
}

}  // namespace vorlix::gui
