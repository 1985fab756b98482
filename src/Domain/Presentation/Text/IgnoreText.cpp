#include "Domain/Presentation/Text/IgnoreText.h"

namespace Orvo::Domain::IgnoreText {

QString all(const QString& pattern)
{
    return QStringLiteral("All ") + pattern + QStringLiteral(" files");
}

} // namespace Orvo::Domain::IgnoreText
