/*
 * Renders one line of the view as a record text of its number and content.
 */
#include "Domain/Merge/ConflictLine.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString ConflictLine::toString() const
{
    return RecordText(QStringLiteral("ConflictLine")).add("Number", number).add("Text", text).text();
}

} // namespace Orvo::Domain
