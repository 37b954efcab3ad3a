/*
 * Runs TaskbarProgress against a real dbus-daemon on a private socket and compares the Update
 * signals a dock would receive with an expected list. PrivateSessionBus starts the daemon,
 * UpdateListener subscribes on a connection of its own, and DBUS_SESSION_BUS_ADDRESS leads the
 * progress to the same bus. The listener has to be subscribed before the first progress call,
 * because D-Bus does not keep signals for late subscribers. Signals arrive through the Qt event
 * loop, so the tests make their calls first and then serve events until enough updates are there.
 * One test instead gives the progress no usable bus and expects that Qt logs nothing.
 */
#include "gui/widgets/taskbar_progress.h"

#include <QComboBox>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QStandardPaths>
#include <QString>
#include <QTest>
#include <QVariantMap>

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "child_process.h"
#include "gui/app/picture_tile.h"
#include "profile_windows_fixture.h"
#include "scoped_env.h"
#include "temp_dir.h"

namespace vorlix::test {
namespace {

using gui::TaskbarProgress;
using State = TaskbarProgress::State;

// The listener subscribes to exactly this object path and interface, so a signal sent under other
// names does not count as an update.
const QString k_path = QStringLiteral("/com/vorlix/Vorlix");
const QString k_interface = QStringLiteral("com.canonical.Unity.LauncherEntry");

// A session bus of the test's own, so that nothing reaches the desktop of whoever runs it.
class PrivateSessionBus {
public:
    // Members are initialised in declaration order, so m_folder exists before its path goes into
    // the daemon's arguments and options. With --nofork the daemon stays the process that was
    // started instead of detaching from it.
    explicit PrivateSessionBus(const QString& daemon)
        : m_daemon({daemon.toStdString(), "--session", "--nofork", "--print-address",
                    "--address=unix:path=" + (m_folder / "bus").string()},
                   quiet_options(m_folder)) {
        // The daemon prints its address once it listens; it ends without one when it fails.
        char c = 0;
        // The read blocks until the daemon has written its address line, so the constructor also
        // waits for the socket. End of file or a read error ends the loop as well; the address is
        // then empty if nothing was printed, which the tests assert on before they go on.
        while (::read(m_daemon.stdout_fd(), &c, 1) == 1 && c != '\n') {
            m_address.push_back(c);
        }
    }

    const std::string& address() const { return m_address; }

private:
    // The daemon's complaints (no raised file limit without privileges) stay in its folder.
    static ChildOptions quiet_options(const TempDir& folder) {
        ChildOptions options;
        options.stderr_file = folder / "dbus-daemon.log";
        return options;
    }

    // Declared before m_daemon so that it is destroyed after it: the folder holds the daemon's
    // socket and log.
    TempDir m_folder;
    ChildProcess m_daemon;
    std::string m_address;
};

struct Update {
    std::string application;
    double progress = 0.0;
    bool visible = false;
    // Compares the progress exactly, without a tolerance. That works here because 0.25, 0.5 and
    // 0.75 have exact binary forms.
    bool operator==(const Update&) const = default;
};

void PrintTo(const Update& update, std::ostream* out) {
    *out << "{" << update.application << ", " << update.progress << ", "
         << (update.visible ? "visible" : "hidden") << "}";
}

// Receives the launcher entry's Update signals, as a dock does.
class UpdateListener : public QObject {
    Q_OBJECT

public:
    // Qt keeps connections by name and would hand out the existing one for a name in use, so only
    // one listener can live at a time. The destructor gives the name back for the next test's bus.
    explicit UpdateListener(const std::string& address)
        : m_connection(
              QDBusConnection::connectToBus(QString::fromStdString(address), "taskbar-listener")) {
        // The empty service name accepts any sender, as the progress's bus name is not known here.
        // A slot that takes the whole message accepts any argument list, so a signal of the wrong
        // shape reaches receive too.
        m_connection.connect(QString(), k_path, k_interface, "Update", this,
                             SLOT(receive(QDBusMessage)));
        // The bus answers in order: once this call returns, the match rule is in place.
        m_connection.call(QDBusMessage::createMethodCall(
            "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId"));
    }
    ~UpdateListener() override { QDBusConnection::disconnectFromBus("taskbar-listener"); }

