#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Domain/Writes/WriteRequests.h"
#include "Infrastructure/Git/Branches/BranchChange.h"
#include "Infrastructure/Git/Branches/BranchDeleteWriter.h"
#include "Infrastructure/Git/Branches/DetachedCheckoutWriter.h"
#include "Infrastructure/Git/Processes/GitResult.h"
#include "Infrastructure/Git/State/GitRefNameValidator.h"
#include "Infrastructure/Git/State/HeadReader.h"
#include "Infrastructure/Git/WriteGate/WriteCommandRunner.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <exception>
#include <optional>

namespace Orvo::Infrastructure {

// Switches to a branch, creates one (and switches to it, or not), and renames one; hands a deletion to the
// BranchDeleteWriter and a commit checkout to the DetachedCheckoutWriter. Names, start points and upstreams are
// checked before git runs; git runs in a verified operation, and the outcome is decided by reading HEAD and the
// branch refs again (after a stopped switch, the working files too). A rename also moves every worktree's HEAD that
// named the old branch, and the branch's configuration section. Stateless after construction.
class BranchWriter {
public:
    static constexpr std::chrono::milliseconds switchLimit { std::chrono::minutes(5) };
    static constexpr std::chrono::milliseconds renameLimit { std::chrono::seconds(60) };
    static constexpr std::chrono::milliseconds verificationLimit { std::chrono::seconds(20) };

    BranchWriter(WriteCommandRunner runner, HeadReader heads, GitRefNameValidator names,
        BranchDeleteWriter deleteWriter, DetachedCheckoutWriter checkoutWriter);

    // state is the write state the router read just before.
    Domain::GitWriteResult branch(const Domain::BranchRequest& request, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token) const;
    Domain::GitWriteResult rename(const Domain::BranchRenameRequest& request, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token) const;

    // The git directories whose HEAD names the ref: the common directory, then each folder in its "worktrees".
    QStringList headsOn(
        const Domain::RepositorySnapshot& state, const QString& ref, const Domain::CancellationToken& token) const;

private:
    std::optional<Domain::GitWriteResult> validateReferences(
        const BranchChange& change, const QString& root, const Domain::CancellationToken& token) const;
    // The ref the HEAD of a git directory names, empty when it names none.
    QString head(const QString& gitDirectory, const Domain::CancellationToken& token) const;
    bool moveHeads(const QStringList& gitDirectories, const QString& oldRef, const QString& newRef,
        const Domain::CancellationToken& token) const;
    Domain::GitWriteResult verify(const BranchChange& change, const Domain::RepositorySnapshot& state,
        const std::optional<GitResult>& result, const std::exception_ptr& failure,
        const Domain::CancellationToken& token) const;
    Domain::GitWriteResult verifyRename(const Domain::BranchRenameRequest& request,
        const Domain::RepositorySnapshot& state, const QString& tip, const QStringList& gitDirectories,
        const std::optional<GitResult>& result, const std::exception_ptr& failure,
        const Domain::CancellationToken& token) const;

    WriteCommandRunner runner_;
    HeadReader heads_;
    GitRefNameValidator names_;
    BranchDeleteWriter deleteWriter_;
    DetachedCheckoutWriter checkoutWriter_;
};

} // namespace Orvo::Infrastructure
