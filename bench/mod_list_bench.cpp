// The mod editor's list with a category of 1,000 mods: how long selecting the category keeps the
// window busy until the list is filled and the event loop is idle, and how long a click on a mod
// does, the media loader's step included. Run with QT_QPA_PLATFORM=offscreen.
// Usage: mod_list_bench [work folder] [mods in the category] [installed mods] [repetitions]
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/shell_port.h"
#include "core/local_data.h"
#include "core/server_settings.h"
#include "core/text_list.h"
#include "ftp_server.h"
#include "gui/app/program_context.h"
#include "gui/app/server_timers.h"
#include "gui/mods/mod_editor_window.h"
#include "gui/widgets/sound_player.h"
#include "mod_workload.h"
#include "mods/mod_media.h"
#include "net/session_view.h"
#include "option_catalog_builder.h"
#include "server_settings_builder.h"

namespace {

using vorlix::bench::Clock;
using vorlix::bench::seconds_since;
namespace fs = std::filesystem;

// One version for the whole run: the cache folders, the files lists, the option paths and the
// program state must all carry the same one.
constexpr const char* k_game_version = "1.24.0.1";
// The category whose fill is timed. Its name is the third field of the catalog records and also
// the caption by which the button is found.
constexpr const char* k_big_category = "Big";
constexpr const char* k_small_category = "Category 0";
constexpr const char* k_profile = "Main";
// A median has to lie strictly below this to print "ok"; exactly 100.0 prints "FREEZE".
constexpr double k_target_ms = 100.0;
// Mods in the other categories, so that the fill has to pick its mods out of a larger catalog.
constexpr int k_other_catalog_lines = 2000;
// Installed mods that also have options, so that each selection reloads a catalog of some size.
constexpr int k_mods_with_options = 300;

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read right after the call.
void write_bytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Swallows requests to open or run something, so that no other program starts during a
// measurement.
struct QuietShell : vorlix::ShellPort {
    void open(const std::string&) override {}
    void run(const fs::path&) override {}
};

// Messages go to stderr instead of a dialog, since nobody is there to click one away. The log and
// the start screen don't exist here, so those calls do nothing.
struct QuietSessionView : vorlix::net::SessionView {
    void log(const std::string&) override {}
    void show_log() override {}
    void show_message(const std::string& text) override {
        std::fprintf(stderr, "message: %s\n", text.c_str());
    }
    void close_start_screen() override {}
};

// Runs the main thread's events until a pass finds none: the window is idle again.
void serve_until_idle() {
    QAbstractEventDispatcher* dispatcher = QThread::currentThread()->eventDispatcher();
    // Posted events are delivered before each pass, so work that one event queues for later is
    // still part of the measured time.
    QCoreApplication::sendPostedEvents();
    // Without WaitForMoreEvents a pass returns false at once when nothing was pending, which ends
    // the loop. A timer that isn't due yet therefore counts as idle.
    while (dispatcher->processEvents(QEventLoop::AllEvents)) {
        QCoreApplication::sendPostedEvents();
    }
}

// Takes a copy because sorting would change the caller's order. 4, 1, 3 gives 3; 4, 1, 3, 2 gives
// (2 + 3) / 2 = 2.5. The list must not be empty, or middle - 1 would wrap around.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Needs at least one time, as the minimum and maximum are dereferenced unchecked; main keeps the
// repetitions at 1 or more. Only the median decides the verdict, so a single slow outlier doesn't.
void print_result(const char* what, const std::vector<double>& times_ms) {
    const double middle = median(times_ms);
    const auto [low, high] = std::minmax_element(times_ms.begin(), times_ms.end());
    std::printf("%-28s median %8.2f ms   min %8.2f ms   max %8.2f ms   %s\n", what, middle, *low,
                *high, middle < k_target_ms ? "ok" : "FREEZE");
}

// The media the editor finds for every mod: the cached media archive (so nothing is fetched),
// three pictures and a description.
void write_media(const vorlix::LocalData& data, const std::vector<std::string>& ids) {
    const fs::path media = data.folder() / vorlix::local_files::k_media_folder;
    fs::create_directories(media);
    // The picture is encoded once and then copied for each mod, which keeps the set-up short with
    // 1,000 mods and three pictures each.
    const fs::path picture = media / "picture.jpg";
    QImage image(640, 360, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // A pattern rather than one flat colour, so decoding has some detail to work on. Pixel
            // (300, 100) gets red 44, green 100 and blue 30000 % 256 = 48.
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
        }
    }
    image.save(QString::fromStdString(picture.string()), "JPG", 85);
    for (const std::string& id : ids) {
        write_bytes(vorlix::media_archive_path(data, id), "cached media");
        for (const char* number : {"1", "2", "3"}) {
            fs::copy_file(picture, media / (id + "-" + number + ".jpg"),
                          fs::copy_options::overwrite_existing);
        }
        write_bytes(media / (id + "_info.txt"), "About mod " + id + "\r\nA second line.\r\n");
    }
    // The template goes away again, so that what this function leaves in the folder belongs to a
    // mod id.
    fs::remove(picture);
}

