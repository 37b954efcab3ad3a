/*
 * Collects a player's skin file, name, creator and pictures in a form and sends them from a worker
 * thread. The form is checked and copied on the main thread, then the worker reports through
 * WorkerView, which runs the window's own view methods on the main thread. While the upload takes
 * the windows, the keep-alive is stopped and the editor, profile and upload windows are disabled;
 * giving them back reverses both. The atomic m_upload_done tells the main thread whether a worker
 * is still running, and it guards both a new send and the destruction of the window.
 */
#include "gui/skins/skin_upload_window.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <exception>

#include "gui/app/server_timers.h"
#include "gui/app/window_ports.h"
#include "gui/widgets/message_boxes.h"
#include "gui/widgets/ui_handover.h"

namespace vorlix::gui {

namespace {

// An absent or empty translation gives the designed text, so a label is not left blank by an
// incomplete language table.
QString caption(const AppState& state, std::string_view key, const char* designed) {
    const auto found = state.language_texts.captions.find(key);
    return found != state.language_texts.captions.end() && !found->second.empty()
               ? QString::fromStdString(found->second)
               : QString::fromUtf8(designed);
}

}  // namespace

// The worker's steps, handed to the window on the main thread.
class SkinUploadWindow::WorkerView : public SkinUploadView {
public:
    // The pointer is a QPointer, which Qt sets to null when the window is destroyed. The steps
    // below capture their arguments by reference, so they depend on the handover finishing a step
    // before it returns.
    explicit WorkerView(SkinUploadWindow& window) : m_window(&window) {}

