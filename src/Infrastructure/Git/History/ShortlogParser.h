#pragma once

#include "Domain/History/Contributor.h"

#include <QList>
#include <QString>

namespace Orvo::Infrastructure {

// Reads the contributor summary of git's "shortlog --summary --numbered --email".
class ShortlogParser {
public:
    ShortlogParser() = delete;

    // One contributor per non-empty line, in the order of the text: the count before the first tab
    // (right-aligned, so leading blanks are allowed), then "Name <email>" with the last " <" separating
    // name and e-mail. Throws FormatException "Invalid shortlog line." for a line without a tab or whose
    // person is not "Name <email>", and FormatException for a count that is not a 32-bit number.
    static QList<Domain::Contributor> parse(const QString& text);
};

} // namespace Orvo::Infrastructure
