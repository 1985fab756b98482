#pragma once

#include "Application/Ports/Git/IHistoryPages.h"
#include "Domain/Blame/BlameOptions.h"
#include "Domain/Blame/FileBlame.h"
#include "Domain/Diff/FileDiff.h"
#include "Domain/Diff/FileDiffMetadata.h"
#include "Domain/History/CommitDetails.h"
#include "Domain/History/HistoryPage.h"
#include "Domain/History/HistoryQuery.h"
#include "Domain/History/RepositoryDetails.h"
#include "Domain/History/SavedFileVersion.h"
#include "Domain/History/UnkeptWork.h"
#include "Domain/Naming/GitIdentity.h"
#include "Domain/Paths/GitPath.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Application {

// The history of the open repository as the snapshot the caller shows it. Each read runs in the snapshot's root and
// gives none when the repository's root, HEAD or branch is no longer the snapshot's, a write runs, or the result
// went stale; the reader's own failures pass through unchanged (see IHistoryReader).
class IHistoryWorkspace {
public:
    using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;

    virtual ~IHistoryWorkspace() = default;

    // On a branch without commits, when only that branch is asked for: an empty page, without running git.
    virtual QCoro::Task<std::optional<Domain::HistoryPage>> readHistoryAsync(
        Snapshot snapshot, Domain::HistoryQuery query, Domain::CancellationToken token)
        = 0;
    // The pages of the query as the snapshot shows them, read one after another from one kept git run; none where
    // readHistoryAsync would answer without git (a branch without commits) or there is no history reader. Nothing
    // runs until the first read.
    virtual std::shared_ptr<IHistoryPages> openHistory(Snapshot snapshot, Domain::HistoryQuery query)
    {
        (void)snapshot;
        (void)query;
        return nullptr;
    }

    // The next pages of pages opened for the snapshot, with the checks of readHistoryAsync.
    virtual QCoro::Task<std::optional<Domain::HistoryPage>> readHistoryPagesAsync(
        Snapshot snapshot, std::shared_ptr<IHistoryPages> pages, Domain::CancellationToken token)
    {
        (void)snapshot;
        (void)pages;
        (void)token;
        co_return std::nullopt;
    }

    virtual QCoro::Task<std::optional<Domain::CommitDetails>> readCommitAsync(
        Snapshot snapshot, QString id, Domain::CancellationToken token)
        = 0;
    virtual QCoro::Task<std::optional<Domain::FileDiff>> readCommitDiffAsync(Snapshot snapshot,
        Domain::CommitDetails details, Domain::FileDiffMetadata file, bool preview, Domain::CancellationToken token)
        = 0;
    // `first` as IHistoryReader's: lines of a read the workspace later drops (none) are handed over all the same.
    virtual QCoro::Task<std::optional<Domain::FileBlame>> readBlameAsync(Snapshot snapshot,
        std::optional<QString> revision, QString path, Domain::BlameOptions options, Domain::CancellationToken token,
        Domain::BlameFirstLines first = {})
        = 0;
    // Saves the file as it was at the revision. Neither refused during a write nor dropped; fails with
    // InvalidOperationException when the workspace has no history reader.
    virtual QCoro::Task<Domain::SavedFileVersion> saveFileAsync(
        Snapshot snapshot, QString revision, Domain::GitPath path, QString destination, Domain::CancellationToken token)
        = 0;
    // What restoring the file from the revision would replace that git keeps nowhere else (see IHistoryReader).
    virtual QCoro::Task<std::optional<Domain::UnkeptWork>> readUnkeptWorkAsync(
        Snapshot snapshot, QString revision, Domain::GitPath path, Domain::CancellationToken token)
        = 0;
    // Without a HEAD commit: an empty list, without running git.
    virtual QCoro::Task<std::optional<QList<Domain::GitIdentity>>> readAuthorsAsync(
        Snapshot snapshot, Domain::CancellationToken token)
        = 0;
    virtual QCoro::Task<std::optional<Domain::RepositoryDetails>> readDetailsAsync(
        Snapshot snapshot, Domain::CancellationToken token)
        = 0;
};

} // namespace Orvo::Application