    void show_message(const std::string& text) override {
        run_on_ui_thread(m_window, [&] { m_window->show_message(text); });
    }
    void take_windows() override {
        run_on_ui_thread(m_window, [&] { m_window->take_windows(); });
    }
    void set_progress_maximum(std::int64_t bytes) override {
        run_on_ui_thread(m_window, [&] { m_window->set_progress_maximum(bytes); });
    }
    void give_back_windows() override {
        run_on_ui_thread(m_window, [&] { m_window->give_back_windows(); });
    }
    void close_and_clear_form() override {
        run_on_ui_thread(m_window, [&] { m_window->close_and_clear_form(); });
    }

private:
    QPointer<SkinUploadWindow> m_window;
};

SkinUploadWindow::SkinUploadWindow(ProgramContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_context(context),
      m_worker_view(std::make_unique<WorkerView>(*this)) {
    setObjectName(QStringLiteral("skin_upload_window"));
    setWindowTitle(QStringLiteral("upload a Skin"));
    resize(601, 267);
    build();
}

// A plain join could wait forever, because the worker may itself be waiting for a step on this
// thread. Events are therefore served, for up to 20 ms at a time, until the worker reports its
// end. A window that never sent anything starts with the flag true and skips the loop.
SkinUploadWindow::~SkinUploadWindow() {
    while (!m_upload_done) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    if (m_upload_thread.joinable()) {
        m_upload_thread.join();
    }
}

void SkinUploadWindow::build() {
    const AppState& state = m_context.state;
    auto* layout = new QGridLayout(this);
    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("skin_file_edit"));
    m_file->setReadOnly(true);
    m_browse = new QPushButton(QStringLiteral(". . ."), this);
    m_browse->setObjectName(QStringLiteral("browse_skin_file_button"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("skin_name_edit"));
    m_creator = new QLineEdit(this);
    m_creator->setObjectName(QStringLiteral("skin_creator_edit"));
    m_pictures = new QListWidget(this);
    m_pictures->setObjectName(QStringLiteral("skin_pictures_list"));
    m_add_image = new QPushButton(caption(state, "//SkinUserAddImage", "Add Image"), this);
    m_add_image->setObjectName(QStringLiteral("add_picture_button"));
    m_remove_image = new QPushButton(caption(state, "//SkinUserDeleteImage", "remove Image"), this);
    m_remove_image->setObjectName(QStringLiteral("remove_picture_button"));
    m_remove_image->setEnabled(false);
    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("picture_preview"));
    m_preview->setFixedSize(200, 112);
    m_preview->setAlignment(Qt::AlignCenter);
    m_send = new QPushButton(QStringLiteral("OK, send the Skin to Vorlix Database"), this);
    m_send->setObjectName(QStringLiteral("send_skin_button"));
    m_send->setDefault(true);
    // Sending stays off until choose_wotmod has accepted a file.
    m_send->setEnabled(false);

    layout->addWidget(
        new QLabel(caption(state, "//SkinUseruplaodSkinfile", "Skin File (.wotmod File)"), this), 0,
        0);
    layout->addWidget(m_file, 0, 1);
    layout->addWidget(m_browse, 0, 2);
    layout->addWidget(new QLabel(caption(state, "//SkinUseruplaodSkinName", "Skin Name"), this), 1,
                      0);
    layout->addWidget(m_name, 1, 1, 1, 2);
    layout->addWidget(new QLabel(caption(state, "//Skincreatedby", "Skin created by:"), this), 2,
                      0);
    layout->addWidget(m_creator, 2, 1, 1, 2);
    layout->addWidget(m_pictures, 3, 0, 2, 1);
    layout->addWidget(m_add_image, 3, 1);
    layout->addWidget(m_remove_image, 4, 1);
    layout->addWidget(m_preview, 3, 2, 2, 1);
    layout->addWidget(m_send, 5, 0, 1, 3);

    connect(m_browse, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(
            this, QString(), QString(), QStringLiteral(".wotmod File (*.wotmod)"));
        // A cancelled dialog gives an empty string and leaves the earlier choice as it is.
        if (!file.isEmpty()) {
            choose_wotmod(file.toStdString());
        }
    });
    connect(m_add_image, &QPushButton::clicked, this, [this] {
        if (static_cast<std::size_t>(m_pictures->count()) >= k_max_upload_pictures) {
            add_picture({});  // the list is full: its message, nothing else
            return;
        }
        const QString file = QFileDialog::getOpenFileName(
            this, QString(), QString(), QStringLiteral("JPEG Image File (*.jpg)"));
        if (!file.isEmpty()) {
            add_picture(file.toStdString());
        }
    });
    // Row -1 means that no picture is current, so there is nothing to remove.
    connect(m_pictures, &QListWidget::currentRowChanged, this, [this](int row) {
        m_remove_image->setEnabled(row >= 0);
        if (row >= 0) {
            show_picture(m_pictures->item(row)->text());
        }
    });
    connect(m_remove_image, &QPushButton::clicked, this, [this] {
        const int row = m_pictures->currentRow();
        if (row >= 0) {
            // takeItem hands the item over to the caller, so it must be deleted here. Taking it
            // can make another row current and load that picture, and the clear afterwards empties
            // the preview again.
            delete m_pictures->takeItem(row);
            m_preview->clear();
        }
    });
    connect(m_send, &QPushButton::clicked, this, [this] { send(); });
}

void SkinUploadWindow::open_for(std::size_t country, std::size_t skin_class) {
    m_country = country;
    m_class = skin_class;
    // Only a hidden window is centred, so one that is already open stays where the player moved
    // it.
    if (!isVisible()) {
        centre_on_screen();
    }
    show();
    raise();
    activateWindow();
}

void SkinUploadWindow::centre_on_screen() {
    // The window opens over the mod editor: on the editor's screen when it has one.
    QScreen* target = screen();
    if (m_context.windows.mod_editor != nullptr) {
        if (QScreen* editor_screen = m_context.windows.mod_editor->mod_editor_widget()->screen()) {
            target = editor_screen;
        }
    }
    if (target == nullptr) {
        return;
    }
    // The frame with its title bar is centred, not just the contents, and move places the frame's
    // corner. A frame 600 wide on a screen area 1000 wide starting at 0 gets its left edge at 200.
    QRect frame = frameGeometry();
    frame.moveCenter(target->availableGeometry().center());
    move(frame.topLeft());
}

// A refused file leaves the earlier file, name and button state alone. An accepted one replaces
// the name field with the name found by the check, even if the player had typed another.
// Exceptions from the check end here as a message.
void SkinUploadWindow::choose_wotmod(const std::string& file) {
    try {
        const SkinFileCheck check = check_skin_wotmod(m_context.state.data, file);
        if (!check.accepted) {
            show_message(check.message);
            return;
        }
        m_file->setText(QString::fromStdString(file));
        m_name->setText(QString::fromStdString(check.skin_name));
        m_send->setEnabled(true);
    } catch (const std::exception& error) {
        show_message(error.what());
    }
}

