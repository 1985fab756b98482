/*
 * Hands out the pull and the merge kind as references into one pair that is built once and shared
 * by all callers.
 */
#include "Domain/Merge/MergeKind.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

namespace {

struct Kinds {
    MergeKind pull;
    MergeKind merge;
};

// Both created together, on first use.
const Kinds& kinds()
{
    // A local static is initialised once, even when two threads make the first call together.
    static const Kinds all {
        .pull = MergeKind { .operation = QStringLiteral("pull"),
            .reflog = QStringLiteral("orvo-pull-"),
            .text = MergeOutcomeText::pull() },
        .merge = MergeKind { .operation = QStringLiteral("merge"),
            .reflog = QStringLiteral("orvo-merge-"),
            .text = MergeOutcomeText::merge() },
    };
    return all;
}

} // namespace

const MergeKind& MergeKind::pull()
{
    return kinds().pull;
}

const MergeKind& MergeKind::merge()
{
    return kinds().merge;
}

QString MergeKind::toString() const
{
    // The sentences in text are left out, so kinds that differ only there print alike.
    return RecordText(QStringLiteral("MergeKind")).add("Operation", operation).add("Reflog", reflog).text();
}

} // namespace Orvo::Domain
