#pragma once

#include "Application/Ports/Workspace/RepositoryUpdate.h"
#include "Domain/Diff/FileDiff.h"
#include "Domain/Merge/ConflictText.h"
#include "Domain/Status/FileStatus.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/GitWriteResult.h"

#include <QCoroAsyncGenerator>
#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Application {

// The open repository as the repository session and live refresh see it: opening, re-reading and closing it, its
// live updates, the reads of working-tree files and every write. A read that was refused or whose result went stale
// gives none, never an error.
class ILiveRepositoryWorkspace {
public:
    using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;

    virtual ~ILiveRepositoryWorkspace() = default;

    // Opens the folder in place of the repository open now and reads it. Fails with InvalidOperationException while
    // a write runs, with ObjectDisposedException after disposal, or with the reader's failure; none when the result
    // went stale.
    virtual QCoro::Task<Snapshot> openAsync(QString folder, Domain::CancellationToken token) = 0;
    // The open repository read again; none without one or when the result went stale.
    virtual QCoro::Task<Snapshot> refreshAsync(Domain::CancellationToken token) = 0;
    // Closes the open repository. Fails with InvalidOperationException while a write runs.
    virtual QCoro::Task<> closeAsync() = 0;
    // The live updates of the repository open now, until it is closed, the token is cancelled or its watcher ends.
    virtual QCoro::AsyncGenerator<RepositoryUpdate> watchAsync(Domain::CancellationToken token) = 0;
    // The snapshot is the very object the open repository stores now.
    virtual bool holds(const Snapshot& snapshot) const = 0;

    // The diff of one status row of the stored snapshot (see IFileDiffReader::readAsync).
    virtual QCoro::Task<std::optional<Domain::FileDiff>> readDiffAsync(
        Domain::FileStatus file, bool staged, bool preview, Domain::CancellationToken token)
        = 0;
    // The text of one conflicted working file of the stored snapshot.
    virtual QCoro::Task<std::optional<Domain::ConflictText>> readConflictAsync(
        Domain::FileStatus file, Domain::CancellationToken token)
        = 0;

    // Runs one write and proves it by reading the repository again; always a result, never an exception.
    virtual QCoro::Task<Domain::GitWriteResult> writeAsync(
        Domain::GitWriteRequest request, Domain::CancellationToken token)
        = 0;
};

} // namespace Orvo::Application
