#pragma once

#include "Domain/Sync/RemoteTipCheck.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Domain/Writes/WriteRequests.h"
#include "Infrastructure/Git/Processes/GitResult.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"
#include "Infrastructure/Git/State/GitRefNameValidator.h"
#include "Infrastructure/Git/Sync/RemoteConfiguration.h"

#include <QString>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

namespace Orvo::Infrastructure {

class GitTransport;
class RemoteWriteCheck;

// Deletes one branch on a remote. The remote branch is the one the remote's fetch mappings map to the
// remote-tracking ref the user chose, never a name guessed from it. Its tip is read first and the deletion carries
// a lease on exactly that tip, so a branch someone moved meanwhile is never deleted; afterwards the remote is read
// again under a limit of its own, whether git finished, failed or was stopped, and only a proved deletion (or a
// branch the remote no longer had) removes the remote-tracking ref. Keeps nothing between deletions.
class RemoteBranchDeleteOperation {
public:
    static constexpr std::chrono::milliseconds verificationLimit { std::chrono::seconds(20) };

    // remoteWriteRunner: the fsmonitor-off local preset.
    RemoteBranchDeleteOperation(std::shared_ptr<const GitTransport> transport,
        std::shared_ptr<const RemoteWriteCheck> check, PresetGitRunner remoteWriteRunner,
        GitRefNameValidator validator);

    // deletion: the remote and the branch name on it; request: the write request that carries it, with the snapshot
    // the user saw and the progress sink. An AccountException raised before the push passes out.
    Domain::GitWriteResult deleteRemoteBranch(const Domain::RemoteBranchDeleteRequest& deletion,
        const Domain::GitWriteRequest& request, const Domain::CancellationToken& token) const;

private:
    // What one deletion works with once the checks passed.
    struct Target {
        QString root;
        // The remote-tracking name as the user sees it: remote + "/" + branch.
        QString shown;
        QString trackingRef;
        // The ref on the remote that the fetch mappings map to the tracking ref.
        QString remoteRef;
        RemoteConfiguration configuration;
    };

    // The refusal, or the target of the deletion.
    struct Checked {
        std::optional<Domain::GitWriteResult> refusal;
        std::optional<Target> target;
    };

    Domain::GitWriteResult run(const Domain::RemoteBranchDeleteRequest& deletion,
        const Domain::GitWriteRequest& request, const QString& shown, const Domain::CancellationToken& token) const;

    Checked check(const Domain::RemoteBranchDeleteRequest& deletion, const Domain::RepositorySnapshot& expected,
        const Domain::CancellationToken& token) const;

    // Decides the outcome by reading the remote tip again under the verification token; token is the caller's
    // (only asked whether it was cancelled).
    Domain::GitWriteResult verify(const Domain::GitWriteRequest& request, const Target& target,
        const Domain::RemoteTipCheck& tipCheck, const std::optional<GitResult>& result,
        const std::exception_ptr& failure, const Domain::CancellationToken& token,
        const Domain::CancellationToken& verificationToken) const;

    std::shared_ptr<const GitTransport> transport_;
    std::shared_ptr<const RemoteWriteCheck> check_;
    PresetGitRunner remoteWriteRunner_;
    GitRefNameValidator validator_;
};

} // namespace Orvo::Infrastructure
