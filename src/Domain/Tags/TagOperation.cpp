/*
 * Builds the text form of a tag request, passing the message on even when unset.
 */
#include "Domain/Tags/TagOperation.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString TagOperation::toString() const
{
    return RecordText(QStringLiteral("TagOperation"))
        .add("Name", name)
        .add("Commit", commit)
        .add("Message", message)
        .text();
}

} // namespace Orvo::Domain
