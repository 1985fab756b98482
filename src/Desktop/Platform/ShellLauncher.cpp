#include "Desktop/Platform/ShellLauncher.h"

#include "Domain/Common/AbsoluteUri.h"
#include "Domain/Naming/FileNames.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <memory>

namespace Orvo::Desktop {

namespace {

const QString opener = QStringLiteral("xdg-open");
const QString fileManagerService = QStringLiteral("org.freedesktop.FileManager1");

bool startWith(const ShellLauncher::Starter& starter, const ProcessStart& start)
{
    if (!starter)
        return false;
    try {
        return starter(start);
    } catch (...) {
        return false;
    }
}

ProcessStart openerFor(const QString& argument)
{
    return ProcessStart { .program = opener, .arguments = { argument }, .workingDirectory = {} };
}

bool nameRunsProgram(const QString& path)
{
    return Domain::FileNames::runs(QStringView(path));
}

bool anyExecuteBit(const QFileInfo& file)
{
    return (file.permissions()
               & (QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther))
        != 0;
}

// ShowItems on the session bus, not waited for: the bus is asked only whether a file manager owns or can start the
// service, and a failed answer arrives later.
bool showItemsOnSessionBus(const QUrl& file, std::function<void()> onFailure)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    const bool running = bus.interface()->isServiceRegistered(fileManagerService).value();
    const bool startable = running || bus.interface()->activatableServiceNames().value().contains(fileManagerService);
    if (!startable)
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(fileManagerService,
        QStringLiteral("/org/freedesktop/FileManager1"), fileManagerService, QStringLiteral("ShowItems"));
    call << QStringList { file.toString(QUrl::FullyEncoded) } << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
        [onFailure = std::move(onFailure)](QDBusPendingCallWatcher* finished) {
            if (finished->isError() && onFailure)
                onFailure();
            finished->deleteLater();
        });
    return true;
}

} // namespace

const QStringList& ShellLauncher::knownTerminals()
{
    static const QStringList terminals = {
        QStringLiteral("gnome-terminal"),
        QStringLiteral("konsole"),
        QStringLiteral("xfce4-terminal"),
        QStringLiteral("mate-terminal"),
        QStringLiteral("lxterminal"),
        QStringLiteral("kitty"),
        QStringLiteral("alacritty"),
        QStringLiteral("foot"),
        QStringLiteral("xterm"),
    };
    return terminals;
}

ShellLauncher::ShellLauncher(Starter starter, Desktop desktop)
    : starter_(std::move(starter))
    , desktop_(std::move(desktop))
{
}

ShellLauncher::Starter ShellLauncher::systemStarter()
{
    return [](const ProcessStart& start) {
        return QProcess::startDetached(start.program, start.arguments, start.workingDirectory);
    };
}

ShellLauncher::Desktop ShellLauncher::systemDesktop()
{
    return Desktop {
        .environment = [](const QString& name) { return QProcessEnvironment::systemEnvironment().value(name); },
        .findProgram = [](const QString& name) { return QStandardPaths::findExecutable(name); },
        .showItems = showItemsOnSessionBus,
    };
}

bool ShellLauncher::tryStart(const ProcessStart& start) const
{
    return startWith(starter_, start);
}

bool ShellLauncher::reveal(const QString& folder) const
{
    return tryStart(openerFor(QFileInfo(folder).absoluteFilePath()));
}

bool ShellLauncher::revealFile(const QString& path) const
{
    const QFileInfo file(path);
    const ProcessStart parent = openerFor(file.absolutePath());
    // The fallback may run after this launcher is gone: it keeps its own starter.
    auto fallback = [starter = starter_, parent] { startWith(starter, parent); };
    bool asked = false;
    if (desktop_.showItems) {
        try {
            asked = desktop_.showItems(QUrl::fromLocalFile(file.absoluteFilePath()), fallback);
        } catch (...) {
            asked = false;
        }
    }
    return asked || tryStart(parent);
}

bool ShellLauncher::refusesToOpen(const QString& path)
{
    const QFileInfo file(path);
    if (nameRunsProgram(file.fileName()) || anyExecuteBit(file))
        return true;
    // A link named like a document may lead to a program; its target's name decides as well.
    if (file.isSymLink()) {
        const QString target = file.canonicalFilePath();
        if (target.isEmpty() || nameRunsProgram(QFileInfo(target).fileName()))
            return true;
    }
    return false;
}

bool ShellLauncher::open(const QString& path) const
{
    const QFileInfo file(path);
    if (!file.isFile() || refusesToOpen(path))
        return false;
    return tryStart(openerFor(QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded)));
}

bool ShellLauncher::openTerminal(const QString& folder) const
{
    QStringList candidates;
    if (desktop_.environment) {
        const QString named = desktop_.environment(QStringLiteral("TERMINAL"));
        if (!named.isEmpty())
            candidates.append(named);
    }
    candidates.append(QStringLiteral("x-terminal-emulator"));
    candidates.append(knownTerminals());
    if (!desktop_.findProgram)
        return false;
    for (const QString& candidate : candidates) {
        const QString program = desktop_.findProgram(candidate);
        if (!program.isEmpty())
            return tryStart(ProcessStart { .program = program, .arguments = {}, .workingDirectory = folder });
    }
    return false;
}

bool ShellLauncher::openBrowser(const QString& address) const
{
    const std::optional<QUrl> url = Domain::AbsoluteUri::parse(address);
    if (!url || url->scheme() != QStringLiteral("https"))
        return false;
    return tryStart(openerFor(url->toString(QUrl::FullyEncoded)));
}

} // namespace Orvo::Desktop
