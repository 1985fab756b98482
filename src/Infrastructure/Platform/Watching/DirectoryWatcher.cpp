#include "Infrastructure/Platform/Watching/DirectoryWatcher.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Orvo::Infrastructure {

namespace {

constexpr uint32_t watchMask = IN_CREATE | IN_DELETE | IN_MODIFY | IN_ATTRIB | IN_MOVED_FROM | IN_MOVED_TO
    | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW | IN_EXCL_UNLINK;

bool isFolder(const QByteArray& path)
{
    struct stat status { };
    return ::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The earliest status change time a change made at or after the moment can carry: the system stamps files from its
// coarse clock, which lags the precise one by its resolution and, when a tick comes late (a busy or virtual machine),
// by more: measured here up to 1.7 ticks (6.8 ms at 4 ms). Four ticks, and never less than 20 ms, are allowed; a
// change that came that little before the moment is taken as one after it, which costs a read and loses nothing.
timespec earliestStamp(std::chrono::system_clock::time_point moment)
{
    timespec resolution {};
    if (::clock_getres(CLOCK_REALTIME_COARSE, &resolution) != 0)
        resolution = { .tv_sec = 0, .tv_nsec = 10'000'000 };
    const auto tick = std::chrono::seconds(resolution.tv_sec) + std::chrono::nanoseconds(resolution.tv_nsec);
    const auto allowed = std::max<std::chrono::nanoseconds>(4 * tick, std::chrono::milliseconds(20));
    const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(moment.time_since_epoch()) - allowed;
    const auto seconds = std::chrono::floor<std::chrono::seconds>(since);
    return { .tv_sec = static_cast<time_t>(seconds.count()), .tv_nsec = static_cast<long>((since - seconds).count()) };
}

// Whether the status changed at or after the stamp. A file system that keeps whole seconds only (no nanoseconds)
// is compared by the second.
bool changedAtOrAfter(const struct stat& status, const timespec& stamp)
{
    const timespec& changed = status.st_ctim;
    if (changed.tv_nsec == 0)
        return changed.tv_sec >= stamp.tv_sec;
    return changed.tv_sec > stamp.tv_sec || (changed.tv_sec == stamp.tv_sec && changed.tv_nsec >= stamp.tv_nsec);
}

// The instances being closed on threads of their own; each still counts against the user's limit of instances (128
// by default) until the system lets it go, so only a few at once are, and a stop beyond them closes in place.
std::atomic<int> closing { 0 };
constexpr int closingLimit = 8;

// Closes a notification instance on a thread of its own: the system removes its watches at the close and first waits
// for a grace period of its own to pass, 12-16 ms here whatever the number of watches, which every caller that
// stopped a watcher waited for (a window closing a repository stops three). Nothing is handed on by then: the
// watcher's thread has ended. Not the shared pool, whose threads may all be waiting for changes to come.
void closeInstance(int descriptor) noexcept
{
    if (closing.fetch_add(1) < closingLimit) {
        try {
            std::thread([descriptor] {
                ::close(descriptor);
                closing.fetch_sub(1);
            }).detach();
            return;
        } catch (...) {
        }
    }
    ::close(descriptor);
    closing.fetch_sub(1);
}

} // namespace

class DirectoryWatcher::State {
public:
    State(Options options, EventSink events, ErrorSink errors)
        : options_(std::move(options))
        , skipped_(skippedPaths(options_.skipped))
        , events_(std::move(events))
        , errors_(std::move(errors))
    {
        inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        settle_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (inotify_ < 0 || wake_ < 0 || settle_ < 0) {
            const int error = errno;
            closeAll();
            throw DirectoryWatchFailure(std::string("cannot start watching: ") + std::strerror(error));
        }
        if (options_.changedSince)
            since_ = earliestStamp(*options_.changedSince);
        try {
            const QByteArray folder = QFile::encodeName(options_.folder);
            root_ = addWatch(folder);
            if (since_)
                checkStart(folder);
            if (options_.subfolders)
                addSubfolders(folder, false);
        } catch (...) {
            closeAll();
            throw;
        }
        thread_ = std::thread([this] {
            run();
            // Nothing is handed on any more: a wait to settle ends.
            {
                const std::lock_guard lock(settleGate_);
                stopped_ = true;
            }
            settled_.notify_all();
        });
    }

    ~State() { stop(); }

    void stop() noexcept
    {
        if (thread_.joinable()) {
            const uint64_t one = 1;
            [[maybe_unused]] const auto written = ::write(wake_, &one, sizeof one);
            thread_.join();
        }
        {
            const std::lock_guard lock(settleGate_);
            stopped_ = true;
        }
        settled_.notify_all();
        closeAll();
    }

    int count() const { return count_.load(); }

    const std::vector<DirectoryEvent>& found() const { return found_; }

    bool settle() noexcept
    {
        std::unique_lock lock(settleGate_);
        if (stopped_)
            return false;
        const uint64_t asked = ++settleAsked_;
        lock.unlock();
        const uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(settle_, &one, sizeof one);
        lock.lock();
        settled_.wait(lock, [&] { return settleServed_ >= asked || stopped_; });
        return settleServed_ >= asked;
    }

private:
    struct Moved {
        uint32_t cookie = 0;
        QByteArray path;
        bool folder = false;
    };

