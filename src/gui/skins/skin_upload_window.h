#pragma once

#include <QWidget>

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gui/app/program_context.h"
#include "skins/skin_upload.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vorlix::gui {

// The upload window "upload a Skin": a player's own .wotmod with its name, creator and up
// to three preview pictures, sent to the server's UserSkin folder by a worker.
class SkinUploadWindow : public QWidget, public SkinUploadView {
    Q_OBJECT

public:
    explicit SkinUploadWindow(ProgramContext& context, QWidget* parent = nullptr);
    // Serves the worker's last steps and waits for it.
    ~SkinUploadWindow() override;

    // "Add a new Skin": the browser's country and class into the hidden fields, the window shown
    // (centred on the mod editor's screen when it was hidden).
    void open_for(std::size_t country, std::size_t skin_class);
    // What the file dialogs hand over: the .wotmod checked (and taken or refused with its
    // message), a picture added unless the list is full.
    void choose_wotmod(const std::string& file);
    void add_picture(const std::string& file);
    bool upload_running() const { return !m_upload_done; }

    // SkinUploadView
    void show_message(const std::string& text) override;
    void take_windows() override;
    void set_progress_maximum(std::int64_t bytes) override;
    void give_back_windows() override;
    void close_and_clear_form() override;

signals:
    // The mod editor's second progress bar, which the main connection's transfers move.
    void upload_progress_maximum(qint64 bytes);

private:
    class WorkerView;

    void build();
    void centre_on_screen();
    void send();
    UserSkinUpload form() const;
    void show_picture(const QString& file);
    void set_windows_enabled(bool enabled);

    ProgramContext& m_context;
    std::unique_ptr<WorkerView> m_worker_view;
    std::thread m_upload_thread;
    std::atomic<bool> m_upload_done = true;
    std::size_t m_country = 0;
    std::size_t m_class = 0;

    QLineEdit* m_file = nullptr;
    QPushButton* m_browse = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_creator = nullptr;
    QListWidget* m_pictures = nullptr;
    QPushButton* m_add_image = nullptr;
    QPushButton* m_remove_image = nullptr;
    QLabel* m_preview = nullptr;
    QPushButton* m_send = nullptr;
};

}  // namespace vorlix::gui
