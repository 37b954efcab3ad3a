/*
 * Turns a play request into a queued call on the player's own thread, where the file is checked
 * and goes to a cached effect or to the one shared media player. The cache and the player pointers
 * have no lock, so they rely on being used on that thread; stop_media and set_media_volume do no
 * hand-over and must be called there.
 */
#include "gui/widgets/sound_player.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QMetaObject>
#include <QSoundEffect>
#include <QUrl>

namespace vorlix::gui {

QtSoundPlayer::QtSoundPlayer(QObject* parent) : QObject(parent) {}

QtSoundPlayer::~QtSoundPlayer() = default;

void QtSoundPlayer::play(const std::filesystem::path& sound) {
    const QString file = QString::fromStdString(sound.string());
    // The lambda owns a copy of the path because play returns before it runs; Qt drops the call if
    // the player is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, file] { start(file); }, Qt::QueuedConnection);
}

void QtSoundPlayer::stop_media() {
    if (m_media != nullptr) {
        m_media->stop();
    }
}

void QtSoundPlayer::set_media_volume(float volume) {
    m_media_volume = volume;
    if (m_output != nullptr) {
        m_output->setVolume(volume);
    }
}

void QtSoundPlayer::start(const QString& file) {
    // Without an output device the back ends only complain on the console; skip them.
    if (!QFileInfo(file).isFile() || QMediaDevices::audioOutputs().isEmpty()) {
        return;
    }
    if (QFileInfo(file).suffix().compare(QStringLiteral("wav"), Qt::CaseInsensitive) == 0) {
        start_effect(file);
    } else {
        start_media(file);
    }
}

void QtSoundPlayer::start_effect(const QString& file) {
    // A new file inserts a null pointer, and assigning through this reference stores the effect
    // for the next play.
    QSoundEffect*& effect = m_effects[file];
    if (effect == nullptr) {
        effect = new QSoundEffect(this);
        effect->setSource(QUrl::fromLocalFile(file));
    }
    effect->play();
}

void QtSoundPlayer::start_media(const QString& file) {
    if (m_media == nullptr) {
        m_media = new QMediaPlayer(this);
        m_output = new QAudioOutput(this);
        m_media->setAudioOutput(m_output);
        // A volume set before the first media sound was only remembered, so the new output gets it
        // here.
        m_output->setVolume(m_media_volume);
    }
    m_media->stop();
    m_media->setSource(QUrl::fromLocalFile(file));
    m_media->play();
}

}  // namespace vorlix::gui
