#include <gtest/gtest.h>

#include "net/ping_label.h"
#include "net/transfer_progress.h"

namespace vorlix::net {
namespace {

TEST(PingLabel, ColourByRoundTrip) {
    struct Case {
        int ms;
        PingColour colour;
    };
    const Case cases[] = {{0, PingColour::lime},     {139, PingColour::lime},
                          {140, PingColour::yellow}, {250, PingColour::yellow},
                          {251, PingColour::red},    {4000, PingColour::red}};
    for (const Case& c : cases) {
        const PingLabel label = ping_label(c.ms);
        EXPECT_TRUE(label.visible);
        EXPECT_EQ(label.text, "Ping: " + std::to_string(c.ms));
        EXPECT_EQ(label.colour, c.colour) << c.ms;
    }
    EXPECT_FALSE(ping_label(std::nullopt).visible);
}

struct RecordingTransferView : TransferView {
    void transfer_began() override { events.push_back("began"); }
    void transfer_progressed(std::int64_t bytes, const std::string& speed) override {
        events.push_back(std::to_string(bytes) + " " + speed);
    }
    void transfer_ended() override { events.push_back("ended"); }
    std::vector<std::string> events;
};

TEST(TransferProgress, SpeedFromBytesAndElapsedTime) {
    RecordingTransferView view;
    auto now = std::chrono::steady_clock::time_point{};
    TransferProgress progress(view, [&now] { return now; });
    progress.on_transfer_begin();
    progress.on_transfer_progress(0);  // no time has passed: the speed stays as it was
    now += std::chrono::milliseconds(500);
    progress.on_transfer_progress(1024 * 1024);
    now += std::chrono::milliseconds(1500);
    progress.on_transfer_progress(5 * 1024 * 1024);
    progress.on_transfer_end();
    EXPECT_EQ(view.events, (std::vector<std::string>{"began", "0 0.00 MB/s", "1048576 2.00 MB/s",
                                                     "5242880 2.50 MB/s", "ended"}));
    EXPECT_EQ(download_label_text(12, "2.50 MB/s"), "DLC: 12 MB.  Download speed: 2.50 MB/s");
}

TEST(TransferProgress, ReportsAtMostOncePerIntervalAndTheLastCountBeforeTheEnd) {
    RecordingTransferView view;
    auto now = std::chrono::steady_clock::time_point{};
    TransferProgress progress(
        view, [&now] { return now; }, std::chrono::milliseconds(100));
    progress.on_transfer_begin();
    for (int block = 0; block <= 10; ++block) {
        progress.on_transfer_progress(block * 1024);
        now += std::chrono::milliseconds(30);
    }
    progress.on_transfer_end();
    // Reports at 0, 120 and 240 ms; the count of 300 ms is held back until the end.
    EXPECT_EQ(view.events,
              (std::vector<std::string>{"began", "0 0.00 MB/s", "4096 0.03 MB/s", "8192 0.03 MB/s",
                                        "10240 0.03 MB/s", "ended"}));
}

}  // namespace
}  // namespace vorlix::net
