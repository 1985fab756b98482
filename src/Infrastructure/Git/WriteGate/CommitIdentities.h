#pragma once

#include "Domain/Naming/GitIdentity.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/State/GitIdentityReader.h"

#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

class KnownGitFacts;

// The author and committer git would give a commit made now in the root, as "git var" answers. Where the
// process's reads already learnt git's answer for the identity keys the configuration holds now (KnownGitFacts,
// by program identity and keys), one read of those keys stands in for git's two runs; what is not known is asked
// of git, both at once, and learnt for the next time when the keys or the environment name it.
class CommitIdentities {
public:
    struct Identities {
        std::optional<Domain::GitIdentity> author;
        std::optional<Domain::GitIdentity> committer;
    };

    // Failing runs and cancellation propagate; git's refusal to give an identity is an absent one.
    static Identities read(const GitIdentityReader& reader, KnownGitFacts& facts, const QString& root,
        const Domain::CancellationToken& token);
};

} // namespace Orvo::Infrastructure