    void closeAll() noexcept
    {
        if (inotify_ >= 0)
            closeInstance(inotify_);
        if (wake_ >= 0)
            ::close(wake_);
        if (settle_ >= 0)
            ::close(settle_);
        inotify_ = -1;
        wake_ = -1;
        settle_ = -1;
        paths_.clear();
        count_ = 0;
    }

    int addWatch(const QByteArray& path)
    {
        const int wd = ::inotify_add_watch(inotify_, path.constData(), watchMask);
        if (wd < 0) {
            lastError_ = errno;
            throw DirectoryWatchFailure("cannot watch " + path.toStdString() + ": " + std::strerror(lastError_));
        }
        if (paths_.insert_or_assign(wd, path).second)
            ++count_;
        return wd;
    }

    // Watches every folder below the given one; after the start, reports what they hold as created, since it may
    // have arrived before the watch.
    void addSubfolders(const QByteArray& top, bool announce)
    {
        std::vector<QByteArray> folders { top };
        while (!folders.empty()) {
            const QByteArray folder = folders.back();
            folders.pop_back();
            DIR* directory = ::opendir(folder.constData());
            if (!directory)
                continue;
            // Only the walk at the start looks for changes that came before their watch.
            const bool checking = since_ && !announce;
            while (const dirent* entry = ::readdir(directory)) {
                if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
                    continue;
                const QByteArray path = folder + '/' + entry->d_name;
                const bool sub = entry->d_type == DT_DIR || (entry->d_type == DT_UNKNOWN && isFolder(path));
                // A skipped folder is another watcher's to look into.
                if (checking && !skipped_.contains(path)) {
                    struct stat status { };
                    if (::fstatat(::dirfd(directory), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0
                        && changedAtOrAfter(status, *since_))
                        found_.push_back({ .kind = DirectoryEvent::Kind::Changed,
                            .path = QFile::decodeName(path),
                            .isDirectory = sub });
                }
                if (announce)
                    report(DirectoryEvent::Kind::Created, path, sub);
                if (!sub || skipped_.contains(path))
                    continue;
                try {
                    addWatch(path);
                } catch (const DirectoryWatchFailure&) {
                    if (!announce) {
                        ::closedir(directory);
                        throw;
                    }
                    // A folder that vanished again in the meantime needs no watch; any other refusal (the limit
                    // of watches) means changes below it would go unseen.
                    if (lastError_ != ENOENT && lastError_ != ENOTDIR)
                        errors_();
                    continue;
                }
                folders.push_back(path);
            }
            ::closedir(directory);
        }
    }

    // At the start, what may have changed before the watch: the folder itself, then its entries when no subfolder
    // walk looks at them (the walk checks each entry it meets), or the one entry followed.
    void checkStart(const QByteArray& folder)
    {
        const auto keep = [this](const QByteArray& path) {
            struct stat status { };
            if (::lstat(path.constData(), &status) == 0 && changedAtOrAfter(status, *since_))
                found_.push_back({ .kind = DirectoryEvent::Kind::Changed,
                    .path = QFile::decodeName(path),
                    .isDirectory = S_ISDIR(status.st_mode) });
        };
        if (options_.entry) {
            keep(folder + '/' + QFile::encodeName(*options_.entry));
            return;
        }
        keep(folder);
        if (options_.subfolders)
            return;
        if (DIR* directory = ::opendir(folder.constData())) {
            while (const dirent* entry = ::readdir(directory)) {
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                    keep(folder + '/' + entry->d_name);
            }
            ::closedir(directory);
        }
    }

    void report(DirectoryEvent::Kind kind, const QByteArray& path, bool folder)
    {
        events_(DirectoryEvent { .kind = kind, .path = QFile::decodeName(path), .isDirectory = folder });
    }

    // The watches of a folder and everything below it, with the prefix of their paths.
    template <typename Visit> void forTree(const QByteArray& folder, Visit visit)
    {
        const QByteArray below = folder + '/';
        for (auto& [wd, path] : paths_) {
            if (path == folder || path.startsWith(below))
                visit(wd, path);
        }
    }

    void forgetTree(const QByteArray& folder)
    {
        std::vector<int> gone;
        forTree(folder, [&](int wd, const QByteArray&) { gone.push_back(wd); });
        for (const int wd : gone) {
            ::inotify_rm_watch(inotify_, wd);
            if (paths_.erase(wd) > 0)
                --count_;
        }
    }

    void flushMoved()
    {
        if (!moved_)
            return;
        const Moved moved = *std::exchange(moved_, std::nullopt);
        report(DirectoryEvent::Kind::Deleted, moved.path, moved.folder);
        if (moved.folder)
            forgetTree(moved.path);
    }

    void handle(const inotify_event& event)
    {
        if (event.mask & IN_Q_OVERFLOW) {
            flushMoved();
            errors_();
            return;
        }
        const auto found = paths_.find(event.wd);
        if (found == paths_.end())
            return;
        if (event.mask & IN_IGNORED) {
            paths_.erase(found);
            --count_;
            if (event.wd == root_)
                errors_();
            return;
        }
        if (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF)) {
            // The parent reports a subfolder's own removal; only the watched folder's is an error.
            if (event.wd == root_) {
                flushMoved();
                errors_();
            }
            return;
        }
        if (event.len == 0)
            return;
        const QByteArray name(event.name);
        if (options_.entry && QFile::decodeName(name) != *options_.entry)
            return;
        const QByteArray path = found->second + '/' + name;
        const bool folder = (event.mask & IN_ISDIR) != 0;
        const bool descend = folder && options_.subfolders && !skipped_.contains(path);

        if ((event.mask & IN_MOVED_TO) && moved_ && moved_->cookie == event.cookie) {
            const Moved moved = *std::exchange(moved_, std::nullopt);
            report(DirectoryEvent::Kind::Renamed, path, folder);
            report(DirectoryEvent::Kind::Renamed, moved.path, folder);
            if (descend) {
                forTree(moved.path, [&](int, QByteArray& watched) { watched = path + watched.mid(moved.path.size()); });
            }
            return;
        }
        flushMoved();
        if (event.mask & IN_MOVED_FROM) {
            moved_ = Moved { .cookie = event.cookie, .path = path, .folder = descend };
            return;
        }
        if (event.mask & (IN_CREATE | IN_MOVED_TO)) {
            report(DirectoryEvent::Kind::Created, path, folder);
            if (descend) {
                try {
                    addWatch(path);
                    addSubfolders(path, true);
                } catch (const DirectoryWatchFailure&) {
                    if (lastError_ != ENOENT && lastError_ != ENOTDIR)
                        errors_();
                }
            }
            return;
        }
        if (event.mask & IN_DELETE) {
            report(DirectoryEvent::Kind::Deleted, path, folder);
            return;
        }
        if (event.mask & (IN_MODIFY | IN_ATTRIB))
            report(DirectoryEvent::Kind::Changed, path, folder);
    }

