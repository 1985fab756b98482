#pragma once

#include "Domain/Naming/GitIdentity.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

// The author and committer identities exactly as git would use them for a new commit, asked from
// git's "var" command so that every configuration source and environment variable counts.
class GitIdentityReader {
public:
    explicit GitIdentityReader(PresetGitRunner runner);

    // The identity git reports for "GIT_AUTHOR_IDENT" or "GIT_COMMITTER_IDENT" in the root; nothing
    // when git cannot produce one (no e-mail configured and none guessable) or prints an unreadable
    // line. Git's exit code never fails the read; cancellation and the runner's own errors pass.
    std::optional<Domain::GitIdentity> read(
        const QString& root, const QString& variable, const Domain::CancellationToken& token) const;

    // The identity in a line of "git var" ("Name <e-mail> seconds zone"): the name before the last
    // '<' that precedes the last '>', without trailing white space, and the e-mail between them.
    // Nothing when there is no '>', the '<' is the first character, or the e-mail is empty.
    static std::optional<Domain::GitIdentity> fromVarLine(const QString& line);

    const PresetGitRunner& runner() const noexcept { return runner_; }

private:
    PresetGitRunner runner_;
};

} // namespace Orvo::Infrastructure
