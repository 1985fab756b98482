#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/CommitStateCheck.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Domain/Writes/WriteRequests.h"
#include "Infrastructure/Git/State/ExpectedStateCheck.h"
#include "Infrastructure/Git/State/HeadReader.h"
#include "Infrastructure/Git/WriteGate/IndexTransaction.h"
#include "Infrastructure/Git/WriteGate/WriteCommandRunner.h"

#include <chrono>
#include <exception>
#include <optional>

namespace Orvo::Infrastructure {

// Records the staged changes as a new commit (or amends the last one) from a transaction's private index, and
// proves the new commit before the live index changes. Git marks its reflog entry with "orvo-commit-" + the
// write id; the commit is found by that marker, or by HEAD's parents and tree when the marker is gone. Only a
// proved commit publishes the private index; when git stopped and the outcome cannot be told, the private index
// stays for review. Stateless after construction.
class CommitWriter {
public:
    CommitWriter(WriteCommandRunner runner, HeadReader headReader, ExpectedStateCheck check);

    // Runs inside the router's index transaction, once the state was checked under the lock and the private index
    // copied.
    Domain::GitWriteResult commit(const Domain::CommitRequest& request, const Domain::RepositorySnapshot& state,
        IndexTransaction& transaction, const Domain::CancellationToken& token) const;

private:
    static constexpr std::chrono::milliseconds verificationLimit { 15000 };

    // How the commit ended, from git's result or failure (one of them is absent), read under the verification
    // token; userToken tells whether the user stopped the commit. message is what git was given on its standard
    // input: after git failed or was stopped, a commit carrying the write's marker is this write's only when it
    // holds exactly that message, since a hook may have committed under the same marker before git gave up.
    Domain::GitWriteResult verifyCommit(const Domain::RepositorySnapshot& state,
        const std::optional<QString>& amendedParents, const QByteArray& message, IndexTransaction& transaction,
        const std::optional<GitResult>& result, const std::exception_ptr& failure,
        const Domain::CancellationToken& userToken, const Domain::CancellationToken& verificationToken) const;
    // The tree id "write-tree" printed, or nothing when it failed.
    static std::optional<QString> treeOf(const GitResult& result);
    static QString reflogMarker(const QString& writeId);

    // A commit the verification found, with its parents and tree.
    struct FoundCommit {
        QString id;
        CommitPair commit;
    };

    // The newest of HEAD's 16 newest reflog entries whose subject starts with the write's marker, unless it is
    // the head from before the write.
    std::optional<FoundCommit> findCommit(
        const Domain::RepositorySnapshot& state, const QString& writeId, const Domain::CancellationToken& token) const;
    // HEAD, when it has exactly the expected parents and the private index's tree.
    std::optional<FoundCommit> findCommitWithoutReflog(const Domain::CommitStateCheck& check,
        const std::optional<QString>& tree, const Domain::CancellationToken& token) const;
    Domain::GitWriteResult publishCommit(const Domain::CommitStateCheck& check, IndexTransaction& transaction,
        const FoundCommit& found, const std::optional<QString>& tree, const Domain::CancellationToken& userToken,
        const Domain::CancellationToken& verificationToken) const;
    // The tree of the private index: the one its cache of trees records whole (IndexFileCheck::rootTree), else the
    // one "write-tree" prints; nothing when that fails.
    std::optional<QString> privateTree(
        const IndexTransaction& transaction, const QString& root, const Domain::CancellationToken& token) const;

    WriteCommandRunner runner_;
    HeadReader headReader_;
    ExpectedStateCheck check_;
};

} // namespace Orvo::Infrastructure
