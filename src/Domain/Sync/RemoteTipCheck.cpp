/*
 * Judges a remote operation by the tip seen afterwards first, and by how the process ended only
 * when that tip has not moved.
 */
#include "Domain/Sync/RemoteTipCheck.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

int RemoteTipCheck::judge(
    const std::optional<QString>& observed, std::optional<int> exitCode, bool endedAbnormally) const
{
    // This comes first, so a tip that arrived counts even after a failed or cancelled run.
    if (observed == expected)
        return arrived;
    if (observed != before)
        return unexpected;
    // Nothing moved on the remote.
    if (endedAbnormally || !exitCode)
        return interrupted;
    return *exitCode == 0 ? unexpected : failed;
}

QString RemoteTipCheck::toString() const
{
    return RecordText(QStringLiteral("RemoteTipCheck")).add("Before", before).add("Expected", expected).text();
}

} // namespace Orvo::Domain
