#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

// What "git rev-parse --verify --quiet" makes of one revision. Git's own failures, the revision
// that names nothing included, are answered with nothing; cancellation, the output limit and a
// git that cannot start still fail.
class RevisionResolver {
public:
    RevisionResolver() = delete;

    // The full object id the revision names.
    static std::optional<QString> objectId(const PresetGitRunner& runner, const QString& folder,
        const QString& revision, const Domain::CancellationToken& token);
    // The full name of the ref the revision names ("refs/remotes/origin/main" for "@{upstream}").
    static std::optional<QString> fullName(const PresetGitRunner& runner, const QString& folder,
        const QString& revision, const Domain::CancellationToken& token);
};

} // namespace Orvo::Infrastructure