// The installed mods' files lists, as an install leaves them for the profile.
void write_installed_lists(const fs::path& data_folder, const vorlix::bench::ModWorkload& installed,
                           int files_per_mod) {
    const fs::path folder = data_folder / vorlix::local_files::k_installed_lists_folder / k_profile;
    fs::create_directories(folder);
    for (const std::string& id : installed.mod_ids) {
        vorlix::TextList lines;
        for (int file = 0; file < files_per_mod; ++file) {
            lines.push_back("res_mods\\" + std::string(k_game_version) + "\\gui\\flash\\part" +
                            std::to_string(file % 7) + "\\file_" + id + "_" + std::to_string(file) +
                            ".bin");
        }
        vorlix::save_text_list(folder / (id + ".txt"), lines);
    }
}

std::string option_catalog_text(const std::vector<std::string>& ids) {
    std::string text;
    for (std::size_t mod = 0; mod < ids.size() && mod < k_mods_with_options; ++mod) {
        std::vector<vorlix::test::OptionDefinition> options;
        for (int number = 1; number <= 3; ++number) {
            vorlix::test::OptionDefinition option{number, "SR", {}};
            for (int item = 1; item <= 3; ++item) {
                const std::string file = "\\res_mods\\" + std::string(k_game_version) + "\\" +
                                         ids[mod] + "_" + std::to_string(number) + ".xml";
                option.items.push_back({"Choice " + std::to_string(item),
                                        {file, "value=default", "value=" + std::to_string(item)}});
            }
            options.push_back(std::move(option));
        }
        text += vorlix::test::catalog_text(ids[mod], options);
    }
    return text;
}

// The controls by their object names; a renamed control ends the run with its name.
template <typename T>
T* required_child(QObject& parent, const char* name) {
    // The search goes through all descendants and needs the type to match as well as the name.
    // Exiting here lets callers use the result without a null check.
    T* child = parent.findChild<T*>(name);
    if (child == nullptr) {
        std::fprintf(stderr, "no control named %s\n", name);
        std::exit(1);
    }
    return child;
}

// Finds a button by its exact caption. This works with category keys because main pairs the keys
// with themselves as captions.
QRadioButton* category_button(QWidget& window, const char* caption) {
    auto* group = required_child<QGroupBox>(window, "category_caption_group");
    for (QRadioButton* button : group->findChildren<QRadioButton*>()) {
        if (button->text() == caption) {
            return button;
        }
    }
    std::fprintf(stderr, "no category button %s\n", caption);
    std::exit(1);
}

// A click in the middle of the item's text, away from its check box.
void click_item(QListWidget& list, QListWidgetItem& item) {
    // The rectangle is in viewport coordinates, so the events have to go to the viewport and not
    // to the list. The item must be scrolled into view first, or the point lies outside the
    // visible area.
    const QPoint point = list.visualItemRect(&item).center();
    const QPointF local(point);
    const QPointF global(list.viewport()->mapToGlobal(point));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The held buttons of a release describe the state after it, hence NoButton here while the
    // press has LeftButton in both places.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // sendEvent delivers directly and returns afterwards, so both events may live on the stack.
    // Whatever the click posts for later runs in the caller's serve_until_idle().
    QCoreApplication::sendEvent(list.viewport(), &press);
    QCoreApplication::sendEvent(list.viewport(), &release);
}