    bool connected() const { return m_connection.isConnected(); }
    const std::vector<Update>& updates() const { return m_updates; }

private slots:
    // A signal without exactly two arguments is still recorded, as an empty Update, so it shows up
    // in the comparison instead of vanishing.
    void receive(const QDBusMessage& message) {
        const QVariantList arguments = message.arguments();
        Update update;
        if (arguments.size() == 2) {
            update.application = arguments[0].toString().toStdString();
            // A D-Bus dictionary inside a signal arrives as a QDBusArgument that still has to be
            // unpacked; reading the variant directly as a map would not do it.
            const auto properties = qdbus_cast<QVariantMap>(arguments[1]);
            // The default of -1.0 keeps a missing "progress" from passing as a real 0.0. A missing
            // "progress-visible" reads as false.
            update.progress = properties.value("progress", -1.0).toDouble();
            update.visible = properties.value("progress-visible").toBool();
        }
        m_updates.push_back(update);
    }

private:
    QDBusConnection m_connection;
    std::vector<Update> m_updates;
};

// Keeps every message Qt logs while it lives.
class LoggedMessages {
public:
    LoggedMessages() { m_previous = qInstallMessageHandler(&keep); }
    ~LoggedMessages() {
        // The old handler goes back in before the list is emptied, so the next object starts
        // without leftovers.
        qInstallMessageHandler(m_previous);
        s_messages.clear();
    }
    const std::vector<std::string>& messages() const { return s_messages; }

private:
    // Messages are stored but not passed on to m_previous, so they do not appear in the test's
    // output.
    static void keep(QtMsgType, const QMessageLogContext&, const QString& message) {
        s_messages.push_back(message.toStdString());
    }

    QtMessageHandler m_previous = nullptr;
    // Static because Qt's handler is a plain function with no place for an object pointer. Two of
    // these objects alive at once would share the list.
    static inline std::vector<std::string> s_messages;
};

// One call on the progress and the update a dock receives for it, if any.
struct Step {
    const char* call;
    // A plain function pointer, so the lambdas in the table cannot capture and get the progress as
    // their argument.
    void (*apply)(TaskbarProgress&);
    // Without a value the call must send nothing; an unexpected signal would shift the received
    // list and fail the comparison.
    std::optional<Update> expected;
};

constexpr auto k_uri = "application://vorlix.desktop";

TEST(TaskbarProgress, ADockOnTheSessionBusSeesTheProgress) {
    const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
    if (daemon.isEmpty()) {
        GTEST_SKIP() << "dbus-daemon is not installed (Debian package dbus-daemon)";
    }
    PrivateSessionBus bus(daemon);
    ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
    UpdateListener listener(bus.address());
    ASSERT_TRUE(listener.connected());

    // The steps build on each other. With a maximum of 4, position 1 gives 0.25, advancing by 2
    // reaches 3 and gives 0.75, and advancing by 5 would reach 8 but stops at 1.0. Position 2 is
    // set while hidden, sends nothing and appears as 0.5 once the state is normal again. A maximum
    // of 0 must give 0.0 instead of a division by zero.
    const Step steps[] = {
        {"normal", [](TaskbarProgress& p) { p.set_state(State::normal); },
         Update{k_uri, 0.0, true}},
        {"maximum 4", [](TaskbarProgress& p) { p.set_maximum(4); }, std::nullopt},
        {"position 1", [](TaskbarProgress& p) { p.set_position(1); }, Update{k_uri, 0.25, true}},
        {"advance 2", [](TaskbarProgress& p) { p.advance(2); }, Update{k_uri, 0.75, true}},
        {"advance past the maximum", [](TaskbarProgress& p) { p.advance(5); },
         Update{k_uri, 1.0, true}},
        {"none", [](TaskbarProgress& p) { p.set_state(State::none); }, Update{k_uri, 0.0, false}},
        {"position 2 while none", [](TaskbarProgress& p) { p.set_position(2); }, std::nullopt},
        {"none again", [](TaskbarProgress& p) { p.set_state(State::none); }, std::nullopt},
        {"normal shows the kept position", [](TaskbarProgress& p) { p.set_state(State::normal); },
         Update{k_uri, 0.5, true}},
        {"maximum 0", [](TaskbarProgress& p) { p.set_maximum(0); }, Update{k_uri, 0.0, true}},
    };
    std::vector<Update> expected;
    {
        // Set before the progress is constructed and, by reverse order of destruction, restored
        // only after the progress is gone.
        const ScopedEnv session("DBUS_SESSION_BUS_ADDRESS", bus.address());
        TaskbarProgress progress;
        for (const Step& step : steps) {
            SCOPED_TRACE(step.call);
            step.apply(progress);
            if (step.expected) {
                expected.push_back(*step.expected);
            }
        }
    }
    // Going away, the progress takes its display off the entry.
    expected.push_back(Update{k_uri, 0.0, false});

    // Waiting for at least the expected count lets a surplus update end the wait and then fail the
    // comparison, instead of running into the deadline.
    ASSERT_TRUE(serve_until([&] { return listener.updates().size() >= expected.size(); }));
    EXPECT_EQ(listener.updates(), expected);
}

TEST(TaskbarProgress, WithoutASessionBusEveryCallIsSilent) {
    TempDir runtime_folder;
    struct Case {
        const char* name;
        std::optional<std::string> address;
    };
    const Case cases[] = {
        {"no address, no user bus", std::nullopt},
        {"a socket nobody listens on", "unix:path=" + (runtime_folder / "gone").string()},
        {"not an address", "nonsense"},
    };
    // Without an address libdbus falls back to a socket named "bus" in this folder. An empty
    // folder keeps the first case from finding the real user bus.
    const ScopedEnv runtime("XDG_RUNTIME_DIR", runtime_folder.path().string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedEnv session("DBUS_SESSION_BUS_ADDRESS", c.address);
        // Lives outside the inner block so that it also catches what the destructor of the
        // progress might log.
        const LoggedMessages logged;
        {
            TaskbarProgress progress;
            progress.set_state(State::normal);
            progress.set_maximum(4);
            progress.set_position(1);
            progress.advance(1);
            progress.set_state(State::none);
            progress.set_state(State::normal);
        }
        EXPECT_EQ(logged.messages(), std::vector<std::string>{});
    }
}

// The windows' progress steps as the taskbar shows them.
class TaskbarWiringTest : public ProfileWindowsTest {
protected:
    void SetUp() override {
        const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
        if (daemon.isEmpty()) {
            GTEST_SKIP() << "dbus-daemon is not installed (Debian package dbus-daemon)";
        }
        m_bus.emplace(daemon);
        ASSERT_FALSE(m_bus->address().empty()) << "dbus-daemon did not start";
        m_listener = std::make_unique<UpdateListener>(m_bus->address());
        // The variable names the private bus only until SetUp returns, so the progress has to
        // choose its bus while it is constructed.
        const ScopedEnv session("DBUS_SESSION_BUS_ADDRESS", m_bus->address());
        m_taskbar = std::make_unique<TaskbarProgress>();
        m_context.context.taskbar = m_taskbar.get();
    }

