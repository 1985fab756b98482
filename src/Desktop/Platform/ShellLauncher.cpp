/*
 * Starts outside programs by turning a folder, file or address into a ProcessStart and passing it
 * to the injected starter. Showing a file selected takes a longer path: the request is queued for
 * a worker thread, which talks to the file manager over D-Bus, and its result is posted back to
 * the application's thread. There it competes with a timer, and the first of the two settles the
 * request. A failure on that path falls back to opening the parent folder through the same
 * starter, so a caller can get true at once and hear of a failure later.
 */
#include "Desktop/Platform/ShellLauncher.h"

#include "Domain/Common/AbsoluteUri.h"
#include "Domain/Naming/FileNames.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace Orvo::Desktop {

namespace {

const QString opener = QStringLiteral("xdg-open");
const QString fileManagerService = QStringLiteral("org.freedesktop.FileManager1");

// An empty starter and a starter that throws both come out as false, so callers have one failure
// to handle. It is a free function because revealFile's fallback calls it with a copied starter,
// without a launcher.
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

// For a symbolic link QFileInfo reports the target's permissions, so this judges the file that
// would really be opened. One bit is enough, whoever it applies to: mode 0610 counts because of
// the group's bit alone.
bool anyExecuteBit(const QFileInfo& file)
{
    return (file.permissions()
               & (QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther))
        != 0;
}

// One call on the bus, waited for at most the limit (on a worker thread); nothing when it failed.
std::optional<QDBusMessage> called(QDBusConnection& bus, const QDBusMessage& call, std::chrono::milliseconds limit)
{
    // Blocks the calling thread until a reply or the limit. A timeout comes back as an error
    // message rather than an exception, so the type check below covers it together with refusals.
    QDBusMessage reply = bus.call(call, QDBus::Block, static_cast<int>(limit.count()));
    if (reply.type() != QDBusMessage::ReplyMessage)
        return std::nullopt;
    return reply;
}

QDBusMessage busCall(const QString& method)
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"), method);
}

// The whole conversation with the file manager, on a worker thread: whether it took the request.
bool showItemsOn(const ShellLauncher::BusConnector& connect, const QUrl& file, std::chrono::milliseconds limit)
{
    QDBusConnection bus = connect();
    if (!bus.isConnected())
        return false;
    QDBusMessage owner = busCall(QStringLiteral("NameHasOwner"));
    owner << fileManagerService;
    const std::optional<QDBusMessage> running = called(bus, owner, limit);
    if (!running)
        return false;
    // No owner does not yet mean failure: the bus can start a service on demand, so the request
    // still goes out when the name is listed as activatable. A reply without arguments gives an
    // invalid QVariant, which reads as false or as an empty list.
    if (!running->arguments().value(0).toBool()) {
        const std::optional<QDBusMessage> activatable
            = called(bus, busCall(QStringLiteral("ListActivatableNames")), limit);
        if (!activatable || !activatable->arguments().value(0).toStringList().contains(fileManagerService))
            return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(fileManagerService,
        QStringLiteral("/org/freedesktop/FileManager1"), fileManagerService, QStringLiteral("ShowItems"));
    call << QStringList { file.toString(QUrl::FullyEncoded) } << QString();
    // The limit applies to each call afresh. With 5000 ms, three slow calls can take nearly 15
    // seconds here, while the timer in busItemShower has settled the request after 5.
    return called(bus, call, limit).has_value();
}

// One request's answer: the first of the worker's answer and the limit's end counts, on the UI thread. A request
// whose limit ended before its turn on the bus came is not made at all.
struct PendingShow {
    std::function<void()> onFailure;
    bool answered = false;
    // Atomic because the worker reads it while the application's thread writes it; answered is
    // touched only in answer and needs no such care.
    std::atomic<bool> over = false;

    void answer(bool shown)
    {
        if (std::exchange(answered, true))
            return;
        over = true;
        if (!shown && onFailure)
            onFailure();
        // The timer's lambda shares this object until the limit ends, even after an early answer.
        // Clearing the callback frees what it captured right away.
        onFailure = nullptr;
    }
};

// The conversations with the bus, one at a time on one thread of the pool: a bus that does not answer holds that
// one thread (connecting waits up to the bus library's own limit), never a thread per request, so the pool's other
// work (git's reads and writes) goes on. Requests made meanwhile wait their turn; their limits run on the UI thread.
class BusLane {
public:
    static void run(std::function<void()> conversation)
    {
        BusLane& lane = instance();
        {
            const std::lock_guard lock(lane.mutex_);
            lane.waiting_.push_back(std::move(conversation));
            // True means a drain is already under way and will reach the new entry, since drain
            // gives up only after finding the queue empty under this same lock. Otherwise this
            // caller starts one.
            if (std::exchange(lane.running_, true))
                return;
        }
        QThreadPool::globalInstance()->start([] { instance().drain(); });
    }

private:
    static BusLane& instance()
    {
        static auto* lane = new BusLane(); // NOLINT(cppcoreguidelines-owning-memory): kept for the whole process
        return *lane;
    }

    void drain()
    {
        for (;;) {
            std::function<void()> next;
            {
                const std::lock_guard lock(mutex_);
                if (waiting_.empty()) {
                    // Cleared under the lock that saw the queue empty. If the lock were released
                    // in between, a request could be added, see running_ still true and wait with
                    // nobody to serve it.
                    running_ = false;
                    return;
                }
                next = std::move(waiting_.front());
                waiting_.pop_front();
            }
            // Called without the lock, so that run, on the UI thread, never waits behind a slow
            // bus call. A conversation must not throw: running_ would stay true and later requests
            // would never start.
            next();
        }
    }

    std::mutex mutex_;
    std::deque<std::function<void()>> waiting_;
    bool running_ = false;
};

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
        .showItems = busItemShower([] { return QDBusConnection::sessionBus(); }, fileManagerTimeLimit),
    };
}

