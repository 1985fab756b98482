/*
 * Gives each problem its name for text forms, or its number when the value matches no enumerator.
 */
#include "Domain/Setup/GitProblem.h"

namespace Orvo::Domain {

QString gitProblemName(GitProblem problem)
{
    // Without a default case, compiler warnings can point out an enumerator that has no name here.
    switch (problem) {
    case GitProblem::None: return QStringLiteral("None");
    case GitProblem::Missing: return QStringLiteral("Missing");
    case GitProblem::TooOld: return QStringLiteral("TooOld");
    case GitProblem::NotGit: return QStringLiteral("NotGit");
    }
    return QString::number(static_cast<int>(problem));
}

} // namespace Orvo::Domain
