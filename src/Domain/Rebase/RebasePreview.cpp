/*
 * Holds the parts of the rebase preview that are not inline: the count of unlisted commits, the
 * shared unread preview and the text form.
 */
#include "Domain/Rebase/RebasePreview.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

int RebasePreview::moreCount() const
{
    // With 12 commits replayed and 5 listed, 7 remain; with 3 and 3 the difference is 0.
    const qsizetype more = qsizetype(replayedCount) - replayed.size();
    return more < 1 ? 0 : int(more);
}

const RebasePreview& RebasePreview::empty()
{
    // bothSides is set to an empty list because an absent one means there is no merge base;
    // hasBothSides is false either way.
    static const RebasePreview preview { .bothSides = QList<GitPath> {} };
    return preview;
}

QString RebasePreview::toString() const
{
    return RecordText(QStringLiteral("RebasePreview"))
        .add("Head", head)
        .add("OntoHead", ontoHead)
        .add("Replayed", replayed)
        .add("ReplayedCount", replayedCount)
        .add("OntoCount", ontoCount)
        .add("BothSides", bothSides)
        .add("Upstream", upstream)
        .add("Published", published)
        .add("Merges", merges)
        .add("AlreadyOnto", alreadyOnto)
        .add("UpstreamIsDefault", upstreamIsDefault)
        .text();
}

} // namespace Orvo::Domain
