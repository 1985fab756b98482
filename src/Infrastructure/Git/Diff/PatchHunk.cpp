/*
 * Classifies patch lines one at a time and numbers the content lines. readLine() must see the
 * lines in patch order, because a hunk header sets both counters and each content line then takes
 * its numbers from them and moves them on. Both counters are set or cleared together, so
 * isInHunk() can test the old one alone.
 */
#include "Infrastructure/Git/Diff/PatchHunk.h"

#include "Infrastructure/Git/Parsing/GitBytes.h"

#include <QList>

#include <limits>

namespace Orvo::Infrastructure {

namespace {

bool isWhiteSpace(QChar character)
{
    const char16_t code = character.unicode();
    return code == u' ' || (code >= u'\t' && code <= u'\r');
}

// The next number of a side; a hunk that claims the largest number keeps it rather than wrapping.
int advance(int number)
{
    return number == std::numeric_limits<int>::max() ? number : number + 1;
}

Domain::PatchLine headerLine(const QString& line)
{
    return Domain::PatchLine { .kind = u'h', .text = line };
}

} // namespace

Domain::PatchLine PatchHunk::readLine(const QString& line, bool carriageReturn)
{
    if (line.size() >= 11 && line.startsWith(QLatin1String("diff --git "))) {
        // Leaving the hunk matters for the lines that follow: "--- a/x" and "+++ b/x" would
        // otherwise be numbered as a deletion and an addition.
        oldLine_.reset();
        newLine_.reset();
        return headerLine(line);
    }
    if (line.size() > 2 && line.startsWith(QLatin1String("@@ "))) {
        // At most four parts: the fourth keeps the rest of the line.
        QList<QStringView> parts;
        // For "@@ -12,7 +14,8 @@ int f()" the parts are "@@", "-12,7", "+14,8" and "@@ int f()",
        // so the ranges are at 1 and 2.
        QStringView rest(line);
        while (parts.size() < 3) {
            const qsizetype space = rest.indexOf(u' ');
            if (space < 0)
                break;
            parts.append(rest.first(space));
            rest = rest.sliced(space + 1);
        }
        parts.append(rest);
        const std::optional<int> oldStart = parts.size() >= 3 ? number(parts.at(1)) : std::nullopt;
        const std::optional<int> newStart = parts.size() >= 3 ? number(parts.at(2)) : std::nullopt;
        // One unreadable range discards both numbers; the lines after such a header are then
        // header lines without numbers.
        if (oldStart && newStart) {
            oldLine_ = oldStart;
            newLine_ = newStart;
        } else {
            oldLine_.reset();
            newLine_.reset();
        }
        return headerLine(line);
    }
    if (isInHunk()) {
        if (line.isEmpty())
            return readContent(QStringLiteral(" "), carriageReturn);
        const QChar first = line.front();
        if (first == u' ' || first == u'+' || first == u'-')
            return readContent(line, carriageReturn);
    }
    return headerLine(line);
}

Domain::PatchLine PatchHunk::readContent(const QString& line, bool carriageReturn)
{
    const QChar kind = line.isEmpty() ? QChar(u' ') : line.front();
    std::optional<int> oldNumber;
    std::optional<int> newNumber;
    // A context line passes both tests and moves both sides. From old 12 and new 14, "-a" gets old
    // 12, "+b" gets new 14 and " c" gets 13 and 15. The text keeps its leading marker.
    if (kind != u'+') {
        oldNumber = oldLine_;
        if (oldLine_)
            oldLine_ = advance(*oldLine_);
    }
    if (kind != u'-') {
        newNumber = newLine_;
        if (newLine_)
            newLine_ = advance(*newLine_);
    }
    return Domain::PatchLine { .kind = kind,
        .text = line,
        .oldNumber = oldNumber,
        .newNumber = newNumber,
        .hasCarriageReturn = carriageReturn,
        .noNewline = false };
}

std::optional<int> PatchHunk::number(QStringView field)
{
    if (field.isEmpty())
        return std::nullopt;
    // Drops the side's sign without looking at it, then the count: "-12,7" becomes "12,7" and then
    // "12". A field without a comma, such as "+1", is a start line alone.
    QStringView text = field.sliced(1);
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0)
        text = text.first(comma);
    while (!text.isEmpty() && isWhiteSpace(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isWhiteSpace(text.back()))
        text.chop(1);
    return GitBytes::decimal<int>(text, { .sign = true }).value;
}

} // namespace Orvo::Infrastructure
