/*
 * Judges what a commit attempt left behind by comparing the HEAD and branch read afterwards with
 * the snapshot taken before it, and picks the sentence to show. Amended parents take precedence
 * over a running merge both in the expected parents and in the success message, so the two answers
 * stay in step.
 */
#include "Domain/Writes/CommitStateCheck.h"

#include "Domain/Common/RecordText.h"
#include "Domain/Presentation/Text/CommitOutcomeText.h"

namespace Orvo::Domain {

QString CommitStateCheck::parents() const
{
    if (amendedParents)
        return *amendedParents;
    const QString head = before.head.value_or(QString());
    if (before.merge)
        return head + QLatin1Char(' ') + before.merge->incomingHead.value_or(QString());
    return head;
}

bool CommitStateCheck::hasMoved() const
{
    return head != before.head || branch != before.branch;
}

bool CommitStateCheck::canUseHead(const std::optional<int>& exitCode) const
{
    // An absent exit code compares unequal to 0, so a command without a result does not qualify
    // even when HEAD moved.
    return exitCode == 0 && head != before.head && branch == before.branch;
}

bool CommitStateCheck::matchesCommit(const QString& commitId) const
{
    return head == commitId && branch == before.branch;
}

QString CommitStateCheck::successMessage(bool afterCancellation) const
{
    if (afterCancellation)
        return CommitOutcomeText::createdAfterCancellation();
    if (amendedParents)
        return CommitOutcomeText::amended();
    if (before.merge)
        return CommitOutcomeText::mergeCommitCreated();
    return CommitOutcomeText::created();
}

QString CommitStateCheck::refusal(const QString& gitOutput) const
{
    // The phrase is matched in exactly this letter case, and only when the snapshot asks for
    // signing.
    if (before.signing != CommitSigning::None && gitOutput.contains(QLatin1String("failed to write commit object")))
        return CommitOutcomeText::notSigned(QStringLiteral("commit"), before.signing, CommitOutcomeText::commitKept());
    return CommitOutcomeText::rejected();
}

QString CommitStateCheck::toString() const
{
    return RecordText(QStringLiteral("CommitStateCheck"))
        .add("Before", before)
        .add("Head", head)
        .add("Branch", branch)
        .add("AmendedParents", amendedParents)
        .add("Parents", parents())
        .add("HasMoved", hasMoved())
        .text();
}

} // namespace Orvo::Domain
