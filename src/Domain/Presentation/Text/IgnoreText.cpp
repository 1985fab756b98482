/*
 * Words the results of adding a pattern to .gitignore, and the label that offers it. The caller
 * tells the outcomes apart; patterns are inserted exactly as given.
 */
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
    // Reports a success and its missing effect together, because the line was written and the file
    // is listed all the same.
    return QStringLiteral("Added ") + pattern
        + QStringLiteral(
            " to .gitignore, but Git still lists the file: a .gitignore in one of its folders lets it in.");
}

const QString& alreadyListed()
{
    // Takes no pattern, so one shared string serves every call.
    static const QString text = QStringLiteral("Git still lists the file: .gitignore has the line already, and a later "
                                               "line or a .gitignore in one of its folders lets it in.");
    return text;
}

const QString& linked()
{
    static const QString text = QStringLiteral(
        "The repository's .gitignore is a link to another place. Git does not read it, and Orvo does not write "
        "through it.");
    return text;
}

} // namespace Orvo::Domain::IgnoreText
