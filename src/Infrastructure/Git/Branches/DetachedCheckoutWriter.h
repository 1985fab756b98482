#pragma once

#include "Domain/Branches/BranchOperation.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Infrastructure/Git/Processes/GitResult.h"
#include "Infrastructure/Git/State/HeadReader.h"
#include "Infrastructure/Git/WriteGate/WriteCommandRunner.h"

#include <QString>

#include <chrono>
#include <exception>
#include <optional>

namespace Orvo::Infrastructure {

// Checks out a commit without a branch ("switch --detach" with the full id the revision resolves to). Decided by
// reading HEAD again, and after a stop the working files too: detached at the commit, nothing changed, or a state
// to review. Stateless.
class DetachedCheckoutWriter {
public:
    static constexpr std::chrono::milliseconds gitLimit { std::chrono::minutes(5) };
    static constexpr std::chrono::milliseconds verificationLimit { std::chrono::seconds(20) };

    DetachedCheckoutWriter(WriteCommandRunner runner, HeadReader heads);

    // branch.name holds the commit: an id or any revision that names one.
    Domain::GitWriteResult checkoutCommit(const Domain::BranchOperation& branch,
        const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token) const;

    Domain::GitWriteResult verify(const Domain::RepositorySnapshot& state, const QString& id,
        const std::optional<GitResult>& result, const std::exception_ptr& failure,
        const Domain::CancellationToken& token) const;

private:
    WriteCommandRunner runner_;
    HeadReader heads_;
};

} // namespace Orvo::Infrastructure
