/*
 * Supplies the text form, the overflow count and the shared unread value of a rebase preview.
 */
#include "Domain/Writes/RebasePreview.h"

#include "Domain/Common/RecordText.h"

#include <algorithm>

namespace Orvo::Domain {

int RebasePreview::moreCount() const noexcept
{
    // With 12 replayed commits and 5 listed this gives 7; the clamp keeps a list longer than the
    // count from giving a negative number.
    return std::max(0, replayedCount - static_cast<int>(replayed.size()));
}

const RebasePreview& RebasePreview::empty()
{
    // The list is set but empty, since an absent one means there is no merge base; ontoHead stays
    // empty, so isRead() is false.
    static const RebasePreview preview { .bothSides = QList<GitPath>() };
    return preview;
}

QString RebasePreview::toString() const
{
    QStringList sides;
    if (bothSides)
        for (const GitPath& path : *bothSides)
            sides.append(path.toString());
    RecordText text(QStringLiteral("RebasePreview"));
    text.add("Head", head).add("OntoHead", ontoHead).add("Replayed", replayed).add("ReplayedCount", replayedCount);
    text.add("OntoCount", ontoCount);
    if (bothSides)
        text.add("BothSides", sides);
    else
        text.add("BothSides", "null");
    return text.add("Upstream", upstream)
        .add("Published", published)
        .add("Merges", merges)
        .add("AlreadyOnto", alreadyOnto)
        .add("UpstreamIsDefault", upstreamIsDefault)
        .add("IsRead", isRead())
        .add("OwnCount", ownCount())
        .add("MoreCount", moreCount())
        .text();
}

} // namespace Orvo::Domain
