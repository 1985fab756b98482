/*
 * Builds the text form and the hash of a finding; the text also shows the derived runs and running
 * values, while the hash needs only the stored fields.
 */
#include "Domain/Setup/GitFinding.h"

#include <QHashFunctions>

namespace Orvo::Domain {

static QString text(const std::optional<GitInstallation>& installation)
{
    return installation ? installation->toString() : QString();
}

QString GitFinding::toString() const
{
    return QStringLiteral("GitFinding { Problem = %1, Git = %2, Runs = %3, Running = %4 }")
        .arg(gitProblemName(problem), text(git), runs() ? QStringLiteral("True") : QStringLiteral("False"),
            text(running()));
}

size_t qHash(const GitFinding& finding, size_t seed) noexcept
{
    // Mixing in has_value tells a missing installation from a present one before the
    // installation's own hash is added.
    seed = qHashMulti(seed, static_cast<int>(finding.problem), finding.git.has_value());
    return finding.git ? qHash(*finding.git, seed) : seed;
}

} // namespace Orvo::Domain
