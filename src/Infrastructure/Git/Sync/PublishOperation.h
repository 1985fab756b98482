#pragma once

#include "Domain/Status/RepositorySnapshot.h"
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
struct PublishRun;
class IHostedRepositoryCreator;
class PushPrerequisites;
class RemoteAccountStore;
class RemoteConfigurationReader;
class RepositorySnapshotReader;

// Gives the current branch a home on a remote in one request: creates a repository on a hosting account and adds
// it as a remote, adds a remote for a typed address, or uses a remote that exists; then records the remote branch
// as the branch's upstream, ties the chosen account to the remote and, when asked, pushes the head commit and
// proves by reading the remote again that it arrived. Nothing done is undone on a later refusal, failure or
// cancellation; every later sentence starts with what was already changed. Keeps nothing between publishes.
class PublishOperation {
public:
    static constexpr std::chrono::milliseconds verificationLimit { std::chrono::seconds(20) };

    // remoteExistsRunner answers whether a remote exists, localRunner runs every other local git command; both
    // carry the fsmonitor-off local preset. creator and accounts are null without an account service.
    PublishOperation(std::shared_ptr<const GitTransport> transport,
        std::shared_ptr<const RemoteConfigurationReader> configurations,
        std::shared_ptr<RepositorySnapshotReader> snapshots, PresetGitRunner remoteExistsRunner,
        PresetGitRunner localRunner, GitRefNameValidator validator, std::shared_ptr<IHostedRepositoryCreator> creator,
        std::shared_ptr<const RemoteAccountStore> accounts, std::shared_ptr<const PushPrerequisites> prerequisites);

    // publishRequest gives the publish record; request is the same write as the router received it, whose common
    // part (the snapshot the user saw, the progress sink) is the one used. Every result has no commit id and no
    // snapshot. Failures other than cancellations, account failures and expected git failures propagate.
    Domain::GitWriteResult publish(const Domain::PublishRequest& publishRequest, const Domain::GitWriteRequest& request,
        const Domain::CancellationToken& token) const;

    // The example in the sentence that asks for a remote address.
    static const QString& exampleAddress();

private:
    std::optional<Domain::GitWriteResult> rejectNames(
        const PublishRun& run, const Domain::CancellationToken& token) const;
    std::optional<Domain::GitWriteResult> rejectState(
        const PublishRun& run, const Domain::RepositorySnapshot& fresh, const Domain::CancellationToken& token) const;
    bool remoteExists(
        const PublishRun& run, const Domain::RepositorySnapshot& fresh, const Domain::CancellationToken& token) const;
    std::optional<Domain::GitWriteResult> addRemote(PublishRun& run, const Domain::CancellationToken& token) const;
    std::optional<Domain::GitWriteResult> createRepository(
        PublishRun& run, const Domain::CancellationToken& token) const;
    std::optional<Domain::GitWriteResult> addGitRemote(PublishRun& run, const Domain::CancellationToken& token) const;
    std::optional<Domain::GitWriteResult> recordUpstream(PublishRun& run, const Domain::CancellationToken& token) const;
    QString upstreamValue(const PublishRun& run, const QString& key, const Domain::CancellationToken& token) const;
    // The remote's configuration with its account choice attached, or the refusal.
    std::optional<Domain::GitWriteResult> configure(
        const PublishRun& run, RemoteConfiguration& configuration, const Domain::CancellationToken& token) const;
    Domain::GitWriteResult push(const PublishRun& run, const Domain::RepositorySnapshot& snapshot,
        const RemoteConfiguration& configuration, const Domain::CancellationToken& token) const;
    // token: the caller's (only asked whether it was cancelled); verificationToken: the one the reads run under.
    Domain::GitWriteResult verify(const PublishRun& run, const Domain::RepositorySnapshot& snapshot,
        const RemoteConfiguration& configuration, const Domain::RemoteTipCheck& tipCheck,
        const std::optional<QString>& trackingRef, const std::optional<GitResult>& result,
        const std::exception_ptr& failure, const Domain::CancellationToken& token,
        const Domain::CancellationToken& verificationToken) const;

    std::shared_ptr<const GitTransport> transport_;
    std::shared_ptr<const RemoteConfigurationReader> configurations_;
    std::shared_ptr<RepositorySnapshotReader> snapshots_;
    PresetGitRunner remoteExistsRunner_;
    PresetGitRunner localRunner_;
    GitRefNameValidator validator_;
    std::shared_ptr<IHostedRepositoryCreator> creator_;
    std::shared_ptr<const RemoteAccountStore> accounts_;
    std::shared_ptr<const PushPrerequisites> prerequisites_;
};

} // namespace Orvo::Infrastructure
