/*
 * Works out the text that adds one pattern to an ignore file, comparing it with the existing lines
 * character for character; it hands the text back and writes nothing.
 */
#include "Domain/Ignore/IgnoreFile.h"

#include "Domain/Paths/GitPath.h"

#include <QStringList>

namespace Orvo::Domain {

std::optional<QString> IgnoreFile::addition(const QByteArray& content, const QString& pattern)
{
    QString text = decodeLenient(content);
    qsizetype start = 0;
    while (start < text.size() && text[start] == QChar(0xFEFF))
        ++start;
    text.remove(0, start);
    for (QString line : text.split(QLatin1Char('\n'))) {
        while (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line == pattern)
            return std::nullopt;
    }
    const QString end = text.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    // Tested on the raw bytes: content "a" gives "\n" + pattern + "\n", while "a\n" and an empty
    // file need no leading line end.
    const QString prefix = !content.isEmpty() && content.back() != '\n' ? end : QString();
    return prefix + pattern + end;
}

} // namespace Orvo::Domain
