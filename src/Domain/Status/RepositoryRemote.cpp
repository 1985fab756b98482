#include "Domain/Status/RepositoryRemote.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString RepositoryRemote::toString() const
{
    return RecordText(QStringLiteral("RepositoryRemote"))
        .add("Name", name_)
        .add("FetchAddress", fetchAddress_)
        .add("PushAddress", pushAddress_)
        .text();
}

} // namespace Orvo::Domain
