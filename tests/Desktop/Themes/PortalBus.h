#pragma once

// A D-Bus bus of the test's own with a settings portal on it that tells the colour scheme it is given: the
// desktop's side of the conversation, since no desktop portal runs on the test machine.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace Orvo::Tests {

// The portal's settings interface, answering "org.freedesktop.appearance" "color-scheme" as the older Read does (a
// variant inside a variant) and announcing changes as the portal does.
class SettingsPortal final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    uint scheme = 0;

public slots:
    Q_SCRIPTABLE QDBusVariant Read(const QString& group, const QString& key)
    {
        if (group != QStringLiteral("org.freedesktop.appearance") || key != QStringLiteral("color-scheme"))
            return QDBusVariant(QVariant::fromValue(QDBusVariant(QString())));
        return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme)));
    }
};

// One for the test program, started when a test first asks for it and kept to the end: the D-Bus library ends a
// program whose private bus connection is dropped while the program still runs.
class PortalBus {
public:
    static inline const QString path = QStringLiteral("/org/freedesktop/portal/desktop");

    static PortalBus& shared()
    {
        static auto* bus = new PortalBus(); // NOLINT(cppcoreguidelines-owning-memory)
        return *bus;
    }

    PortalBus(const PortalBus&) = delete;
    PortalBus& operator=(const PortalBus&) = delete;

    // Empty when the bus and the portal run, else why not.
    QString failure() const { return failure_; }

    // The application's connection to the bus.
    QDBusConnection client() const { return QDBusConnection(clientName); }
    // The bus's address, for further connections.
    QString address() const { return address_; }

    // Tells every listener that a setting changed to a number, as the portal does.
    void announce(const QString& group, const QString& key, uint value) const
    {
        QDBusMessage signal = QDBusMessage::createSignal(
            path, QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"));
        signal << group << key << QVariant::fromValue(QDBusVariant(value));
        QDBusConnection(serviceName).send(signal);
    }

    SettingsPortal portal;

private:
    static inline const QString serviceName = QStringLiteral("orvo-test-portal");
    static inline const QString clientName = QStringLiteral("orvo-test-client");

    PortalBus()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (program.isEmpty() || !folder_.isValid()) {
            failure_ = QStringLiteral("dbus-daemon is not installed");
            return;
        }
        const QString config = folder_.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) {
            failure_ = QStringLiteral("cannot write the bus configuration");
            return;
        }
        file.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                   "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                   "<busconfig><type>session</type><listen>unix:dir="
            + folder_.path().toUtf8()
            + "</listen><policy context=\"default\"><allow send_destination=\"*\" "
              "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
        file.close();
        // In a session of its own, so that nothing signalled to the test's process group reaches it, and ended
        // with the test program.
        daemon_.setChildProcessModifier([] {
            ::setsid();
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        });
        daemon_.start(program,
            { QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                QStringLiteral("--print-address=1") });
        QByteArray address;
        while (!address.contains('\n') && daemon_.waitForReadyRead(10'000))
            address += daemon_.readAllStandardOutput();
        const QString bus = QString::fromUtf8(address.trimmed());
        if (bus.isEmpty()) {
            failure_ = QStringLiteral("dbus-daemon gave no address");
            return;
        }
        address_ = bus;
        QDBusConnection service = QDBusConnection::connectToBus(bus, serviceName);
        if (!service.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))
            || !service.registerObject(path, &portal, QDBusConnection::ExportScriptableSlots)) {
            failure_ = QStringLiteral("the portal could not be offered on the bus");
            return;
        }
        if (!QDBusConnection::connectToBus(bus, clientName).isConnected())
            failure_ = QStringLiteral("the client could not connect to the bus");
    }

    QTemporaryDir folder_;
    QProcess daemon_;
    QString failure_;
    QString address_;
};

} // namespace Orvo::Tests
