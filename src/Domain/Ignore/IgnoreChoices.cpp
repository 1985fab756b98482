/*
 * Builds the ignore patterns offered for an untracked file. Each builder rejects a path it cannot
 * show as text, cuts out the part it needs, escapes it and only then adds its own "/" or "*", so
 * those keep their special meaning. Labels use the unescaped text. A row is offered choices when
 * at least one builder succeeds.
 */
#include "Domain/Ignore/IgnoreChoices.h"

#include "Domain/Presentation/Text/IgnoreText.h"

namespace Orvo::Domain {

std::optional<IgnoreChoice> IgnoreChoices::file(const GitPath& path)
{
    if (!path.isDisplayable())
        return std::nullopt;
    const QString display = path.display();
    // A path ending in "/" names a directory, which is not a single file.
    if (display.endsWith(QLatin1Char('/')))
        return std::nullopt;
    const std::optional<QString> text = escaped(display);
    if (!text)
        return std::nullopt;
    // The leading "/" ties the pattern to the folder of the ignore file, so files of that name in
    // subfolders are not matched.
    return IgnoreChoice { .path = path, .pattern = QLatin1Char('/') + *text, .label = QStringLiteral("This file") };
}

std::optional<IgnoreChoice> IgnoreChoices::extension(const GitPath& path)
{
    if (!path.isDisplayable())
        return std::nullopt;
    const QString display = path.display();
    const QString name = display.mid(display.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // "a/b.tar.gz" gives ".gz" and ".env" gives ".env", while "name" and "name." give nothing.
    const QString suffix = dot < 0 || dot == name.size() - 1 ? QString() : name.mid(dot);
    if (suffix.size() <= 1)
        return std::nullopt;
    const std::optional<QString> text = escaped(suffix);
    if (!text)
        return std::nullopt;
    return IgnoreChoice {
        .path = path, .pattern = QLatin1Char('*') + *text, .label = IgnoreText::all(QLatin1Char('*') + suffix)
    };
}

std::optional<IgnoreChoice> IgnoreChoices::folder(const GitPath& path)
{
    if (!path.isDisplayable())
        return std::nullopt;
    const QString display = path.display();
    const qsizetype slash = display.lastIndexOf(QLatin1Char('/'));
    // A file at the top level has no slash (-1) and so no folder to offer.
    if (slash < 1)
        return std::nullopt;
    const std::optional<QString> text = escaped(display.left(slash));
    if (!text)
        return std::nullopt;
    return IgnoreChoice { .path = path,
        .pattern = QLatin1Char('/') + *text + QLatin1Char('/'),
        .label = QStringLiteral("Folder ") + display.left(slash + 1) };
}

bool IgnoreChoices::offered(const FileStatus& row)
{
    return row.worktree == QLatin1Char('?')
        && (file(row.path).has_value() || extension(row.path).has_value() || folder(row.path).has_value());
}

std::optional<QString> IgnoreChoices::escaped(const QString& text)
{
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) || text.contains(QChar(u'\0')))
        return std::nullopt;
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    QString result;
    result.reserve(text.size() * 2);
    for (qsizetype index = 0; index < end; ++index) {
        const QChar character = text[index];
        if (character == QLatin1Char('*') || character == QLatin1Char('?') || character == QLatin1Char('[')
            || character == QLatin1Char(']') || character == QLatin1Char('\\'))
            result += QLatin1Char('\\');
        result += character;
    }
    for (qsizetype index = end; index < text.size(); ++index)
        result += QLatin1String("\\ ");
    return result;
}

} // namespace Orvo::Domain
