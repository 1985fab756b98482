/*
 * Tests the length in UTF-16 units, then control characters, then the first character that is not
 * white space; a message without such a character passes the last test.
 */
#include "Domain/Naming/StashMessages.h"

#include "Domain/Naming/RefNames.h"

namespace Orvo::Domain::StashMessages {

bool isValid(QStringView message) noexcept
{
    if (message.size() > maximumLength)
        return false;
    for (const QChar c : message) {
        if (RefNames::isControl(c.unicode()))
            return false;
    }
    qsizetype start = 0;
    while (start < message.size() && message[start].isSpace())
        ++start;
    return start == message.size() || message[start] != u'-';
}

} // namespace Orvo::Domain::StashMessages
