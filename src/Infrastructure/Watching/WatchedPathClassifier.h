#pragma once

#include "Infrastructure/Platform/Watching/DirectoryWatcher.h"

#include <QString>

namespace Orvo::Infrastructure {

// What one change notification means for the open repository.
struct WatchedPath {
    // IndexLock: "index.lock" of the git folder was made, written or removed; git takes it for a moment, but a
    // program that ended may have left it behind, which the source tells by time.
    enum class Verdict { Ignore, Path, Reconcile, IndexLock };

    Verdict verdict = Verdict::Ignore;
    // The repository-relative path, for Verdict::Path; the lock's full path for Verdict::IndexLock.
    QString path {};

    bool operator==(const WatchedPath& other) const = default;
};

// Sorts the notifications of the working tree and of the git folders: paths git changes on its own (objects, logs,
// locks, our private indexes while they exist, split-index and monitor files) are ignored, a recovery index that is
// gone asks for a full re-read (its limitation may be over), "index.lock" is told apart for the source, changes of what
// decides how git reads the tree (ignore and attribute files, a nested ".git", anything else in the git folder) ask for
// a full re-read, and everything else is one changed path (a change inside a nested repository is the nested
// repository's folder).
namespace WatchedPathClassifier {

WatchedPath workingTree(const QString& root, const DirectoryEvent& event);
WatchedPath gitFolder(const QString& gitFolder, const QString& fullPath);

} // namespace WatchedPathClassifier

} // namespace Orvo::Infrastructure
