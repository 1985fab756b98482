/*
 * Judges a blamed file binary from the text of its lines, and renders the blame as text.
 */
#include "Domain/Blame/FileBlame.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

bool FileBlame::isBinary() const
{
    // Stops at the first line with a NUL. A blame without lines is not binary.
    for (const BlameLine& line : lines) {
        if (line.text.contains(QChar(u'\0')))
            return true;
    }
    return false;
}

QString FileBlame::toString() const
{
    return RecordText(QStringLiteral("FileBlame")).add("Lines", lines).text();
}

} // namespace Orvo::Domain
