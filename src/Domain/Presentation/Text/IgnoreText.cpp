#include "Domain/Presentation/Text/IgnoreText.h"

namespace Orvo::Domain::IgnoreText {

QString all(const QString& pattern)
{
    return QStringLiteral("All ") + pattern + QStringLiteral(" files");
}

QString ignored(const QString& pattern)
{
    return QStringLiteral("Added ") + pattern + QStringLiteral(" to .gitignore.");
}

QString addedButListed(const QString& pattern)
{
    return QStringLiteral("Added ") + pattern
        + QStringLiteral(
            " to .gitignore, but Git still lists the file: a .gitignore in one of its folders lets it in.");
}

} // namespace Orvo::Domain::IgnoreText
