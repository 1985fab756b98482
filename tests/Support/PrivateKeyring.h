#pragma once

#include "Domain/Accounts/AccountSettings.h"
#include "Infrastructure/Platform/Secrets/KeychainSecretStore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace Orvo::Tests {

// A keyring of this test program's own: a private D-Bus session bus (no service activation, so nothing else can
// start or prompt on it) with a Secret Service daemon whose login keyring is created and unlocked at its start, its
// files in a temporary home. Started when a keyring test first asks for it and ended when the program's tests have run.
// The process's session bus address points at it from then on.
class PrivateKeyring {
public:
    // Empty when the keyring runs, else why it does not (the tests that need it skip with that reason).
    static QString start()
    {
        static PrivateKeyring* keyring = nullptr;
        if (keyring == nullptr) {
            // Kept to the end: the daemons end with the program, not before it, since the session bus library
            // ends a program whose session bus goes away.
            keyring = new PrivateKeyring(); // NOLINT(cppcoreguidelines-owning-memory)
            keyring->failure_ = keyring->launch();
        }
        return keyring->failure_;
    }

private:
    QString launch()
    {
        const QString busProgram = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        const QString keyringProgram = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
        if (busProgram.isEmpty() || keyringProgram.isEmpty())
            return QStringLiteral("dbus-daemon or gnome-keyring-daemon is not installed (scripts/setup installs them)");
        // Inside the test program's private home, which goes when the program ends.
        const QDir folder(QDir(QString::fromLocal8Bit(qgetenv("HOME"))).filePath(QStringLiteral("private-keyring")));
        const QString run = folder.filePath(QStringLiteral("run"));
        const QString home = folder.filePath(QStringLiteral("home"));
        QDir().mkpath(run);
        QDir().mkpath(home);
        QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString config = folder.filePath(QStringLiteral("bus.conf"));
        QFile configFile(config);
        if (!configFile.open(QIODevice::WriteOnly))
            return QStringLiteral("cannot write the bus configuration");
        configFile.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                         "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                         "<busconfig><type>session</type><listen>unix:dir="
            + run.toUtf8()
            + "</listen><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
              "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
        configFile.close();

        // In sessions of their own, so that nothing they signal to their process group reaches the test program,
        // and killed when the program ends.
        const auto ownSession = [] {
            ::setsid();
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        };
        bus_.setChildProcessModifier(ownSession);
        keyring_.setChildProcessModifier(ownSession);
        bus_.setProcessChannelMode(QProcess::SeparateChannels);
        bus_.start(busProgram,
            { QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                QStringLiteral("--print-address=1") });
        if (!bus_.waitForStarted(10'000))
            return QStringLiteral("dbus-daemon did not start");
        QByteArray address;
        while (!address.contains('\n') && bus_.waitForReadyRead(10'000))
            address += bus_.readAllStandardOutput();
        address = address.trimmed();
        if (address.isEmpty())
            return QStringLiteral("dbus-daemon gave no address: ")
                + QString::fromLocal8Bit(bus_.readAllStandardError());
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromUtf8(address));
        keyring_.setProcessEnvironment(environment);
        keyring_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        keyring_.start(keyringProgram,
            { QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets") });
        if (!keyring_.waitForStarted(10'000))
            return QStringLiteral("gnome-keyring-daemon did not start");
        // The password that creates and unlocks the login keyring (an empty one creates none).
        keyring_.write("orvo-test-keyring");
        keyring_.waitForBytesWritten(10'000);
        keyring_.closeWriteChannel();

        // Ready once the Secret Service answers on the bus; at most 10 s.
        Infrastructure::KeychainSecretStore store;
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (keyring_.state() == QProcess::NotRunning)
                return QStringLiteral("gnome-keyring-daemon ended at once");
            if (store.status({}) == Domain::SecretStoreStatus::Available)
                return {};
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return QStringLiteral("the private keyring did not answer within 10 s");
    }

    QProcess bus_;
    QProcess keyring_;
    QString failure_;
};

} // namespace Orvo::Tests
