/*
 * Builds the version line by cutting at the first plus sign; text without one stays whole.
 */
#include "Domain/Presentation/Text/AboutText.h"

namespace Orvo::Domain::AboutText {

QString version(const QString& informationalVersion)
{
    const qsizetype plus = informationalVersion.indexOf(u'+');
    return QLatin1String("Version ") + (plus < 0 ? informationalVersion : informationalVersion.left(plus));
}

} // namespace Orvo::Domain::AboutText
