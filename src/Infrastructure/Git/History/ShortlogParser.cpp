/*
 * Turns shortlog text into contributors in one pass, cutting each line at its first tab, splitting
 * the person and converting the count; the first bad line throws, so no partial list is returned.
 */
#include "Infrastructure/Git/History/ShortlogParser.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"

#include <limits>

namespace Orvo::Infrastructure {

namespace {

[[noreturn]] void invalidLine()
{
    throw Domain::FormatException(QStringLiteral("Invalid shortlog line."));
}

int count(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    const std::optional<qint64> value = GitBytes::decimal<qint64>(text.sliced(start)).value;
    if (!value)
        throw Domain::FormatException(QStringLiteral("Input string was not in a correct format."));
    // 2147483648 fits the 64-bit parse and is refused here, before the cast could change it.
    if (*value > std::numeric_limits<int>::max())
        throw Domain::FormatException(QStringLiteral("Value was either too large or too small for an Int32."));
    return static_cast<int>(*value);
}

} // namespace

QList<Domain::Contributor> ShortlogParser::parse(const QString& text)
{
    QList<Domain::Contributor> people;
    for (QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts)) {
        // A trailing carriage return would fail the closing bracket test below.
        while (line.endsWith(u'\r'))
            line.chop(1);
        const qsizetype tab = line.indexOf(u'\t');
        if (tab < 0)
            invalidLine();
        const QStringView person = line.sliced(tab + 1);
        const qsizetype open = person.lastIndexOf(QLatin1String(" <"));
        if (!person.endsWith(u'>') || open < 0)
            invalidLine();
        // The 3 covers the space and both brackets: "Ann <x@y>" has size 9 and open 3, leaving 3
        // characters. The check above keeps this length from going negative; "Ann <>" gives an
        // empty e-mail.
        people.append(Domain::Contributor { .identity = Domain::GitIdentity { .name = person.first(open).toString(),
                                                .email = person.sliced(open + 2, person.size() - open - 3).toString() },
            .commits = count(line.first(tab)) });
    }
    return people;
}

} // namespace Orvo::Infrastructure
