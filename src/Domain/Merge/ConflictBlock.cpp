#include "Domain/Merge/ConflictBlock.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString ConflictBlock::toString() const
{
    return RecordText(QStringLiteral("ConflictBlock"))
        .add("Start", start_)
        .add("Base", base_)
        .add("Separator", separator_)
        .add("End", end_)
        .text();
}

} // namespace Orvo::Domain
