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
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Application {

// Reads the repository's history for the history and search pages.
class IHistoryReader {
public:
    virtual ~IHistoryReader() = default;

    // The pages the query asks for, in root (the working-tree folder). head is the HEAD commit of the
    // caller's snapshot, or nothing for a repository without commits, which may only list all
    // branches. Fails with FormatException "Invalid object ID." or ArgumentException "Invalid history
    // query." before git runs, GitCommandException, a format error, RepositoryException
    // ChangedDuringRead when HEAD moved meanwhile, a time-out after two minutes, or the caller's
    // cancellation.
    virtual QCoro::Task<Domain::HistoryPage> readPageAsync(
        QString root, std::optional<QString> head, Domain::HistoryQuery query, Domain::CancellationToken token)
        = 0;

    // The same pages read one after another from one kept git run (see IHistoryPages); nothing runs before the
    // first read, which checks the head and the query as readPageAsync does.
    virtual std::shared_ptr<IHistoryPages> openPages(
        QString root, std::optional<QString> head, Domain::HistoryQuery query)
        = 0;

    // One commit with its changed files (at most 10,000) and signature status. Fails with FormatException
    // "Invalid object ID." before git runs, GitCommandException, a time-out or the caller's cancellation.
    virtual QCoro::Task<Domain::CommitDetails> readCommitAsync(
        QString root, QString id, Domain::CancellationToken token)
        = 0;

    // The diff of one file of the commit against its first parent; LFS pointers show their content when it
    // is in the local store, and nothing is ever fetched.
    virtual QCoro::Task<Domain::FileDiff> readDiffAsync(QString root, Domain::CommitDetails details,
        Domain::FileDiffMetadata file, bool preview, Domain::CancellationToken token)
        = 0;

    // The blame of one file at the revision, or of the working file when there is none (uncommitted lines
    // carry the zero id). `first`, when set, takes the first lines of a long file on the reading thread while the
    // rest is read.
    virtual QCoro::Task<Domain::FileBlame> readBlameAsync(QString root, std::optional<QString> revision, QString path,
        Domain::BlameOptions options, Domain::CancellationToken token, Domain::BlameFirstLines first)
        = 0;

    // Writes the file as it was at the revision to the destination, replacing it only when the whole content
    // was read; a failure leaves the destination untouched. The result says when a Git LFS file's content was
    // not stored locally, so its pointer was saved instead.
    virtual QCoro::Task<Domain::SavedFileVersion> saveAsync(
        QString root, QString revision, Domain::GitPath path, QString destination, Domain::CancellationToken token)
        = 0;

    // What restoring the file from the revision would replace that git keeps nowhere else: a working file that is
    // neither the revision's version nor the index's, whether git lists it, ignores it or does not track it.
    virtual QCoro::Task<Domain::UnkeptWork> readUnkeptWorkAsync(
        QString root, QString revision, Domain::GitPath path, Domain::CancellationToken token)
        = 0;

    // The people who wrote the repository's commits, as the mail map names them, most commits first.
    virtual QCoro::Task<QList<Domain::GitIdentity>> readAuthorsAsync(QString root, Domain::CancellationToken token) = 0;

    // The repository details page: history, people, contents and submodules; the workspace passes the
    // snapshot's root, whether it has no HEAD commit, and its LFS-files flag.
    virtual QCoro::Task<Domain::RepositoryDetails> readDetailsAsync(
        QString root, bool noCommitsYet, bool hasLfsFiles, Domain::CancellationToken token)
        = 0;
};

} // namespace Orvo::Application
