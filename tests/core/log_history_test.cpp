/*
 * Pins down, byte for byte, what two history writers append to a text file when a log is saved,
 * and how their date text is formatted. The fixture gives each test a temporary folder and a log
 * of two lines, so an expected file is the old content plus a known run. The profile window writer
 * sets its run off with two blank lines, ends it with a close line and throws on failure. The mod
 * editor writer starts with a date line and swallows failures.
 */
#include "core/log_history.h"

#include <gtest/gtest.h>

#include <regex>

#include "core/date_time.h"
#include "core/live_log.h"
#include "core/text_list.h"
#include "platform/error.h"
#include "temp_dir.h"

namespace vorlix {
namespace {

constexpr std::string_view k_now = "01.02.2026 03:04:05";
// Must match both k_now and the window name that append_profile passes, since the writer builds
// this line from those two arguments.
constexpr std::string_view k_close_line =
    "INFO: CLOSE Vorlix Profiles NOW (F1 onClose finish): 01.02.2026 03:04:05\r\n";

// Ends each line with CRLF, so the number of line ends equals count: numbered_lines(2) gives
// "h0\r\nh1\r\n". The limit tests depend on that exact count.
std::string numbered_lines(std::size_t count) {
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
        bytes += "h" + std::to_string(i) + "\r\n";
    }
    return bytes;
}

class LogHistory : public ::testing::Test {
protected:
    LogHistory() {
        m_log.add_log_line("INFO: Start");
        m_log.add_log_line("ERROR: x");
    }

    void append_profile() {
        append_profile_window_history(m_file, m_log, "Vorlix Profiles", std::string(k_now));
    }

