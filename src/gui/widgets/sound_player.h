#pragma once

#include <QObject>
#include <QString>

#include <filesystem>
#include <map>

#include "profiles/game_ports.h"

class QAudioOutput;
class QMediaPlayer;
class QSoundEffect;

namespace vorlix::gui {

// Plays sound files without waiting: .wav effects through QSoundEffect, anything else (the
// blocked window's .mp3) through a media player. A missing file, a broken file or a machine
// without an audio device is silence, never an error. play() may be called from any thread;
// the sound starts on the thread that owns the player (the main thread).
class QtSoundPlayer : public QObject, public SoundPlayer {
    Q_OBJECT

public:
    explicit QtSoundPlayer(QObject* parent = nullptr);
    ~QtSoundPlayer() override;

    void play(const std::filesystem::path& sound) override;
    // Stops the media player's sound (an effect ends by itself).
    void stop_media();
    // The media player's volume, 0 (silent) to 1 (full), now and for later sounds.
    void set_media_volume(float volume);
    float media_volume() const { return m_media_volume; }

private:
    void start(const QString& file);
    void start_effect(const QString& file);
    void start_media(const QString& file);

    // Effects are kept loaded: a sound played again (a click) starts at once.
    std::map<QString, QSoundEffect*> m_effects;
    QMediaPlayer* m_media = nullptr;
    QAudioOutput* m_output = nullptr;
    float m_media_volume = 1.0F;
};

}  // namespace vorlix::gui
