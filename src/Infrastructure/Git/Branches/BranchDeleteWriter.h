#pragma once

#include "Domain/Branches/BranchOperation.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Infrastructure/Git/WriteGate/WriteCommandRunner.h"

#include <QString>

#include <chrono>

namespace Orvo::Infrastructure {

// Deletes a local branch: "branch -d", or "-D" only while the branch still points at exactly the commit the request
// allows a forced deletion at. Decided by asking again whether the branch exists; a deleted branch's result names
// the commit it pointed at, so that it can be found again. Its configuration section goes with it. Stateless.
class BranchDeleteWriter {
public:
    static constexpr std::chrono::milliseconds gitLimit { std::chrono::seconds(60) };
    static constexpr std::chrono::milliseconds verificationLimit { std::chrono::seconds(20) };

    explicit BranchDeleteWriter(WriteCommandRunner runner);

    // name: the branch name, already trimmed and found valid.
    Domain::GitWriteResult deleteBranch(const Domain::BranchOperation& branch, const Domain::RepositorySnapshot& state,
        const QString& name, const Domain::CancellationToken& token) const;

    // A deletion git refused, from git's redacted output (also the details).
    static Domain::GitWriteResult refused(const QString& name, const QString& text);

private:
    WriteCommandRunner runner_;
};

} // namespace Orvo::Infrastructure
