#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QString>

namespace Orvo::Infrastructure {

// Was a commit ever the tip of a local branch? Asked of the branch's reflog (the local data only), so that a
// force push replaces only remote commits this branch itself once held, and a branch rewritten after it was
// pushed can be told apart from two branches that merely diverged.
class BranchHistory {
public:
    BranchHistory() = delete;

    // Reflog entries read at most.
    static constexpr int reflogLimit = 1000;

    // True when the commit (any case) is one of the latest reflog entries of the branch. Throws ArgumentException
    // "Expected the full ref name of a local branch." before any git runs when the ref is not a full local branch
    // ref, FormatException when the commit or a reflog line is not an object id; git failures propagate.
    static bool wasTip(const PresetGitRunner& runner, const QString& root, const QString& branchRef,
        const QString& commit, const Domain::CancellationToken& token);

    // "Expected the full ref name of a local branch."
    static const QString& notLocalBranch();
};

} // namespace Orvo::Infrastructure
