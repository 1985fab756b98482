/*
 * Provides one shared blank value and the labelled text of the details.
 */
#include "Domain/History/RepositoryDetails.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

const RepositoryDetails& RepositoryDetails::empty()
{
    // Created on the first call and reused afterwards, so callers may keep the reference.
    static const RepositoryDetails details {};
    return details;
}

QString RepositoryDetails::toString() const
{
    return RecordText(QStringLiteral("RepositoryDetails"))
        .add("History", history)
        .add("People", people)
        .add("Contents", contents)
        .text();
}

} // namespace Orvo::Domain