// The offscreen platform warns at every raise() of the window and at size hints.
void drop_raise_warnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (!message.startsWith("This plugin does not support")) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
    if (type == QtFatalMsg) {
        std::abort();
    }
}

}  // namespace

// Works in a fixed order: files on disk, then the program state, then the window, and the two
// measurements last. The window reads what the earlier steps prepared, so new test data belongs
// before its construction.
int main(int argc, char** argv) {
    // Installed before the application object, so that warnings from the platform's start-up pass
    // through the filter too.
    qInstallMessageHandler(drop_raise_warnings);
    QApplication application(argc, argv);
    // An empty first argument also selects the default folder, so the later arguments can be given
    // without naming one.
    const fs::path work = argc > 1 && argv[1][0] != '\0'
                              ? fs::path(argv[1])
                              : fs::temp_directory_path() / "vorlix-mod-list-bench";
    const int mods = argc > 2 ? std::stoi(argv[2]) : 1000;
    const int installed_mods = argc > 3 ? std::min(std::stoi(argv[3]), mods) : 300;
    // At least one repetition, because median and print_result can't handle an empty list.
    const int repetitions = argc > 4 ? std::max(1, std::stoi(argv[4])) : 15;
    constexpr int files_per_mod = 20;

    // Deletes the folder with everything in it, including what a run that stopped early left
    // behind. A folder given as argument must hold nothing worth keeping.
    fs::remove_all(work);
    const fs::path data_folder = work / "data";
    const fs::path game = work / "game";
    fs::create_directories(game);

    vorlix::AppState state(vorlix::AppConfig{}, data_folder);
    state.data.create_folders();

    // The category's mods; the first `installed_mods` have caches and files lists.
    const vorlix::bench::ModWorkload installed = vorlix::bench::make_mod_caches(
        data_folder, installed_mods, files_per_mod, 64, k_game_version);
    write_installed_lists(data_folder, installed, files_per_mod);
    std::vector<std::string> ids = installed.mod_ids;
    // The caches use the ids from 1000 on, so these continue without a duplicate: with 300
    // installed of 1,000 mods, 1000 to 1299 are installed and 1300 to 1999 are not.
    for (int mod = installed_mods; mod < mods; ++mod) {
        ids.push_back(std::to_string(1000 + mod));
    }
    vorlix::TextList catalog;
    for (const std::string& id : ids) {
        catalog.push_back("Mod " + id + "," + id + "," + k_big_category +
                          ",01.12.2026 10:00:00,none,none");
    }
    // With an empty workload each line gets a made-up id from 100000 on, well clear of the ids
    // above at the default sizes.
    const std::vector<std::string> others =
        vorlix::bench::make_catalog(vorlix::bench::ModWorkload{}, k_other_catalog_lines);
    catalog.insert(catalog.end(), others.begin(), others.end());
    state.mod_catalog = std::move(catalog);
    write_media(state.data, ids);
    write_bytes(data_folder / "optionenkatalog.txt", option_catalog_text(installed.mod_ids));
    write_bytes(data_folder / "OPT" / (std::string(k_profile) + ".txt"), "");

    // The big category plus "Category 0" to "Category 29", the same 30 names that make_catalog
    // deals out.
    std::vector<std::string> category_keys{k_big_category};
    for (int category = 0; category < 30; ++category) {
        category_keys.push_back("Category " + std::to_string(category));
    }
    vorlix::test::ServerSettingsBuilder settings;
    settings.categories(category_keys);
    settings.save(data_folder / "settings_server.txt");
    // The settings are saved and read back, so the categories come from the program's own loader
    // and not from a hand-made structure.
    state.server_settings = vorlix::load_text_list(data_folder / "settings_server.txt");
    const vorlix::Categories categories = vorlix::load_categories(state.server_settings);
    const std::vector<vorlix::CategoryItem> category_items =
        vorlix::pair_category_captions(categories.keys, categories.keys);

    vorlix::test::FtpServer server(vorlix::test::FtpMode::plain);
    vorlix::net::FtpSettings ftp;
    ftp.host = "127.0.0.1";
    ftp.port = server.port();
    ftp.user = server.user();
    ftp.password = server.password();
    // The settings must be in place before connect(), which uses them to log in to the local
    // server.
    state.connections.main.settings() = ftp;
    state.connections.main.connect();

    // No start-up runs here, so the state it would leave is set by hand before the window is
    // built.
    state.game_directory = game.string();
    state.game_version = k_game_version;
    state.profiles = {k_profile};
    state.current_profile = k_profile;
    state.local_settings = {"English", k_profile, game.string()};
    state.language_texts.captions["//InstallButton"] = "Install";

    // Declared before the window, so they are destroyed after it and the context it was given
    // stays valid for its whole life.
    vorlix::gui::Windows windows;
    vorlix::gui::QtSoundPlayer sounds;
    QuietSessionView session_view;
    vorlix::gui::KeepAliveTimer keep_alive{state, session_view};
    vorlix::gui::TransferSpeedLabel transfer_speed;
    QuietShell shell;
    vorlix::gui::ProgramContext context{state, windows, sounds, keep_alive, transfer_speed, shell};

    vorlix::gui::ModEditorWindow window(context);
    window.show_categories(categories, category_items);
    window.open_for_profile(k_profile);
    // Finishes the work of opening the window, so that it isn't charged to the first measurement.
    serve_until_idle();
    auto* list = required_child<QListWidget>(window, "mod_list");
    QRadioButton* big = category_button(window, k_big_category);
    QRadioButton* small = category_button(window, k_small_category);

    std::printf(
        "mod list: %d mods in the category (%d installed, %d files each listed), %zu "
        "catalog lines, %d repetitions\n",
        mods, installed_mods, files_per_mod, state.mod_catalog.size(), repetitions);

    std::vector<double> fill_ms;
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        // Leaves the big category before the clock starts. Clicking a radio button that is already
        // checked would change nothing and time an empty step.
        small->click();
        serve_until_idle();
        const auto start = Clock::now();
        big->click();
        serve_until_idle();
        fill_ms.push_back(seconds_since(start) * 1000.0);
        // A fill that is incomplete, or that mixes in mods of other categories, would give a
        // meaningless time, so the run ends instead.
        if (list->count() != mods) {
            std::fprintf(stderr, "the list has %d items, not %d\n", list->count(), mods);
            return 1;
        }
    }

    std::vector<double> select_ms;
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        // Spread over the list, installed and not installed mods alike.
        const int row = static_cast<int>((static_cast<long>(repetition) * 7919 + 13) % mods);
        // With 1,000 mods the first rows are 13, 932 and 851. The step 7919 is prime, so no row
        // repeats within `mods` repetitions unless `mods` is a multiple of it.
        QListWidgetItem* item = list->item(row);
        // Scrolling comes before the clock starts: the click needs the item visible, and the
        // repainting it causes isn't part of the selection.
        list->scrollToItem(item);
        serve_until_idle();
        const auto start = Clock::now();
        click_item(*list, *item);
        serve_until_idle();
        select_ms.push_back(seconds_since(start) * 1000.0);
        // The time only counts if the click hit the intended item and its picture was already
        // shown when the loop went idle.
        if (list->currentItem() != item ||
            required_child<QLabel>(window, "large_picture")->pixmap().isNull()) {
            std::fprintf(stderr, "the click did not select row %d with its media\n", row);
            return 1;
        }
    }

    print_result("category fill", fill_ms);
    print_result("mod selection (with media)", select_ms);
    std::printf("target: under %.0f ms\n", k_target_ms);
    fs::remove_all(work);
    return 0;
}
