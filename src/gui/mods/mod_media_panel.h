#pragma once

#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/app/program_context.h"
#include "gui/mods/media_fetch_worker.h"
#include "mods/media_loader.h"

class QLabel;
class QPlainTextEdit;

namespace vorlix {
class ModEditing;
}

namespace vorlix::gui {

// The selected mod's pictures (a large one, three small ones below it) and its description box,
// with the sound and link the tool row plays and opens. The media load after the click that
// asked for them; an archive that is not cached yet comes through the fetch worker first.
class ModMediaPanel : public QWidget {
    Q_OBJECT

public:
    // `guarded` runs a step that may throw the way the window's handlers run.
    ModMediaPanel(ProgramContext& context,
                  std::function<void(const std::function<void()>&)> guarded,
                  QWidget* parent = nullptr);

    // The editor whose selection the media follow; set once it exists.
    void set_editing(ModEditing* editing) { m_editing = editing; }

    QLabel* large_picture() const { return m_pictures.front(); }

    // Only the latest request loads.
    void load_media(const std::string& mod_id);
    // The pictures, the description, the sound and the link forgotten.
    void clear();
    // The large picture and the first small one take slot 0, the other small ones slots 1 and 2.
    void show_pictures(const PictureSlots& pictures);
    void toggle_description();
    void play_sound();
    void open_link();

signals:
    void sound_available(bool available);
    void link_available(bool available);
    void description_available(bool available);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run_pending_load();
    // The load's second half, once the mod's archive is cached (or could not be fetched).
    void show_fetched_media(const std::string& mod_id);
    void show_media(const ModMedia& media);
    // False when the picture exists but cannot be loaded; the place is empty then.
    static bool show_picture(QLabel* label, const std::optional<std::filesystem::path>& picture);

    ProgramContext& m_context;
    std::function<void(const std::function<void()>&)> m_guarded;
    ModEditing* m_editing = nullptr;
    std::vector<QLabel*> m_pictures;
    QPlainTextEdit* m_description = nullptr;
    std::string m_pending;
    std::unique_ptr<MediaFetchWorker> m_fetch;
    std::optional<std::filesystem::path> m_sound;
    std::optional<std::string> m_link;
};

}  // namespace vorlix::gui
