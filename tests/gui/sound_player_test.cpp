#include "gui/widgets/sound_player.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>

#include "temp_dir.h"

namespace vorlix::gui {
namespace {

// A short silent PCM wave file.
std::string silent_wav() {
    auto little_endian = [](std::uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) {
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
        }
        return out;
    };
    const std::uint32_t samples = 800;
    std::string wav = "RIFF" + little_endian(36 + samples * 2, 4) + "WAVEfmt ";
    wav += little_endian(16, 4) + little_endian(1, 2) + little_endian(1, 2);
    wav += little_endian(8000, 4) + little_endian(16000, 4) + little_endian(2, 2);
    wav += little_endian(16, 2) + "data" + little_endian(samples * 2, 4);
    wav += std::string(samples * 2, '\0');
    return wav;
}

void process_events() {
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// A real effect played twice, a broken file, a missing file and a media file asked for from a
// worker: the effect stays loaded once, a missing file loads nothing, the media player is made on
// the player's own thread with the volume given before it existed. Without an audio device no
// back end is loaded at all (they only complain on the console there).
TEST(QtSoundPlayer, LoadsEachSoundOnceOnItsOwnThreadAndNothingWithoutADevice) {
    test::TempDir dir;
    test::write_file(dir / "click.wav", silent_wav());
    test::write_file(dir / "ready.mp3", "not an mp3");
    QtSoundPlayer player;
    player.set_media_volume(0.25F);
    player.play(dir / "click.wav");
    player.play(dir / "click.wav");
    player.play(dir / "missing.wav");
    player.play(dir / "missing.mp3");
    std::thread worker([&] { player.play(dir / "ready.mp3"); });
    worker.join();
    process_events();

    const QList<QSoundEffect*> effects = player.findChildren<QSoundEffect*>();
    const QList<QMediaPlayer*> media = player.findChildren<QMediaPlayer*>();
    const QList<QAudioOutput*> outputs = player.findChildren<QAudioOutput*>();
    if (QMediaDevices::audioOutputs().isEmpty()) {
        EXPECT_TRUE(effects.isEmpty());
        EXPECT_TRUE(media.isEmpty());
        EXPECT_TRUE(outputs.isEmpty());
    } else {
        ASSERT_EQ(effects.size(), 1);
        EXPECT_EQ(effects.front()->source(),
                  QUrl::fromLocalFile(QString::fromStdString((dir / "click.wav").string())));
        ASSERT_EQ(media.size(), 1);
        EXPECT_EQ(media.front()->thread(), player.thread());
        ASSERT_EQ(outputs.size(), 1);
        EXPECT_FLOAT_EQ(outputs.front()->volume(), 0.25F);
    }
    player.stop_media();
}

}  // namespace
}  // namespace vorlix::gui
