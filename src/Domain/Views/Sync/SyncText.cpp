/*
 * Labels upstream branches and filters them by that same label, so the picker's search agrees with
 * what it displays.
 */
#include "Domain/Views/Sync/SyncText.h"

#include "Domain/Common/Counted.h"
#include "Domain/Sync/SyncBranch.h"

namespace Orvo::Domain::SyncText {

QString branchLabel(const SyncBranch& branch)
{
    return branch.isNew ? branch.display() + QStringLiteral(" · new branch") : branch.display();
}

bool matches(const SyncBranch& branch, const QString& filter)
{
    const QString trimmed = filter.trimmed();
    // The suffix is searched too, so typing "new" finds the branches the remote does not have yet.
    return trimmed.isEmpty() || branchLabel(branch).contains(trimmed, Qt::CaseInsensitive);
}

const QString& tooManyBranches()
{
    static const QString text = QStringLiteral("More than ") + Counted::grouped(5000)
        + QStringLiteral(" upstream branches. Narrow the remote fetch configuration in Git.");
    return text;
}

} // namespace Orvo::Domain::SyncText
