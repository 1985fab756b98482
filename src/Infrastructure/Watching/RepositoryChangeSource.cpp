#include "Infrastructure/Watching/RepositoryChangeSource.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Watching/GlobalConfigFiles.h"
#include "Infrastructure/Watching/WatchedPathClassifier.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <stop_token>
#include <thread>
#include <utility>

namespace Orvo::Infrastructure {

using Domain::RepositoryChange;

RepositoryChangeSource::RepositoryChangeSource(const Domain::RepositorySnapshot& snapshot,
    const QStringList& globalConfigFiles, std::chrono::milliseconds pollingPeriod,
    std::optional<std::chrono::system_clock::time_point> readBegan, std::chrono::milliseconds lockRecheck)
    : lockRecheck_(lockRecheck)
    , started_(std::chrono::steady_clock::now())
    , recovery_([this] { heard(std::nullopt); }, pollingPeriod)
{
    if (!readBegan) {
        start(snapshot.root, snapshot.gitDirectory, snapshot.commonDirectory, globalConfigFiles, readBegan);
        return;
    }
    // Only what changed from readBegan on is handed out, also what came before a watch: the walk of every folder
    // need not end before the source is given.
    setup_ = std::thread([this, root = snapshot.root, gitDirectory = snapshot.gitDirectory,
                             commonDirectory = snapshot.commonDirectory, globalConfigFiles,
                             readBegan] { start(root, gitDirectory, commonDirectory, globalConfigFiles, readBegan); });
}

void RepositoryChangeSource::start(const QString& root, const std::optional<QString>& gitDirectory,
    const std::optional<QString>& commonDirectory, const QStringList& globalConfigFiles,
    std::optional<std::chrono::system_clock::time_point> readBegan)
{
    // What the watchers find changed since the read began: a file of the tree as its path; a folder of the tree (an
    // entry may have gone from it) in full; in a git folder as its notifications are sorted, the folder itself (an
    // entry may have gone from it) in full; the repository folder's entry and a configuration file in full.
    const Handler inFull = [this](const DirectoryEvent&) { heard(std::nullopt); };
    try {
        QStringList gitFolders;
        for (const std::optional<QString>& folder : { gitDirectory, commonDirectory }) {
            if (folder && !gitFolders.contains(*folder) && QFileInfo(*folder).isDir())
                gitFolders.append(*folder);
        }
        // The tree's watcher ignores what happens in the git folders, which have watchers of their own: it does not
        // spend watches on them either.
        watch(
            { .folder = root, .skipped = gitFolders, .changedSince = readBegan },
            [this, root](const DirectoryEvent& event) { heard(WatchedPathClassifier::workingTree(root, event)); },
            [this, root](const DirectoryEvent& event) {
                if (event.isDirectory)
                    heard(std::nullopt);
                else
                    heard(WatchedPathClassifier::workingTree(root, event));
            });
        for (const QString& folder : gitFolders) {
            const auto sort = [this, folder](const DirectoryEvent& event) {
                heard(WatchedPathClassifier::gitFolder(folder, event.path));
            };
            watch({ .folder = folder, .changedSince = readBegan }, sort,
                [this, folder, sort](const DirectoryEvent& event) {
                    if (event.path == folder)
                        heard(std::nullopt);
                    else
                        sort(event);
                });
        }
        const QFileInfo rootInfo(root);
        if (!rootInfo.isRoot()) {
            watch(
                { .folder = rootInfo.absolutePath(),
                    .subfolders = false,
                    .entry = rootInfo.fileName(),
                    .changedSince = readBegan },
                [this](const DirectoryEvent& event) {
                    if (event.kind != DirectoryEvent::Kind::Changed)
                        heard(std::nullopt);
                },
                inFull);
        }
    } catch (const DirectoryWatchFailure&) {
        recovery_.start();
    }
    for (const QString& file : globalConfigFiles) {
        const QFileInfo info(file);
        if (!QFileInfo(info.absolutePath()).isDir())
            continue;
        try {
            watch({ .folder = info.absolutePath(),
                      .subfolders = false,
                      .entry = info.fileName(),
                      .changedSince = readBegan },
                inFull, inFull);
        } catch (const DirectoryWatchFailure&) {
            // The next file may still be watched.
        }
    }
    if (!readBegan)
        heard(std::nullopt);
    const std::lock_guard lock(gate_);
    // A lock there from the start may be one a program that ended left behind, taken too recently for the read
    // that came before to tell: it is looked at again too.
    if (gitDirectory && QFileInfo::exists(QDir(*gitDirectory).filePath(QStringLiteral("index.lock")))) {
        lockLingers_ = true;
        lock_ = QDir(*gitDirectory).filePath(QStringLiteral("index.lock"));
        lockRecheckAt_ = elapsed() + lockRecheck_;
    }
    ready_ = true;
    readyChanged_.notify_all();
}

bool RepositoryChangeSource::waitReady()
{
    std::unique_lock lock(gate_);
    readyChanged_.wait(lock, [this] { return ready_ || disposed_; });
    return ready_ && !disposed_;
}

RepositoryChangeSource::~RepositoryChangeSource()
{
    dispose();
}

void RepositoryChangeSource::watch(DirectoryWatcher::Options options, Handler handler, const Handler& found)
{
    const int id = static_cast<int>(watchers_.size());
    watchers_.push_back(std::make_unique<DirectoryWatcher>(
        std::move(options),
        [this, id, handler = std::move(handler)](const DirectoryEvent& event) {
            recovery_.heard(id);
            handler(event);
        },
        [this, id] { recovery_.dropped(id); }));
    for (const DirectoryEvent& event : watchers_.back()->foundChanged())
        found(event);
}

ChangeAccumulator::Time RepositoryChangeSource::elapsed() const
{
    return std::chrono::steady_clock::now() - started_;
}

void RepositoryChangeSource::signal(const std::optional<QString>& path)
{
    const std::lock_guard lock(gate_);
    if (disposed_)
        return;
    accumulator_.add(path, elapsed());
    woken_ = true;
    wake_.notify_all();
}

void RepositoryChangeSource::heard(const std::optional<QString>& path)
{
    const std::lock_guard lock(gate_);
    if (disposed_)
        return;
    ++heard_;
    lastHeard_ = std::chrono::steady_clock::now();
    accumulator_.add(path, elapsed());
    woken_ = true;
    wake_.notify_all();
}

void RepositoryChangeSource::heard(const WatchedPath& classified)
{
    if (classified.verdict == WatchedPath::Verdict::Path)
        heard(classified.path);
    else if (classified.verdict == WatchedPath::Verdict::Reconcile)
        heard(std::nullopt);
    else if (classified.verdict == WatchedPath::Verdict::IndexLock) {
        const bool there = QFileInfo::exists(classified.path);
        bool lingered = false;
        {
            const std::lock_guard lock(gate_);
            if (disposed_)
                return;
            lock_ = classified.path;
            lingered = !there && std::exchange(lockLingers_, false);
            if (there)
                lockRecheckAt_ = elapsed() + lockRecheck_;
            else
                lockRecheckAt_.reset();
            woken_ = true;
            wake_.notify_all();
        }
        if (lingered)
            heard(std::nullopt);
    }
}

std::optional<std::uint64_t> RepositoryChangeSource::settle(std::optional<std::chrono::steady_clock::time_point> since)
{
    if (!waitReady() || recovery_.isPolling())
        return std::nullopt;
    for (const auto& watcher : watchers_) {
        if (!watcher->settle())
            return std::nullopt;
    }
    const std::lock_guard lock(gate_);
    // A watcher that failed while settling has the source poll: what it missed is unheard.
    if (disposed_ || recovery_.isPolling())
        return std::nullopt;
    // A change heard at or after since may have happened after it.
    if (since && lastHeard_ && *lastHeard_ >= *since)
        return std::nullopt;
    return heard_;
}

RepositoryChange RepositoryChangeSource::read(const Domain::CancellationToken& token)
{
    const std::stop_token stop = token.stopToken();
    std::unique_lock lock(gate_);
    for (;;) {
        token.throwIfCancellationRequested();
        const ChangeAccumulator::Time now = elapsed();
        if (disposed_)
            lockRecheckAt_.reset();
        if (lockRecheckAt_ && now >= *lockRecheckAt_) {
            lockRecheckAt_.reset();
            if (QFileInfo::exists(lock_)) {
                lockLingers_ = true;
                ++heard_;
                lastHeard_ = std::chrono::steady_clock::now();
                accumulator_.add(std::nullopt, now);
            }
        }
        if (std::optional<RepositoryChange> batch = accumulator_.take(now))
            return *batch;
        std::optional<ChangeAccumulator::Time> wait = accumulator_.remainingWait(now);
        if (lockRecheckAt_)
            wait = std::min(wait.value_or(*lockRecheckAt_ - now), *lockRecheckAt_ - now);
        if (wait) {
            // A change heard meanwhile is looked at when it comes: it may settle the batch or need no lock recheck.
            wake_.wait_for(lock, stop, *wait, [this] { return woken_ || (disposed_ && lockRecheckAt_); });
            woken_ = false;
            continue;
        }
        if (!woken_ && disposed_)
            throw Domain::ObjectDisposedException(QStringLiteral("The change source is closed."));
        wake_.wait(lock, stop, [this] { return woken_ || disposed_; });
        woken_ = false;
    }
}

bool RepositoryChangeSource::isPolling() const
{
    return recovery_.isPolling();
}

int RepositoryChangeSource::watchCount()
{
    if (!waitReady())
        return 0;
    int count = 0;
    for (const auto& watcher : watchers_)
        count += watcher->watchCount();
    return count;
}

void RepositoryChangeSource::dispose()
{
    {
        const std::lock_guard lock(gate_);
        if (disposed_)
            return;
        disposed_ = true;
        readyChanged_.notify_all();
    }
    // The watchers being added are stopped below once they are all there.
    if (setup_.joinable()) {
        if (setup_.get_id() == std::this_thread::get_id())
            setup_.detach();
        else
            setup_.join();
    }
    recovery_.dispose();
    for (const auto& watcher : watchers_)
        watcher->stop();
    const std::lock_guard lock(gate_);
    wake_.notify_all();
}

RepositoryWatcher::RepositoryWatcher(std::optional<QStringList> globalConfigFiles)
    : globalConfigFiles_(std::move(globalConfigFiles))
{
}

std::shared_ptr<RepositoryChangeSource> RepositoryWatcher::watch(const Domain::RepositorySnapshot& snapshot) const
{
    return std::make_shared<RepositoryChangeSource>(
        snapshot, globalConfigFiles_.value_or(GlobalConfigFiles::ofProcess()));
}

std::shared_ptr<RepositoryChangeSource> RepositoryWatcher::watch(
    const Domain::RepositorySnapshot& snapshot, std::chrono::system_clock::time_point readBegan) const
{
    return std::make_shared<RepositoryChangeSource>(snapshot,
        globalConfigFiles_.value_or(GlobalConfigFiles::ofProcess()), WatcherRecovery::defaultPeriod, readBegan);
}

} // namespace Orvo::Infrastructure
