#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace Orvo::Infrastructure {

// One change the directory watcher saw, with the full path of the entry.
struct DirectoryEvent {
    enum class Kind { Created, Changed, Deleted, Renamed };

    Kind kind = Kind::Changed;
    QString path;
    // Whether the entry is (or, for a deletion, was) a folder.
    bool isDirectory = false;

    bool operator==(const DirectoryEvent& other) const = default;
};

// A watch the system refused: the folder is missing or unreadable, or the user's limit of watches is reached.
class DirectoryWatchFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Watches one folder with inotify on a thread of its own: one watch per folder, with its subfolders added as they
// appear (what a new folder already holds when its watch is added is reported as created). It reports creations,
// changes of content or attributes, deletions and renames; a rename is reported as the new path followed by the
// old path, both of kind Renamed, and a rename out of or into the watched tree as a deletion or a creation. An
// overflow of the system's queue, a subfolder the system refuses to watch and the watched folder's own removal go
// to the error callback. The callbacks run on the watcher's thread, one at a time; they must not destroy the
// watcher.
class DirectoryWatcher {
public:
    struct Options {
        QString folder;
        bool subfolders = true;
        // Only events of the entry with this name directly in the folder.
        std::optional<QString> entry {};
        // Folders below the folder that are neither watched nor looked into (another watcher covers them).
        QStringList skipped {};
        // A time taken before the folder was last read: every entry (and watched folder) whose status changed at
        // or after it is kept while the watches are added at the start (foundChanged), since that change may have
        // come before its watch.
        std::optional<std::chrono::system_clock::time_point> changedSince {};
    };
    using EventSink = std::function<void(const DirectoryEvent&)>;
    using ErrorSink = std::function<void()>;

    // Adds the watches before it returns; throws DirectoryWatchFailure when the folder's own watch, or one of the
    // subfolders present at the start, is refused.
    DirectoryWatcher(Options options, EventSink events, ErrorSink errors);
    ~DirectoryWatcher();
    DirectoryWatcher(const DirectoryWatcher&) = delete;
    DirectoryWatcher& operator=(const DirectoryWatcher&) = delete;

    // Stops the thread and waits for it to end, so no callback runs afterwards; the watches are removed by a close of
    // the notifications that the system makes wait, on a thread of its own unless several such closes run already.
    // Safe to call twice.
    void stop() noexcept;

    // The entries (the watched folder itself, its subfolders and, with an entry, that entry only) found at the
    // start with a status changed at or after Options::changedSince, each as a change of its full path; none without
    // that time.
    const std::vector<DirectoryEvent>& foundChanged() const;

    // How many folders are watched now.
    int watchCount() const;

    // Blocks until every notification the system had queued for this watcher when it was called has been handed to
    // the callbacks. False when the watcher has stopped (nothing more will be handed on).
    bool settle() noexcept;

private:
    class State;
    std::unique_ptr<State> state_;
};

} // namespace Orvo::Infrastructure
