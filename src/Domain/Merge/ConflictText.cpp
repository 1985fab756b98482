/*
 * Renders a read file as a record text, passing the whole decoded content and not just its hash or
 * size.
 */
#include "Domain/Merge/ConflictText.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString ConflictText::toString() const
{
    return RecordText(QStringLiteral("ConflictText"))
        .add("Text", text)
        .add("Hash", hash)
        .add("Message", message)
        .add("MarkerSize", markerSize)
        .add("OwnEdits", ownEdits)
        .text();
}

} // namespace Orvo::Domain
