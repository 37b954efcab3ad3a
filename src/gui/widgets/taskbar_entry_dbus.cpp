#include "gui/widgets/taskbar_entry.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QString>
#include <QVariantMap>

namespace vorlix::gui {

namespace {

// The launcher API that KDE Plasma, Dash to Dock, Plank and others read: a signal with the
// desktop file's URI and the properties that changed.
constexpr auto k_object_path = "/com/vorlix/Vorlix";
constexpr auto k_interface = "com.canonical.Unity.LauncherEntry";
constexpr auto k_signal = "Update";
constexpr auto k_application_uri = "application://vorlix.desktop";

// The session bus as libdbus would find it, without its autolaunch: starting a bus daemon is no
// business of a progress display.
QString session_bus_address() {
    QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!address.isEmpty()) {
        return address;
    }
    const QString runtime_folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime_folder.isEmpty()) {
        return {};
    }
    const QString user_bus = runtime_folder + "/bus";
    return QFileInfo::exists(user_bus) ? "unix:path=" + user_bus : QString();
}

class LauncherEntry : public TaskbarEntry {
public:
    // A connection of its own, opened on the address read now: Qt's shared session connection
    // would keep whatever the process saw first.
    explicit LauncherEntry(const QString& address)
        : m_name("vorlix-taskbar-" + QString::number(reinterpret_cast<quintptr>(this), 16)),
          m_connection(QDBusConnection::connectToBus(address, m_name)) {}
    ~LauncherEntry() override { QDBusConnection::disconnectFromBus(m_name); }
    LauncherEntry(const LauncherEntry&) = delete;
    LauncherEntry& operator=(const LauncherEntry&) = delete;

    bool connected() const { return m_connection.isConnected(); }

    void show_progress(double fraction) override { send(fraction, true); }
    void hide_progress() override { send(0.0, false); }

private:
    void send(double progress, bool visible) {
        QDBusMessage update = QDBusMessage::createSignal(k_object_path, k_interface, k_signal);
        update << QString(k_application_uri)
               << QVariantMap{{"progress", progress}, {"progress-visible", visible}};
        m_connection.send(update);
    }

    QString m_name;
    QDBusConnection m_connection;
};

}  // namespace

std::unique_ptr<TaskbarEntry> open_taskbar_entry() {
    if (QCoreApplication::instance() == nullptr) {
        return nullptr;
    }
    const QString address = session_bus_address();
    if (address.isEmpty()) {
        return nullptr;
    }
    auto entry = std::make_unique<LauncherEntry>(address);
    if (!entry->connected()) {
        return nullptr;
    }
    return entry;
}

}  // namespace vorlix::gui
