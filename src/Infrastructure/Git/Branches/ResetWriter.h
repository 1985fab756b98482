#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Status/ResetMode.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Domain/Writes/WriteRequests.h"
#include "Infrastructure/Git/Processes/GitResult.h"
#include "Infrastructure/Git/WriteGate/WriteCommandRunner.h"

#include <QString>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

namespace Orvo::Infrastructure {

class RepositorySnapshotReader;

// Moves the current branch to another commit in one of git's three reset modes, then reads the repository again
// and proves where it ended: at the requested commit (with, after a git run that did not end cleanly, the index
// and working tree the mode promises), where it was with nothing changed, or somewhere it cannot explain, reported
// for review. The old tip stays named by ORIG_HEAD and the branch's reflog, as git writes them. Works on the live
// index under a stopped-write lock of its own over the index and HEAD's storage. Stateless after construction.
class ResetWriter {
public:
    static constexpr std::chrono::milliseconds gitLimit { std::chrono::minutes(5) };
    static constexpr std::chrono::milliseconds verificationLimit { std::chrono::seconds(30) };

    ResetWriter(WriteCommandRunner runner, std::shared_ptr<RepositorySnapshotReader> snapshots);

    // state is the write state the router read just before.
    Domain::GitWriteResult reset(const Domain::ResetRequest& request, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token) const;

    // git's option of a mode: "--soft", "--mixed" or "--hard".
    static QString flag(Domain::ResetMode mode);

private:
    Domain::GitWriteResult verify(const Domain::ResetRequest& request, const Domain::RepositorySnapshot& state,
        const std::optional<GitResult>& run, const std::exception_ptr& failure,
        const Domain::CancellationToken& token) const;

    WriteCommandRunner runner_;
    std::shared_ptr<RepositorySnapshotReader> snapshots_;
};

} // namespace Orvo::Infrastructure
