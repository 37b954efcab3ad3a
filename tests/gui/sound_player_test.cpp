#include "gui/widgets/sound_player.h"

#include <QCoreApplication>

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

// Whatever the machine's audio, playing is never an error: a real effect, a broken file, a
// missing file and a media file, asked for from the main thread and from a worker.
TEST(QtSoundPlayer, PlaysOrStaysSilentWithoutFailing) {
    test::TempDir dir;
    test::write_file(dir / "click.wav", silent_wav());
    test::write_file(dir / "broken.wav", "not a wave");
    test::write_file(dir / "ready.mp3", "not an mp3");
    QtSoundPlayer player;
    player.play(dir / "click.wav");
    player.play(dir / "click.wav");
    player.play(dir / "broken.wav");
    player.play(dir / "missing.wav");
    std::thread worker([&] { player.play(dir / "ready.mp3"); });
    worker.join();
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    player.stop_media();
}

}  // namespace
}  // namespace vorlix::gui
