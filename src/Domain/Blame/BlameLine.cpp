/*
 * Renders one blamed line as text, with its number first, then its content and its commit.
 */
#include "Domain/Blame/BlameLine.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString BlameLine::toString() const
{
    return RecordText(QStringLiteral("BlameLine")).add("Number", number).add("Text", text).add("Commit", commit).text();
}

} // namespace Orvo::Domain