// The new picture is tried on a copy of the list, so a refusal changes nothing in the window. The
// item text is the full path, which form reads back later.
void SkinUploadWindow::add_picture(const std::string& file) {
    std::vector<std::string> pictures = form().pictures;
    if (const auto message = add_upload_picture(pictures, file)) {
        show_message(*message);
        return;
    }
    m_pictures->addItem(QString::fromStdString(file));
    show_picture(QString::fromStdString(file));
}

void SkinUploadWindow::show_picture(const QString& file) {
    QPixmap pixmap;
    // The picture keeps its proportions inside the 200 x 112 label: 1920 x 1080 becomes 199 x 112,
    // and a square one becomes 112 x 112. A file that does not load empties the label.
    if (pixmap.load(file)) {
        m_preview->setPixmap(
            pixmap.scaled(m_preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        m_preview->clear();
    }
}

// Copies the widget texts into plain strings, so the worker can use the result without touching
// widgets.
UserSkinUpload SkinUploadWindow::form() const {
    UserSkinUpload upload;
    upload.wotmod_file = m_file->text().toStdString();
    upload.skin_name = m_name->text().toStdString();
    upload.creator = m_creator->text().toStdString();
    for (int i = 0; i < m_pictures->count(); ++i) {
        upload.pictures.push_back(m_pictures->item(i)->text().toStdString());
    }
    return upload;
}

// Runs on the main thread up to the start of the worker. A second click during an upload returns
// at once, and a false result from begin_skin_send ends the attempt before a thread is started.
void SkinUploadWindow::send() {
    if (!m_upload_done) {
        return;
    }
    const UserSkinUpload upload = form();
    if (!begin_skin_send(upload, *this)) {
        return;
    }
    // Assigning to a std::thread that is still joinable would terminate the program, so the
    // previous one is joined even though its work is over.
    if (m_upload_thread.joinable()) {
        m_upload_thread.join();  // ended: its last step gave the windows back
    }
    // Cleared before the thread starts; the other way round, a quick worker's true could be
    // overwritten and the destructor would wait forever.
    m_upload_done = false;
    // The form is captured by value because the local copy is gone once send returns.
    m_upload_thread = std::thread([this, upload] {
        upload_user_skin(upload, m_context.state.data, m_context.state.connections.main,
                         m_context.state.log, *m_worker_view);
        // Set after the last view step, so the destructor keeps serving events for as long as the
        // worker may need them.
        m_upload_done = true;
    });
}

void SkinUploadWindow::show_message(const std::string& text) {
    show_message_box(this, text);
}

// The editor and profile windows may be absent; this window is switched in either case.
void SkinUploadWindow::set_windows_enabled(bool enabled) {
    const Windows& windows = m_context.windows;
    if (windows.mod_editor != nullptr) {
        windows.mod_editor->mod_editor_widget()->setEnabled(enabled);
    }
    if (windows.profile_window != nullptr) {
        windows.profile_window->profile_window_widget()->setEnabled(enabled);
    }
    setEnabled(enabled);
}

// The keep-alive stops before the transfer because its probes use the same main connection as the
// upload. give_back_windows must follow, or the windows stay disabled and the keep-alive stays
// off.
void SkinUploadWindow::take_windows() {
    m_context.keep_alive.stop();
    set_windows_enabled(false);
    if (m_context.windows.mod_editor != nullptr) {
        QWidget* editor = m_context.windows.mod_editor->mod_editor_widget();
        if (editor->isVisible()) {
            editor->raise();
        }
    }
}

void SkinUploadWindow::set_progress_maximum(std::int64_t bytes) {
    emit upload_progress_maximum(static_cast<qint64>(bytes));
}

void SkinUploadWindow::give_back_windows() {
    set_windows_enabled(true);
    m_context.keep_alive.start();
}

// The creator's name is kept for the next skin. The send button goes off together with the file,
// as an empty form has nothing to send.
void SkinUploadWindow::close_and_clear_form() {
    close();
    m_send->setEnabled(false);
    m_file->clear();
    m_name->clear();
    m_pictures->clear();
    m_preview->clear();
}

}  // namespace vorlix::gui
