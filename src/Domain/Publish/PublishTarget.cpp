#include "Domain/Publish/PublishTarget.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString PublishTarget::toString() const
{
    return RecordText(QStringLiteral("PublishTarget"))
        .add("Name", name_)
        .add("Remote", remote_)
        .add("IsNew", isNew_)
        .text();
}

} // namespace Orvo::Domain
