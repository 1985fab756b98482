/*
 * Checks a history request against its limits and writes it out as labelled text.
 */
#include "Domain/History/HistoryQuery.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

bool HistoryQuery::isValidText(QStringView text)
{
    return text.size() <= maximumTextLength && !text.contains(QChar(u'\0'));
}

bool HistoryQuery::isValid() const
{
    // The sum is taken in 64 bits because in 32 bits 2147483647 + 1 would overflow before it is
    // compared.
    return isValidText() && pageIndex >= 0 && pages >= 1 && qint64(pageIndex) + qint64(pages) <= maximumPageEnd;
}

QString HistoryQuery::toString() const
{
    return RecordText(QStringLiteral("HistoryQuery"))
        .add("Text", text)
        .add("PageIndex", pageIndex)
        .add("AllBranches", allBranches)
        .add("Upstream", upstream)
        .add("Path", path)
        .add("Pages", pages)
        .text();
}

} // namespace Orvo::Domain