    void TearDown() override {
        // A switch still running could report progress, so the pointer is taken away only after
        // the controller is idle. It has to go at all because the members of this class are
        // destroyed before those of the base class, which holds the context.
        serve_until([this] { return !m_controller.busy(); });
        m_context.context.taskbar = nullptr;
    }

    // The updates received once there are `count` of them.
    std::vector<Update> updates(std::size_t count) {
        // On a timeout the expectation fails but the updates so far are still returned, so the
        // caller's comparison shows what is missing.
        EXPECT_TRUE(serve_until([&] { return m_listener->updates().size() >= count; }));
        return m_listener->updates();
    }

    // The order matters at destruction: the progress goes first, then the listener, and the bus
    // they are connected to last.
    std::optional<PrivateSessionBus> m_bus;
    std::unique_ptr<UpdateListener> m_listener;
    std::unique_ptr<TaskbarProgress> m_taskbar;
};

TEST_F(TaskbarWiringTest, TheStartUpSearchShowsUntilTheStartUpEnds) {
    m_start_screen.set_search_maximum(4);
    m_start_screen.set_search_position(1);
    finish_startup(std::nullopt);
    // The search appears at 0.0, position 1 of 4 gives 0.25, and the end of the start-up hides the
    // entry.
    const std::vector<Update> expected{
        {k_uri, 0.0, true}, {k_uri, 0.25, true}, {k_uri, 0.0, false}};
    EXPECT_EQ(updates(expected.size()), expected);
}

// The selection step and the worker each show their progress; nothing stays once the game runs.
TEST_F(TaskbarWiringTest, AProfileSwitchEndsWithoutProgress) {
    give_profile("Alpha");
    give_profile("Beta");
    finish_startup("Alpha");
    auto* choice = child<QComboBox>(m_start_screen, "profile_choice");
    ASSERT_EQ(choice->count(), 2);
    choice->setCurrentIndex(1);
    QTest::mouseClick(child<gui::PictureTile>(m_start_screen, "custom_tile"), Qt::LeftButton);
    ASSERT_TRUE(wait_for_starts(1));
    // Two separate show-and-hide pairs: the first display must be gone before the second begins,
    // and no fraction in between is expected.
    const std::vector<Update> expected{
        {k_uri, 0.0, true}, {k_uri, 0.0, false}, {k_uri, 0.0, true}, {k_uri, 0.0, false}};
    EXPECT_EQ(updates(expected.size()), expected);
}

}  // namespace
}  // namespace vorlix::test

#include "taskbar_progress_test.moc"
