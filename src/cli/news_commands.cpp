/*
 * Prints news pages and the change log to standard output. For news, a NewsBrowser hands each page
 * it shows to ConsoleNewsView, which keeps only the latest; the command loop turns pages and
 * prints the kept one when it is wanted. The --page value is parsed once in the usage check and
 * again when the command runs.
 */
#include "cli/news_commands.h"

#include <charconv>
#include <iostream>
#include <optional>

#include "app/support/changelog_actions.h"
#include "app/support/news_actions.h"
#include "cli/command_line.h"
#include "net/keep_alive.h"

namespace vorlix::cli {
namespace {

constexpr std::string_view k_page_option = "--page";

// The page number of a checked `news` line, or nothing for every page.
std::optional<std::size_t> page_number(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        return std::nullopt;
    }
    std::size_t page = 0;
    const std::string& text = arguments.at(1);
    // from_chars stops at the first character that is not a digit, so the end must also be
    // reached: "3x" parses as 3 but leaves "x" and is refused. A minus sign, an empty text and a
    // number too large for size_t set the error code, and 0 is refused separately.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), page);
    if (error != std::errc() || end != text.data() + text.size() || page == 0) {
        throw UsageError("news --page needs a page number from 1");
    }
    return page;
}

// Pages as lines: what the news window shows of each, its picture names and its label.
class ConsoleNewsView : public NewsView {
public:
    explicit ConsoleNewsView(CliSession& session) : m_session(session) {}

    void log(const std::string& line) override { m_session.state().log.add_log_line(line); }
    // Each page overwrites the one before, so a page must be printed before the browser turns to
    // the next.
    void show_news_page(const NewsPage& page) override { m_last = page; }
    void show_message(const std::string& text) override { m_session.show_message(text); }

    const std::optional<NewsPage>& last_page() const { return m_last; }

private:
    CliSession& m_session;
    std::optional<NewsPage> m_last;
};

void print_page(const NewsPage& page) {
    // The entry and title lines are left out when the entry number is not above 0; text, pictures
    // and label are printed regardless.
    if (page.entry.number > 0) {
        std::cout << "entry: " << page.entry.number << '\n'
                  << "title: " << page.entry.title << '\n';
    }
    std::cout << page.text << '\n' << "pictures:";
    for (const std::string& picture : page.entry.pictures()) {
        std::cout << ' ' << picture;
    }
    std::cout << '\n' << "page: " << page.label << '\n';
}

}  // namespace

void check_news_usage(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        return;
    }
    if (arguments.size() != 2 || arguments[0] != k_page_option) {
        throw UsageError("news takes only --page N");
    }
    // Called only for its exception; the number itself is discarded.
    page_number(arguments);
}

int run_news_command(CliSession& session, const std::vector<std::string>& arguments) {
    AppState& state = session.state();
    net::KeepAlive keep_alive(state.connections.main,
                              state.data.path(local_files::k_keep_alive_probe), session.view());
    // The view and keep-alive are declared before the browser that is given them, so they are
    // destroyed after it.
    ConsoleNewsView view(session);
    NewsBrowser news(state, keep_alive, view);
    if (!news.load()) {
        return k_failed;
    }
    const std::optional<std::size_t> only = page_number(arguments);
    // The loaded news shows page 1; "Next" turns to the others and wraps after the last.
    const std::size_t last = news.page_count() == 0 ? 1 : only.value_or(news.page_count());
    // Pages are reached by turning, not by jumping. With five pages and --page 3, next() runs
    // twice and only the third page is printed; without the option, next() runs four times and
    // five pages are printed.
    for (std::size_t page = 1; page <= last; ++page) {
        if (page > 1) {
            news.next();
        }
        // With a page count of 0 the loop runs once and prints what load() left in the view,
        // whatever page was asked for.
        if (!only || *only == page || news.page_count() == 0) {
            print_page(*view.last_page());
        }
    }
    std::cout.flush();
    return k_done;
}

void check_changelog_usage(const std::vector<std::string>& arguments) {
    if (!arguments.empty()) {
        throw UsageError("changelog takes no arguments");
    }
}

int run_changelog_command(CliSession& session, const std::vector<std::string>&) {
    const ChangelogText text = changelog_text(session.state());
    std::cout << "Changes on Server\n";
    for (const std::string& line : text.server_changes) {
        std::cout << line << '\n';
    }
    // The release notes are written as one block with no newline added, unlike the server changes,
    // which are ended line by line.
    std::cout << "\nChanges on Application (Exe Changes)\n" << text.release_notes;
    std::cout.flush();
    return k_done;
}

}  // namespace vorlix::cli
