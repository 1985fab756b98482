#include "Domain/Common/TextEnds.h"

namespace Orvo::Domain::TextEnds {

qsizetype trimmedEnd(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return end;
}

QStringView withoutCarriageReturns(QStringView text)
{
    while (text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

void chopCarriageReturns(QString& text)
{
    text.truncate(withoutCarriageReturns(text).size());
}

} // namespace Orvo::Domain::TextEnds
