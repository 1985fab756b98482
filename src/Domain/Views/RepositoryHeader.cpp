/*
 * Derives the header texts of a repository from one snapshot. from() picks the branch line and
 * fills the fields, while warnings() gathers independent lines about a running operation, a
 * detached head, limitations and index locks. The result holds its own strings and keeps no
 * pointer to the snapshot.
 */
#include "Domain/Views/RepositoryHeader.h"

#include "Domain/Catalog/RepositoryEntry.h"
#include "Domain/Paths/GitObjectId.h"
#include "Domain/Presentation/Text/HistoryText.h"
#include "Domain/Presentation/Text/RebaseText.h"
#include "Domain/Presentation/Text/RecoveryIndexText.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Views/DetachedHead.h"

#include <QStringList>

namespace Orvo::Domain {

const RepositoryHeader& RepositoryHeader::empty()
{
    static const RepositoryHeader header;
    return header;
}

RepositoryHeader RepositoryHeader::from(const RepositorySnapshot* snapshot)
{
    if (!snapshot)
        return empty();
    QString branch;
    // The order matters: git detaches HEAD during a rebase, so the rebase is tried before the
    // detached wording, which would otherwise hide the branch being rebased. A rebase with an
    // absent or empty branch name falls through to the detached text.
    if (snapshot->branch)
        branch = *snapshot->branch;
    else if (snapshot->rebase && !snapshot->rebase->branch.value_or(QString()).isEmpty())
        branch = RebaseText::rebasing(*snapshot->rebase);
    else
        branch = detachedBranch(snapshot->head);
    // Added to whichever text was chosen, so a new repository on main reads "main · no commits
    // yet".
    if (!snapshot->head)
        branch += QStringLiteral(" · no commits yet");
    // Designated initializers have to follow the order in which the fields are declared, so moving
    // a field in the struct means moving it here.
    return RepositoryHeader {
        .repositoryName = RepositoryEntry::displayName(snapshot->root),
        .branchText = branch,
        .gitVersionText = QStringLiteral("Git ") + snapshot->gitVersion,
        .warning = warnings(*snapshot),
        .superproject = snapshot->superproject
            ? QStringLiteral("Back to ") + RepositoryEntry::displayName(*snapshot->superproject)
            : QString(),
    };
}

QString RepositoryHeader::detachedBranch(const std::optional<QString>& head)
{
    return head ? QStringLiteral("Detached at ") + GitObjectId::shortId(*head) : QStringLiteral("Detached HEAD");
}

QString RepositoryHeader::warnings(const RepositorySnapshot& snapshot)
{
    QStringList lines;
    // An operation with a supported resolution adds no line here. For the others, a rebase's own
    // limitation replaces the general advice when it isn't empty.
    if (snapshot.operation != RepositoryOperation::None && !snapshot.hasSupportedResolution()) {
        const std::optional<RepositoryRebase>& rebase = snapshot.rebase;
        const QString limitation = rebase ? rebase->limitation.value_or(QString()) : QString();
        if (snapshot.operation == RepositoryOperation::Rebase && !limitation.isEmpty())
            lines.append(limitation);
        else
            lines.append(operationName(snapshot.operation)
                + QStringLiteral(" in progress. Resolve or finish it in your Git tools, then refresh."));
    }
    if (snapshot.isDetachedAtCommit() && snapshot.head)
        lines.append(DetachedHead { .id = *snapshot.head, .commits = snapshot.detachedCommits }.warning());
    lines.append(snapshot.limitations);
    // At most one lock line appears. A known holder comes first; a stale lock is mentioned only
    // when there are no recovery indexes.
    if (!snapshot.indexLockHolder.isEmpty())
        lines.append(RecoveryIndexText::lockHeld(snapshot.indexLockHolder));
    else if (snapshot.staleIndexLock && snapshot.recoveryIndexes.isEmpty())
        lines.append(RecoveryIndexText::lockLeft());
    // With no lines the result is an empty string, and a single line gets no line feed.
    return lines.join(QLatin1Char('\n'));
}

QString RepositoryHeader::operationName(RepositoryOperation operation)
{
    return HistoryText::operationName(operation);
}

} // namespace Orvo::Domain