    void run()
    {
        alignas(inotify_event) char buffer[64 * 1024];
        pollfd waits[3] = { { .fd = inotify_, .events = POLLIN, .revents = 0 },
            { .fd = wake_, .events = POLLIN, .revents = 0 }, { .fd = settle_, .events = POLLIN, .revents = 0 } };
        for (;;) {
            if (::poll(waits, 3, -1) < 0) {
                if (errno == EINTR)
                    continue;
                errors_();
                return;
            }
            if (waits[1].revents != 0)
                return;
            // The requests to settle made up to now are served once what the queue holds now has been handed on.
            uint64_t asked = 0;
            if (waits[2].revents != 0) {
                uint64_t ignored = 0;
                [[maybe_unused]] const auto read = ::read(settle_, &ignored, sizeof ignored);
                const std::lock_guard lock(settleGate_);
                asked = settleAsked_;
            }
            for (;;) {
                const ssize_t size = ::read(inotify_, buffer, sizeof buffer);
                if (size <= 0)
                    break;
                for (ssize_t offset = 0; offset < size;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
                    handle(*event);
                    offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                }
            }
            // A move whose other half did not come with it left or entered the tree.
            flushMoved();
            if (asked > 0) {
                {
                    const std::lock_guard lock(settleGate_);
                    settleServed_ = std::max(settleServed_, asked);
                }
                settled_.notify_all();
            }
        }
    }

    static QSet<QByteArray> skippedPaths(const QStringList& folders)
    {
        QSet<QByteArray> paths;
        for (const QString& folder : folders)
            paths.insert(QFile::encodeName(folder));
        return paths;
    }

    Options options_;
    QSet<QByteArray> skipped_;
    EventSink events_;
    ErrorSink errors_;
    int inotify_ = -1;
    int wake_ = -1;
    // Asks the thread to hand on what is queued and to say so (settle).
    int settle_ = -1;
    int root_ = -1;
    int lastError_ = 0;
    std::optional<timespec> since_;
    std::vector<DirectoryEvent> found_;
    std::unordered_map<int, QByteArray> paths_;
    std::atomic<int> count_ = 0;
    std::optional<Moved> moved_;
    std::mutex settleGate_;
    std::condition_variable settled_;
    uint64_t settleAsked_ = 0;
    uint64_t settleServed_ = 0;
    bool stopped_ = false;
    std::thread thread_;
};

DirectoryWatcher::DirectoryWatcher(Options options, EventSink events, ErrorSink errors)
    : state_(std::make_unique<State>(std::move(options), std::move(events), std::move(errors)))
{
}

DirectoryWatcher::~DirectoryWatcher() = default;

void DirectoryWatcher::stop() noexcept
{
    state_->stop();
}

const std::vector<DirectoryEvent>& DirectoryWatcher::foundChanged() const
{
    return state_->found();
}

int DirectoryWatcher::watchCount() const
{
    return state_->count();
}

bool DirectoryWatcher::settle() noexcept
{
    return state_->settle();
}

} // namespace Orvo::Infrastructure
