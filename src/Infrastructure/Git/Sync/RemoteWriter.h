#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Domain/Writes/WriteRequests.h"
#include "Infrastructure/Git/Processes/GitResult.h"
#include "Infrastructure/Git/WriteGate/WriteCommandRunner.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace Orvo::Infrastructure {

class RepositorySnapshotReader;

// Adds, renames, re-addresses and removes remotes of the repository. Each request becomes a short list of git's
// "remote" commands run one after another in one verified operation; a fresh snapshot, and for a new address the
// configuration itself, then decide how it ended. A remote that disappears under its old name (removed, or renamed)
// also loses the account choice kept for that name. Names and addresses go to git exactly as they come, after
// "--". Stateless after construction.
class RemoteWriter {
public:
    // One write: the commands, in order, and what the fresh read must show afterwards.
    struct Run {
        QList<QStringList> commands;
        // The remote's name afterwards; none for a removal.
        std::optional<QString> finalName;
        // The fetch address the configuration must hold for the final name; none when not set.
        std::optional<QString> address;
        // The name no remote may have afterwards: the removed one, or the old name of a renamed one.
        std::optional<QString> goneName;
        // The sentence of a proved write, from the fresh snapshot.
        std::function<QString(const Domain::RepositorySnapshot&)> success;
    };

    static constexpr std::chrono::milliseconds gitLimit { std::chrono::seconds(60) };
    static constexpr std::chrono::milliseconds verificationLimit { std::chrono::seconds(30) };

    RemoteWriter(WriteCommandRunner runner, std::shared_ptr<RepositorySnapshotReader> snapshots);

    // state is the write state the router read just before.
    Domain::GitWriteResult add(const Domain::RemoteAddRequest& request, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token) const;
    Domain::GitWriteResult edit(const Domain::RemoteEditRequest& request, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token) const;
    Domain::GitWriteResult remove(const Domain::RemoteRemoveRequest& request, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token) const;

    // Runs the commands (an empty list runs none) under the write's limits and stopped-write lock, and judges the
    // outcome by a fresh read.
    Domain::GitWriteResult run(
        const Domain::RepositorySnapshot& state, const Run& write, const Domain::CancellationToken& token) const;

    // The fetch address the repository's own configuration holds for the remote, or none.
    std::optional<QString> url(const QString& root, const QString& name, const Domain::CancellationToken& token) const;

private:
    // The commands one after another, stopping at the first that fails, then the account choice of the gone name.
    std::optional<GitResult> runCommands(
        const Domain::RepositorySnapshot& state, const Run& write, const Domain::CancellationToken& token) const;
    Domain::GitWriteResult verify(const Domain::RepositorySnapshot& state, const Run& write,
        const std::optional<GitResult>& result, const std::exception_ptr& failure,
        const Domain::CancellationToken& token) const;

    WriteCommandRunner runner_;
    std::shared_ptr<RepositorySnapshotReader> snapshots_;
};

} // namespace Orvo::Infrastructure
