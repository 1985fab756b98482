#include "Domain/Presentation/Text/StashOutcomeText.h"

#include "Domain/Common/Counted.h"
#include "Domain/Naming/StashMessages.h"
#include "Domain/Paths/GitObjectId.h"

namespace Orvo::Domain::StashOutcomeText {

QString stashed(bool untrackedIncluded)
{
    if (untrackedIncluded)
        return QStringLiteral("Stashed the changes as stash@{0}.");
    return QStringLiteral("Stashed the changes as stash@{0}. Untracked files stayed in place.");
}

QString applied(const QString& reference)
{
    return QStringLiteral("Applied ") + reference
        + QStringLiteral(". What was staged is unstaged now, except new files. The entry stays in the stash list "
                         "until you drop it.");
}

QString appliedWithConflicts(const QString& reference)
{
    return QStringLiteral("Applied ") + reference
        + QStringLiteral(" with conflicts. Resolve them in Conflicts; the stash entry is kept.");
}

QString dropped(const QString& reference, const QString& commitId)
{
    return QStringLiteral("Dropped ") + reference + QStringLiteral(" (") + GitObjectId::shortId(commitId, 8)
        + QStringLiteral("). Git keeps its commit unreferenced for a while.");
}

const QString& messageRule()
{
    static const QString text = QStringLiteral("Use a stash message of at most ")
        + Counted::grouped(StashMessages::maximumLength)
        + QStringLiteral(" characters without control characters, not starting with '-'.");
    return text;
}

} // namespace Orvo::Domain::StashOutcomeText
