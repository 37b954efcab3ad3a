#include "gui/mods/mod_media_panel.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStringList>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "app/mods/mod_editing.h"
#include "gui/widgets/qt_text.h"
#include "gui/widgets/sound_player.h"
#include "gui/widgets/window_action.h"

namespace vorlix::gui {

ModMediaPanel::ModMediaPanel(ProgramContext& context,
                             std::function<void(const std::function<void()>&)> guarded,
                             QWidget* parent)
    : QWidget(parent), m_context(context), m_guarded(std::move(guarded)) {
    setObjectName("mod_media_panel");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* small_row = new QHBoxLayout();
    for (int number = 0; number < 4; ++number) {
        auto* picture = new QLabel(this);
        picture->setObjectName(number == 0 ? QString("large_picture")
                                           : QString("small_picture_%1").arg(number));
        picture->setAlignment(Qt::AlignCenter);
        picture->setMinimumSize(number == 0 ? QSize(320, 180) : QSize(100, 60));
        m_pictures.push_back(picture);
        if (number > 0) {
            picture->installEventFilter(this);
            small_row->addWidget(picture);
        }
    }
    layout->addWidget(m_pictures[0], 2);
    layout->addLayout(small_row);
    m_description = new QPlainTextEdit(this);
    m_description->setObjectName("description_memo");
    m_description->setReadOnly(true);
    m_description->hide();
    layout->addWidget(m_description, 1);
    m_fetch = std::make_unique<MediaFetchWorker>(
        *this, [this](const std::string& mod_id) { show_fetched_media(mod_id); });
}

void ModMediaPanel::load_media(const std::string& mod_id) {
    // The load runs after the click has returned.
    const bool posted = !m_pending.empty();
    m_pending = mod_id;
    if (!posted) {
        QMetaObject::invokeMethod(this, &ModMediaPanel::run_pending_load, Qt::QueuedConnection);
    }
}

void ModMediaPanel::run_pending_load() {
    const std::string mod_id = std::exchange(m_pending, std::string());
    if (mod_id.empty() || m_editing == nullptr) {
        return;
    }
    m_guarded([&] {
        if (mod_media_cached(m_context.state.data, mod_id)) {
            show_fetched_media(mod_id);
            return;
        }
        // The previous mod's media must not stand for this one while its archive comes.
        show_media(ModMedia{});
        m_fetch->request(m_editing->editor().context(), m_context.state.connections.main, mod_id,
                         m_context.state.language);
    });
}

void ModMediaPanel::show_fetched_media(const std::string& mod_id) {
    // A selection made meanwhile loads its own media.
    if (m_editing == nullptr || m_editing->editor().selected_mod() != mod_id) {
        return;
    }
    m_guarded([&] {
        show_media(
            load_cached_mod_media(m_editing->editor().context(), mod_id, m_context.state.language));
    });
}

void ModMediaPanel::show_media(const ModMedia& media) {
    show_pictures(media.pictures);
    const AppState& state = m_context.state;
    if (state.mode.admin && media.pictures[0] && m_pictures[0]->pixmap().isNull()) {
        m_context.state.log.add_log_line(media.picture_error_line);
    }
    if (state.mode.admin && media.sound && !QFileInfo(to_qt(media.sound->string())).isReadable()) {
        m_context.state.log.add_log_line(media.sound_error_line);
    }
    m_sound = media.sound;
    m_link = media.link;
    emit sound_available(media.sound.has_value());
    emit link_available(media.link.has_value());
    emit description_available(media.description.has_value());
    QStringList lines;
    for (const std::string& line : description_box_lines(media, m_context.state.language_texts)) {
        lines.push_back(to_qt(line));
    }
    m_description->setPlainText(lines.join('\n'));
}

void ModMediaPanel::clear() {
    for (QLabel* picture : m_pictures) {
        picture->clear();
    }
    m_description->clear();
    // The sound and link belong to the mod shown last; without a selection they would still
    // play and open.
    m_sound.reset();
    m_link.reset();
    emit sound_available(false);
    emit link_available(false);
}

bool ModMediaPanel::show_picture(QLabel* label,
                                 const std::optional<std::filesystem::path>& picture) {
    QPixmap pixmap;
    if (picture && pixmap.load(to_qt(picture->string()))) {
        label->setPixmap(
            pixmap.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        return true;
    }
    label->clear();
    return !picture.has_value();
}

void ModMediaPanel::show_pictures(const PictureSlots& pictures) {
    show_picture(m_pictures[0], pictures[0]);
    for (std::size_t slot = 0; slot < pictures.size(); ++slot) {
        show_picture(m_pictures[slot + 1], pictures[slot]);
    }
}

void ModMediaPanel::toggle_description() {
    m_description->setVisible(!m_description->isVisible());
}

void ModMediaPanel::play_sound() {
    if (m_sound) {
        m_context.sounds.play(*m_sound);
    }
}

void ModMediaPanel::open_link() {
    if (m_link) {
        open_in_shell(this, m_context.shell, m_context.state.log, *m_link);
    }
}

bool ModMediaPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter && m_editing != nullptr) {
        const auto found = std::find(m_pictures.begin() + 1, m_pictures.end(), watched);
        if (found != m_pictures.end()) {
            const LargePictureUpdate update =
                m_editing->editor().options_panel().hover_small_picture(
                    static_cast<int>(found - m_pictures.begin()));
            if (update.changes) {
                show_picture(m_pictures[0], update.picture);
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vorlix::gui