    test::TempDir m_dir;
    // Built from m_dir, so it has to stay declared after it; members are initialised in
    // declaration order.
    std::filesystem::path m_file = m_dir / "VorlixLogHistory.txt";
    LiveLog m_log;
};

TEST_F(LogHistory, ProfileWindowHistoryBytes) {
    struct Case {
        const char* name;
        std::optional<std::string> old_file;
        std::string expected;
    };
    const std::string run = "INFO: Start\r\nERROR: x\r\n" + std::string(k_close_line);
    // An absent file and an empty one give the same result. Old content without a final line end
    // is completed first: "old2" gets its own CRLF, then the two separating CRLFs follow.
    const Case cases[] = {
        {"first run", std::nullopt, "\r\n\r\n" + run},
        {"empty file", "", "\r\n\r\n" + run},
        {"earlier runs", "old1\r\nold2\r\n", "old1\r\nold2\r\n\r\n\r\n" + run},
        {"no final line end", "old1\r\nold2", "old1\r\nold2\r\n\r\n\r\n" + run},
    };
    for (const Case& c : cases) {
        // Removes the previous case's result, otherwise "first run" would only be true for the
        // first entry of the table.
        std::filesystem::remove(m_file);
        if (c.old_file) {
            test::write_file(m_file, *c.old_file);
        }
        append_profile();
        EXPECT_EQ(test::read_file(m_file), c.expected) << c.name;
    }
}

TEST_F(LogHistory, ProfileWindowHistoryOfAnEmptyLogKeepsTheSeparator) {
    test::write_file(m_file, "old\r\n");
    const LiveLog empty;
    append_profile_window_history(m_file, empty, "Vorlix Profiles", std::string(k_now));
    EXPECT_EQ(test::read_file(m_file), "old\r\n\r\n\r\n" + std::string(k_close_line));
}

TEST_F(LogHistory, LineBreakInsideALogLineBecomesTwoLines) {
    // The bare \n comes out as CRLF, so the file does not end up with mixed line ends.
    m_log.add_log_line("ERROR: first\nsecond");
    append_profile();
    EXPECT_EQ(test::read_file(m_file),
              "\r\n\r\nINFO: Start\r\nERROR: x\r\nERROR: first\r\nsecond\r\n" +
                  std::string(k_close_line));
}

TEST_F(LogHistory, ProfileWindowHistoryOverTheLimitStartsAfresh) {
    const std::string run = "INFO: Start\r\nERROR: x\r\n" + std::string(k_close_line);
    // The limit is inclusive: a file holding exactly the maximum number of lines is kept and grows
    // past it.
    test::write_file(m_file, numbered_lines(k_profile_window_history_max_lines));
    append_profile();
    EXPECT_EQ(test::read_file(m_file),
              numbered_lines(k_profile_window_history_max_lines) + "\r\n\r\n" + run);

    // One line more and the old content is dropped before the append. The separator is still
    // written, as on a first run.
    test::write_file(m_file, numbered_lines(k_profile_window_history_max_lines + 1));
    append_profile();
    EXPECT_EQ(test::read_file(m_file), "\r\n\r\n" + run);
}

TEST_F(LogHistory, ProfileWindowHistoryFailureThrows) {
    // The parent folder does not exist, and the writer reports that as Error instead of creating
    // it.
    const std::filesystem::path in_missing_folder = m_dir / "absent/VorlixLogHistory.txt";
    EXPECT_THROW(append_profile_window_history(in_missing_folder, m_log, "c", "t"), Error);
}

TEST_F(LogHistory, ModEditorHistoryAppendsADateLineAndTheLog) {
    const std::filesystem::path file = m_dir / "vxloghistory.log";
    append_mod_editor_history(file, m_log, std::string(k_now));
    const std::string run = std::string(k_now) + "\r\nINFO: Start\r\nERROR: x\r\n";
    EXPECT_EQ(test::read_file(file), run);

    // The second run follows the first directly, with no blank lines between; the date line alone
    // marks where a run begins.
    append_mod_editor_history(file, m_log, std::string(k_now));
    EXPECT_EQ(test::read_file(file), run + run);
}

TEST_F(LogHistory, ModEditorHistoryOverTheLimitIsEmptied) {
    const std::filesystem::path file = m_dir / "vxloghistory.log";
    const std::string run = std::string(k_now) + "\r\nINFO: Start\r\nERROR: x\r\n";

    test::write_file(file, numbered_lines(k_mod_editor_history_max_lines));
    append_mod_editor_history(file, m_log, std::string(k_now));
    EXPECT_EQ(test::read_file(file), numbered_lines(k_mod_editor_history_max_lines) + run);

    // Only the old lines are discarded; the run being saved still reaches the file.
    test::write_file(file, numbered_lines(k_mod_editor_history_max_lines + 1));
    append_mod_editor_history(file, m_log, std::string(k_now));
    EXPECT_EQ(test::read_file(file), run);
}

TEST_F(LogHistory, ModEditorHistoryIgnoresFailures) {
    const std::filesystem::path folder_in_the_way = m_dir / "vxloghistory.log";
    // A directory occupying the log's path makes opening it as a file fail.
    std::filesystem::create_directory(folder_in_the_way);
    EXPECT_NO_THROW(append_mod_editor_history(folder_in_the_way, m_log, "t"));

    const std::filesystem::path in_missing_folder = m_dir / "absent/vxloghistory.log";
    EXPECT_NO_THROW(append_mod_editor_history(in_missing_folder, m_log, "t"));
    EXPECT_FALSE(std::filesystem::exists(in_missing_folder));
}

TEST(DefaultDateTime, IsDayMonthYearAndTwentyFourHourTime) {
    struct Case {
        int year, month, day, hour, minute, second;
        std::string text;
    };
    const Case cases[] = {
        {2026, 2, 1, 3, 4, 5, "01.02.2026 03:04:05"},
        {2026, 12, 31, 23, 59, 59, "31.12.2026 23:59:59"},
        {2027, 1, 1, 0, 0, 0, "01.01.2027 00:00:00"},
    };
    for (const Case& c : cases) {
        std::tm local{};
        // std::tm counts years from 1900 and months from 0, so 2026 is stored as 126 and February
        // as 1.
        local.tm_year = c.year - 1900;
        local.tm_mon = c.month - 1;
        local.tm_mday = c.day;
        local.tm_hour = c.hour;
        local.tm_min = c.minute;
        local.tm_sec = c.second;
        EXPECT_EQ(format_default_date_time(local), c.text);
    }
    // The clock overload gives an unpredictable value, so only the shape of the text is compared.
    EXPECT_TRUE(std::regex_match(format_default_date_time(std::chrono::system_clock::now()),
                                 std::regex(R"(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d)")));
}

}  // namespace
}  // namespace vorlix
