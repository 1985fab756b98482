/*
 * Renders a remote's name and its branches as text, in the order the group holds them.
 */
#include "Domain/Branches/RemoteBranchGroup.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString RemoteBranchGroup::toString() const
{
    return RecordText(QStringLiteral("RemoteBranchGroup")).add("Remote", remote).add("Branches", branches).text();
}

} // namespace Orvo::Domain
