/*
 * Derives the short name of a remote branch from its remote, and renders the record as text.
 */
#include "Domain/Branches/BranchInfo.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString BranchInfo::localName() const
{
    // Cuts by length alone, so the remote must be what the name begins with. "origin/feature/x"
    // loses 7 characters and gives "feature/x". A name with nothing after the "/" is returned
    // whole.
    if (isRemote && remote && name.size() > remote->size() + 1)
        return name.mid(remote->size() + 1);
    return name;
}

QString BranchInfo::toString() const
{
    return RecordText(QStringLiteral("BranchInfo"))
        .add("Name", name)
        .add("Ref", ref)
        .add("Head", head)
        .add("IsRemote", isRemote)
        .add("Remote", remote)
        .add("Upstream", upstream)
        .add("NameOnRemote", nameOnRemote)
        .text();
}

} // namespace Orvo::Domain
