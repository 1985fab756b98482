// "Open in file manager" over a real bus whose file manager keeps the request unanswered: the window goes on taking
// its events while it waits, and a request the file manager refuses, or never answers within the limit, ends in the
// folder's opening or, when that fails too, in the status bar's notice.

#include "Desktop/Services/HostRig.h"
#include "Desktop/Themes/PortalBus.h"

#include "Support/Files.h"

#include <QDBusVirtualObject>
#include <QKeyEvent>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMutex>
#include <QMutexLocker>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ostream>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

const QString fileManagerService = u"org.freedesktop.FileManager1"_s;

// A file manager on the bus that takes every call and answers none until told to refuse them.
class HeldFileManager final : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QMutexLocker lock(&mutex_);
        held_.append({ message, connection });
        return true;
    }
    qsizetype held() const
    {
        const QMutexLocker lock(&mutex_);
        return held_.size();
    }
    void refuseAll()
    {
        const QMutexLocker lock(&mutex_);
        for (auto& [message, connection] : held_)
            connection.send(message.createErrorReply(QDBusError::Failed, u"refused"_s));
        held_.clear();
    }

private:
    mutable QMutex mutex_;
    QList<std::pair<QDBusMessage, QDBusConnection>> held_;
};

// The file manager, offered once on the test program's bus and kept to its end.
HeldFileManager* fileManager(QString& failure)
{
    static HeldFileManager* offered = [&]() -> HeldFileManager* {
        PortalBus& bus = PortalBus::shared();
        if (!bus.failure().isEmpty())
            return nullptr;
        auto* manager = new HeldFileManager(); // NOLINT(cppcoreguidelines-owning-memory)
        QDBusConnection service = QDBusConnection::connectToBus(bus.address(), u"orvo-test-file-manager"_s);
        if (!service.registerService(fileManagerService)
            || !service.registerVirtualObject(u"/org/freedesktop/FileManager1"_s, manager))
            return nullptr;
        return manager;
    }();
    if (offered == nullptr)
        failure = PortalBus::shared().failure().isEmpty() ? u"the file manager could not be offered on the bus"_s
                                                          : PortalBus::shared().failure();
    return offered;
}

// Counts the key presses that reach the window.
class KeyCounter final : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            ++presses;
        return QObject::eventFilter(watched, event);
    }
};

struct BusCase {
    const char* name;
    // Whether the file manager refuses the held request; otherwise it never answers and the limit ends the wait.
    bool refuses;
    std::chrono::milliseconds limit;
};

[[maybe_unused]] void PrintTo(const BusCase& test, std::ostream* out)
{
    *out << test.name;
}

class ShellHostBus : public testing::TestWithParam<BusCase> { };

TEST_P(ShellHostBus, TheWindowTakesAKeyWhileTheFileManagerWaitsAndItsFailureIsTold)
{
    QString failure;
    HeldFileManager* manager = fileManager(failure);
    if (manager == nullptr)
        GTEST_SKIP() << failure.toStdString();
    manager->refuseAll();

    HostRig rig;
    std::vector<Desktop::ProcessStart> started;
    Desktop::ShellLauncher launcher(
        [&started](const Desktop::ProcessStart& start) {
            started.push_back(start);
            return false;
        },
        Desktop::ShellLauncher::Desktop {
            .environment = [](const QString&) { return QString(); },
            .findProgram = [](const QString&) { return QString(); },
            .showItems
            = Desktop::ShellLauncher::busItemShower([] { return PortalBus::shared().client(); }, GetParam().limit),
        });
    Desktop::ShellHost host(rig.window, rig.settings, launcher, rig.storage);
    host.follow(rig.shell.shell.get());
    rig.show();
    QTemporaryDir folder;
    const QString file = folder.filePath(u"notes.txt"_s);
    writeFile(file, "notes\n");
    KeyCounter keys;
    rig.window.installEventFilter(&keys);

    EXPECT_TRUE(host.revealFile(file));
    // The request is on its way; a key posted now is taken while the file manager holds it.
    QCoreApplication::postEvent(&rig.window, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, u"a"_s));
    ASSERT_TRUE(runUntil([&] { return keys.presses > 0 && manager->held() > 0; }));
    if (GetParam().refuses) {
        EXPECT_EQ(rig.notice(), QString());
        manager->refuseAll();
    }
    ASSERT_TRUE(runUntil([&] { return rig.notice() == u"The file manager could not be started."_s; }));
    ASSERT_EQ(started.size(), 1U);
    EXPECT_EQ(started.front().program, u"xdg-open"_s);
    EXPECT_EQ(started.front().arguments, QStringList { folder.path() });
    manager->refuseAll();
}

