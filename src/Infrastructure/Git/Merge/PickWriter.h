#pragma once

#include "Domain/Status/RepositoryOperation.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Infrastructure/Git/Processes/GitResult.h"
#include "Infrastructure/Git/WriteGate/StoppedWriteLock.h"
#include "Infrastructure/Git/WriteGate/WriteCommandRunner.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

namespace Orvo::Infrastructure {

class RepositorySnapshotReader;

// Applies one commit onto the current branch (cherry-pick) or undoes one with a new commit (revert), and finishes or
// aborts such an operation where git stopped inside it. Before git runs it refuses what git would do wrongly or not
// at all (a commit that is gone, a merge commit, a commit at a shallow-clone boundary, a commit already on the
// branch); afterwards it reads the repository again and proves the outcome: a new commit whose first parent is the
// old head, a stop at conflicts, a refusal that left nothing behind, or a state it cannot explain, reported for
// review. Works on the live index, under the router's stopped-write lock on it. Stateless after construction.
class PickWriter {
public:
    // What differs between a cherry-pick and a revert; exactly two instances, cherryPick() and revert().
    struct Kind {
        // The leading git arguments of the pick.
        QStringList command;
        Domain::RepositoryOperation operation = Domain::RepositoryOperation::None;
        // The refusal for a merge commit.
        QString mergeCommit;
        // The refusal for a commit already on the branch (short id, branch); absent where git's own run decides.
        QString (*alreadyHere)(const QString&, const std::optional<QString>&) = nullptr;
        // Nothing to apply (short id).
        QString (*empty)(const QString&) = nullptr;
        // The new commit proved (short id, short id of the new commit).
        QString (*done)(const QString&, const QString&) = nullptr;
        // Stopped at conflicts (short id, number of conflicted files).
        QString (*stopped)(const QString&, int) = nullptr;
    };

    static const Kind& cherryPick();
    static const Kind& revert();

    static constexpr std::chrono::milliseconds gitLimit { std::chrono::minutes(5) };
    static constexpr std::chrono::milliseconds abortLimit { std::chrono::minutes(5) };
    static constexpr std::chrono::milliseconds verificationLimit { std::chrono::seconds(30) };

    PickWriter(WriteCommandRunner runner, std::shared_ptr<RepositorySnapshotReader> snapshots);

    // state is the write state the router read just before.
    Domain::GitWriteResult start(const Kind& kind, const QString& commit, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token) const;
    // Finishes the cherry-pick or revert in progress with the message git prepared, cleaned; where the resolution
    // left nothing to commit, skips the picked commit instead, and says its change was already there.
    Domain::GitWriteResult finish(
        const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token) const;
    Domain::GitWriteResult abort(const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token) const;

    // The stopped-write lock of a pick: the lock files a HEAD-moving write may leave, the pick's own heads and the
    // given names.
    static StoppedWriteLock left(const Domain::RepositorySnapshot& state, const QStringList& extraNames = {});
    // The first word of the pick command of an operation: "cherry-pick" or "revert".
    static QString command(Domain::RepositoryOperation operation);

private:
    Domain::GitWriteResult verify(const Kind& kind, const QString& commit, const Domain::RepositorySnapshot& state,
        const std::optional<GitResult>& result, const std::exception_ptr& failure,
        const Domain::CancellationToken& token) const;
    Domain::GitWriteResult notCommitted(const Kind& kind, const Domain::RepositorySnapshot& after,
        const QString& inProgress, const QString& unchanged, const QString& details,
        const Domain::CancellationToken& token) const;
    // The index holds nothing HEAD does not: finishing would commit no change.
    bool nothingStaged(const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token) const;
    // The live index's entries (modes, object ids, stages and paths), as git lists them; empty when git cannot.
    QByteArray stagedEntries(const QString& root, const Domain::CancellationToken& token) const;
    // Ends the operation without a commit for the picked commit, where its resolution changed nothing; proved when
    // no operation is left and the branch is where it was.
    Domain::GitWriteResult skip(const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token) const;
    // The sentences of an ending without a commit: proved, refused by git with the operation still open (none: such
    // an end is not proved either), anything else.
    struct Ending {
        QString ended;
        std::optional<QString> refused;
        QString unproved;
    };
    // Ends the operation in progress with the option ("--skip", "--abort") of its command: proved when no operation
    // is left and HEAD and the branch are where they were.
    Domain::GitWriteResult endWithoutCommit(const Domain::RepositorySnapshot& state, const QString& option,
        const Ending& ending, const Domain::CancellationToken& token) const;
    // Whether the head moved to a new commit whose first parent is the old head, with no operation left open.
    bool newCommitOnOldHead(const Domain::RepositorySnapshot& state, const Domain::RepositorySnapshot& after,
        const Domain::CancellationToken& token) const;

    WriteCommandRunner runner_;
    std::shared_ptr<RepositorySnapshotReader> snapshots_;
};

} // namespace Orvo::Infrastructure
