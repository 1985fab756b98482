/*
 * Gives the fixed text for a resolution kind; a value outside the enumerators falls through to its
 * number, so 9 gives "9".
 */
#include "Domain/Status/Resolution.h"

namespace Orvo::Domain {

QString resolutionName(Resolution resolution)
{
    switch (resolution) {
    case Resolution::Automatic: return QStringLiteral("Automatic");
    case Resolution::Mine: return QStringLiteral("Mine");
    case Resolution::Theirs: return QStringLiteral("Theirs");
    case Resolution::Edited: return QStringLiteral("Edited");
    }
    return QString::number(static_cast<int>(resolution));
}

} // namespace Orvo::Domain