INSTANTIATE_TEST_SUITE_P(Answers, ShellHostBus,
    testing::Values(BusCase { "Refused", true, 1min }, BusCase { "NeverAnswered", false, 200ms }),
    [](const testing::TestParamInfo<BusCase>& info) { return std::string(info.param.name); });

// A session bus that takes connections and never says a word: connecting to it waits until it goes away.
class SilentBus {
public:
    SilentBus()
    {
        server_.listen(folder_.filePath(u"bus"_s));
        QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] {
            while (QLocalSocket* socket = server_.nextPendingConnection())
                taken_.append(socket);
        });
    }
    SilentBus(const SilentBus&) = delete;
    SilentBus& operator=(const SilentBus&) = delete;
    ~SilentBus() { close(); }

    bool listening() const { return server_.isListening(); }
    QString address() const { return u"unix:path="_s + server_.fullServerName(); }
    // Goes away: whoever is connecting hears the connection close.
    void close()
    {
        for (QLocalSocket* socket : std::as_const(taken_))
            socket->abort();
        qDeleteAll(taken_);
        taken_.clear();
        server_.close();
    }

private:
    QTemporaryDir folder_;
    QLocalServer server_;
    QList<QLocalSocket*> taken_;
};

// The session bus itself never answers (its daemon hangs): the window takes a key while the reveal waits on the bus,
// and once the limit ends the folder is tried instead and its failure told. A second reveal meanwhile waits for its
// turn on the bus rather than holding a thread of its own, and is told at its own limit; once its limit has ended it
// is never made.
TEST(ShellHostSilentBus, TheWindowTakesAKeyWhileTheBusNeverAnswersAndTheFailureIsTold)
{
    SilentBus bus;
    ASSERT_TRUE(bus.listening());
    const QString address = bus.address();
    std::atomic<int> connecting = 0;
    std::atomic<int> connected = 0;
    const QString name = u"orvo-test-silent-bus"_s;

    HostRig rig;
    std::vector<Desktop::ProcessStart> started;
    const auto launcherWith = [&](std::chrono::milliseconds limit) {
        return Desktop::ShellLauncher(
            [&started](const Desktop::ProcessStart& start) {
                started.push_back(start);
                return false;
            },
            Desktop::ShellLauncher::Desktop {
                .environment = [](const QString&) { return QString(); },
                .findProgram = [](const QString&) { return QString(); },
                .showItems = Desktop::ShellLauncher::busItemShower(
                    [&] {
                        ++connecting;
                        QDBusConnection connection = QDBusConnection::connectToBus(address, name);
                        ++connected;
                        return connection;
                    },
                    limit),
            });
    };
    Desktop::ShellLauncher launcher = launcherWith(200ms);
    Desktop::ShellHost host(rig.window, rig.settings, launcher, rig.storage);
    host.follow(rig.shell.shell.get());
    rig.show();
    QTemporaryDir folder;
    const QString file = folder.filePath(u"notes.txt"_s);
    writeFile(file, "notes\n");
    KeyCounter keys;
    rig.window.installEventFilter(&keys);

    EXPECT_TRUE(host.revealFile(file));
    QCoreApplication::postEvent(&rig.window, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, u"a"_s));
    ASSERT_TRUE(runUntil([&] { return keys.presses > 0 && connecting > 0; }));
    // The bus has not answered, and cannot until it goes away: the key was taken while the reveal waits on it.
    EXPECT_EQ(connected, 0);
    EXPECT_TRUE(host.revealFile(file));
    EXPECT_TRUE(runUntil([&] { return started.size() == 2; }));
    EXPECT_EQ(rig.notice(), u"The file manager could not be started."_s);
    EXPECT_EQ(connecting, 1);
    EXPECT_EQ(connected, 0);
    for (const Desktop::ProcessStart& start : started) {
        EXPECT_EQ(start.program, u"xdg-open"_s);
        EXPECT_EQ(start.arguments, QStringList { folder.path() });
    }

    // Gone, the bus lets the first conversation end; the second was over before its turn, and a third is made next.
    bus.close();
    Desktop::ShellLauncher patient = launcherWith(1min);
    Desktop::ShellHost later(rig.window, rig.settings, patient, rig.storage);
    later.follow(rig.shell.shell.get());
    EXPECT_TRUE(later.revealFile(file));
    EXPECT_TRUE(runUntil([&] { return started.size() == 3; }));
    EXPECT_EQ(connecting, 2);
    EXPECT_EQ(connected, 2);
    QDBusConnection::disconnectFromBus(name);
}

} // namespace
} // namespace Orvo::Tests
