/*
 * Builds the bracketed marker for cut text, printing the count without digit grouping.
 */
#include "Domain/Presentation/Text/DetailsText.h"

namespace Orvo::Domain::DetailsText {

QString omitted(qsizetype count)
{
    return QStringLiteral("[\u2026 ") + QString::number(count) + QStringLiteral(" characters omitted \u2026]");
}

} // namespace Orvo::Domain::DetailsText
