/*
 * Builds the text form of a tag record from its three fields.
 */
#include "Domain/Tags/TagInfo.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString TagInfo::toString() const
{
    return RecordText(QStringLiteral("TagInfo")).add("Name", name).add("Commit", commit).add("Subject", subject).text();
}

} // namespace Orvo::Domain
