/*
 * Renders the question as text, with the branch found and the name suggested.
 */
#include "Domain/Branches/GoToQuestion.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString GoToQuestion::toString() const
{
    return RecordText(QStringLiteral("GoToQuestion")).add("Tip", tip).add("SuggestedName", suggestedName).text();
}

} // namespace Orvo::Domain
