#pragma once

#include "Domain/Sync/RemoteTipCheck.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Domain/Writes/WriteRequests.h"
#include "Infrastructure/Git/Processes/GitResult.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"
#include "Infrastructure/Git/Sync/RemoteConfiguration.h"

#include <QString>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

namespace Orvo::Infrastructure {

class GitTransport;
class RemoteWriteCheck;

// Sends one local tag to a remote, or deletes a tag there. The remote's value of the tag is read first: a tag the
// remote already has with the same value, or a deletion of a tag it does not have, needs no push, and a tag the
// remote holds with another value is refused, never forced. A deletion carries a lease on exactly the value read.
// Afterwards the remote is read again under a limit of its own, whether git finished, failed or was stopped.
// Keeps nothing between runs.
class RemoteTagOperation {
public:
    static constexpr std::chrono::milliseconds verificationLimit { std::chrono::seconds(20) };

    // remoteWriteRunner: the fsmonitor-off local preset.
    RemoteTagOperation(std::shared_ptr<const GitTransport> transport, std::shared_ptr<const RemoteWriteCheck> check,
        PresetGitRunner remoteWriteRunner);

    // tag: the remote, the tag name and what to do; request: the write request that carries it, with the snapshot
    // the user saw and the progress sink. An AccountException raised before the push passes out.
    Domain::GitWriteResult run(const Domain::RemoteTagRequest& tag, const Domain::GitWriteRequest& request,
        const Domain::CancellationToken& token) const;

private:
    Domain::GitWriteResult send(const Domain::RemoteTagRequest& tag, const Domain::GitWriteRequest& request,
        const QString& name, const Domain::CancellationToken& token) const;

    // The object id the local tag ref names; absent when the repository no longer has the tag.
    std::optional<QString> localTag(
        const QString& root, const QString& tagRef, const Domain::CancellationToken& token) const;

    // Decides the outcome by reading the remote's tag again under the verification token; token is the caller's
    // (only asked whether it was cancelled).
    Domain::GitWriteResult verify(const Domain::RemoteTagRequest& tag, const Domain::GitWriteRequest& request,
        const QString& name, const RemoteConfiguration& configuration, const Domain::RemoteTipCheck& tipCheck,
        const std::optional<GitResult>& result, const std::exception_ptr& failure,
        const Domain::CancellationToken& token, const Domain::CancellationToken& verificationToken) const;

    std::shared_ptr<const GitTransport> transport_;
    std::shared_ptr<const RemoteWriteCheck> check_;
    PresetGitRunner remoteWriteRunner_;
};

} // namespace Orvo::Infrastructure
