/*
 * Writes a page as record text, with its commits, its hasMore flag and its number.
 */
#include "Domain/History/HistoryPage.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString HistoryPage::toString() const
{
    return RecordText(QStringLiteral("HistoryPage"))
        .add("Commits", commits)
        .add("HasMore", hasMore)
        .add("Number", number)
        .text();
}

} // namespace Orvo::Domain
