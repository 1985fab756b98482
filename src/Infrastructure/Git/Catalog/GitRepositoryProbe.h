#pragma once

#include "Domain/Catalog/RepositoryProbe.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"

#include <QString>

#include <memory>

namespace Orvo::Infrastructure {

// Tells what a folder is with one "git rev-parse" (and, for a working copy, two small queries): missing, not a
// repository, refused by git (another owner, an unknown repository extension), bare, a git data folder, or a valid
// working copy with its top-level folder, current branch and the redacted address of its origin remote. Git's own
// refusals become statuses; only cancellation and a failed start of git escape. Blocks; stateless.
class GitRepositoryProbe {
public:
    explicit GitRepositoryProbe(std::shared_ptr<const GitProcessRunner> runner);

    Domain::RepositoryProbe probe(const QString& folder, const Domain::CancellationToken& token) const;

    // Whether a segment of the path's full form is ".git" (in any letter case).
    static bool inGitData(const QString& path);

private:
    std::shared_ptr<const GitProcessRunner> runner_;
};

} // namespace Orvo::Infrastructure
