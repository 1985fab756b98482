#include "Domain/Merge/ConflictPart.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString ConflictPart::toString() const
{
    return RecordText(QStringLiteral("ConflictPart"))
        .add("Lines", lines_)
        .add("GapBefore", gapBefore_)
        .add("Block", block_)
        .add("Title", title_)
        .add("Mine", mine_)
        .add("Theirs", theirs_)
        .text();
}

} // namespace Orvo::Domain
