#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Sync/RemoteTipCheck.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Domain/Writes/WriteRequests.h"
#include "Infrastructure/Git/Processes/GitResult.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"
#include "Infrastructure/Git/Sync/RemoteConfiguration.h"
#include "Infrastructure/Git/WriteGate/RequestWriteStateReader.h"

#include <QString>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

namespace Orvo::Infrastructure {

class GitTransport;
class PushPrerequisites;
class RemoteConfigurationReader;

// Sends the commit at HEAD to the current branch's branch on one remote and proves where the remote branch ended
// up. The remote tip is read first; a force push carries a lease on the tip the user last fetched, any other push
// no force at all; git pushes the exact commit id, never a local branch name, tags or submodules. Afterwards the
// remote tip is read again under a limit of its own, whether git finished, failed or was stopped, and only a
// proved arrival moves the remote-tracking ref. A git stopped or killed after it sent the pack is never taken for a
// refusal: the remote may still be unpacking, so its tip is read again a few times (`TransferEnd`). Keeps nothing
// between pushes.
class PushOperation {
public:
    static constexpr std::chrono::milliseconds verificationLimit { std::chrono::seconds(20) };

    // remoteWriteRunner: the fsmonitor-off local preset; the check before sending reads the write state through it.
    PushOperation(std::shared_ptr<const GitTransport> transport,
        std::shared_ptr<const RemoteConfigurationReader> configurations, PresetGitRunner remoteWriteRunner,
        std::shared_ptr<const PushPrerequisites> prerequisites);

    // snapshot: the one the facade read (root, head, common directory); configuration: the remote as read on it.
    Domain::GitWriteResult push(const Domain::SyncRequest& request, const Domain::RepositorySnapshot& snapshot,
        const RemoteConfiguration& configuration, const Domain::CancellationToken& token) const;

    // Decides the outcome by reading the remote tip again. result: git's result, none when the run raised
    // failure; token: the caller's (only asked whether it was cancelled); verificationToken: the one the reads
    // run under.
    Domain::GitWriteResult verify(const Domain::SyncRequest& request, const Domain::RepositorySnapshot& snapshot,
        const RemoteConfiguration& configuration, const Domain::RemoteTipCheck& tipCheck,
        const std::optional<GitResult>& result, const std::exception_ptr& failure,
        const Domain::CancellationToken& token, const Domain::CancellationToken& verificationToken) const;

    // Records the arrival of the snapshot's head in the remote-tracking ref and says so: Succeeded with the
    // message, which names the fetch address when the push went elsewhere.
    Domain::GitWriteResult arrived(const Domain::SyncRequest& request, const Domain::RepositorySnapshot& snapshot,
        const RemoteConfiguration& configuration, const QString& message, const Domain::CancellationToken& token) const;

private:
    std::shared_ptr<const GitTransport> transport_;
    std::shared_ptr<const RemoteConfigurationReader> configurations_;
    PresetGitRunner remoteWriteRunner_;
    // HEAD, the branch, the operation and the index fingerprint read again just before sending.
    RequestWriteStateReader writeStates_;
    std::shared_ptr<const PushPrerequisites> prerequisites_;
};

} // namespace Orvo::Infrastructure
