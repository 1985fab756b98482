/*
 * Gives a publish target a text form with its name, its remote and whether it is new.
 */
#include "Domain/Publish/PublishTarget.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString PublishTarget::toString() const
{
    return RecordText(QStringLiteral("PublishTarget"))
        .add("Name", name)
        .add("Remote", remote)
        .add("IsNew", isNew)
        .text();
}

} // namespace Orvo::Domain
