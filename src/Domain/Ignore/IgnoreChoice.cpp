/*
 * Writes an ignore choice as labelled text, with its path, its pattern and its label.
 */
#include "Domain/Ignore/IgnoreChoice.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString IgnoreChoice::toString() const
{
    return RecordText(QStringLiteral("IgnoreChoice"))
        .add("Path", path)
        .add("Pattern", pattern)
        .add("Label", label)
        .text();
}

} // namespace Orvo::Domain