ShellLauncher::ItemShower ShellLauncher::busItemShower(BusConnector connect, std::chrono::milliseconds limit)
{
    return [connect = std::move(connect), limit](const QUrl& file, std::function<void()> onFailure) {
        QCoreApplication* application = QCoreApplication::instance();
        // Answered before onFailure is taken over, so on false the callback is never called and
        // the caller does its own fallback.
        if (application == nullptr || !connect)
            return false;
        auto pending = std::make_shared<PendingShow>();
        pending->onFailure = std::move(onFailure);
        // The limit starts before the request is queued, so time spent waiting behind other
        // conversations counts. If an earlier one holds the lane for 6 seconds and the limit is 5,
        // this request has failed by its turn and is skipped.
        QTimer::singleShot(limit, application, [pending] { pending->answer(false); });
        BusLane::run([connect, file, limit, pending, application] {
            if (pending->over)
                return;
            bool shown = false;
            try {
                shown = showItemsOn(connect, file, limit);
            } catch (...) {
                shown = false;
            }
            // Queued to the application's thread, where the timer fires too. The two answers
            // therefore run one after the other, and PendingShow needs no lock to let only the
            // first count.
            QMetaObject::invokeMethod(
                application, [pending, shown] { pending->answer(shown); }, Qt::QueuedConnection);
        });
        return true;
    };
}

bool ShellLauncher::tryStart(const ProcessStart& start) const
{
    return startWith(starter_, start);
}

bool ShellLauncher::reveal(const QString& folder) const
{
    // The path is made absolute against our working directory. It then begins with a slash, so the
    // opener cannot take a folder name that starts with a dash for an option.
    return tryStart(openerFor(QFileInfo(folder).absoluteFilePath()));
}

bool ShellLauncher::revealFile(const QString& path, std::function<void()> onFailure) const
{
    const QFileInfo file(path);
    const ProcessStart parent = openerFor(file.absolutePath());
    // The fallback may run after this launcher is gone: it keeps its own starter.
    auto fallback = [starter = starter_, parent, onFailure = std::move(onFailure)] {
        if (!startWith(starter, parent) && onFailure)
            onFailure();
    };
    bool asked = false;
    if (desktop_.showItems) {
        try {
            asked = desktop_.showItems(QUrl::fromLocalFile(file.absoluteFilePath()), fallback);
        } catch (...) {
            asked = false;
        }
    }
    // False or an exception from showItems leads to opening the parent folder here, and the
    // returned value reports the result. onFailure belongs to the later route only, through the
    // fallback.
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
        // An empty canonical path means the link's target does not exist. Nothing can be said
        // about what it would open, so it is refused.
        if (target.isEmpty() || nameRunsProgram(QFileInfo(target).fileName()))
            return true;
    }
    return false;
}

bool ShellLauncher::open(const QString& path) const
{
    const QFileInfo file(path);
    // isFile follows links and is false for folders and missing paths, so these stop here before
    // the refusal check.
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
        // The search ends at the first program found, not the first that starts: if this start
        // fails, the remaining candidates are not tried.
        if (!program.isEmpty())
            return tryStart(ProcessStart { .program = program, .arguments = {}, .workingDirectory = folder });
    }
    return false;
}

bool ShellLauncher::openBrowser(const QString& address) const
{
    const std::optional<QUrl> url = Domain::AbsoluteUri::parse(address);
    // QUrl keeps the scheme in lower case, so comparing with the lower-case name is enough.
    if (!url || url->scheme() != QStringLiteral("https"))
        return false;
    return tryStart(openerFor(url->toString(QUrl::FullyEncoded)));
}

} // namespace Orvo::Desktop
