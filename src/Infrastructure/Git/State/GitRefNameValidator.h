#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"

#include <QString>

#include <memory>

namespace Orvo::Infrastructure {

// Asks git itself whether a branch, ref or remote name is acceptable, once the system's own character rules have
// passed. Runs git without a preset: no extra arguments or environment, no input, literal pathspecs. A rejected
// name is never an error; a git that cannot start, or a cancellation, propagates. Git's answer about a full ref
// name depends on nothing but the program, its environment and the name, so it is kept for the life of the process
// per program identity (GitProgramIdentity), shared by every validator: a name checked once is not asked of the same
// git again. A branch name's answer depends on the repository and is asked every time.
class GitRefNameValidator {
public:
    static constexpr qsizetype maximumBranchName = 255;
    static constexpr qsizetype maximumRefName = 1024;

    explicit GitRefNameValidator(std::shared_ptr<const GitProcessRunner> runner);

    // A branch name that git's "check-ref-format --branch" prints back unchanged: "@", and names git expands into
    // another name (such as "@{-1}"), are refused.
    bool isValidBranchName(const QString& folder, const QString& name, const Domain::CancellationToken& token) const;

    // A full ref name (or, when patternAllowed, a refspec pattern) that "check-ref-format" accepts; git is asked
    // only when this git has not answered for the name before.
    bool isValidRef(
        const QString& folder, const QString& name, bool patternAllowed, const Domain::CancellationToken& token) const;

    // A remote name that passes the remote-name rules and makes the valid ref "refs/remotes/<name>/check".
    bool isValidRemoteName(const QString& folder, const QString& name, const Domain::CancellationToken& token) const;

private:
    GitResult run(const QString& folder, const QStringList& arguments, const Domain::CancellationToken& token) const;

    std::shared_ptr<const GitProcessRunner> runner_;
};

} // namespace Orvo::Infrastructure
