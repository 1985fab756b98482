#include "Domain/Merge/ConflictText.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString ConflictText::toString() const
{
    return RecordText(QStringLiteral("ConflictText"))
        .add("Text", text_)
        .add("Hash", hash_)
        .add("Message", message_)
        .add("MarkerSize", markerSize_)
        .text();
}

} // namespace Orvo::Domain
