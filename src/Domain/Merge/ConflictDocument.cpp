/*
 * Turns a conflicted text into lines plus the indexes of its marker lines, and answers everything
 * else from those two lists. parse() walks the lines once as a small state machine and gives up on
 * the whole text at the first marker out of order, so take() and parts() rely on well-formed,
 * ascending blocks without checking again. Lines keep their endings, which lets take() rebuild the
 * text by plain concatenation; parts() strips them for display and numbers the lines through
 * sideNumbers().
 */
#include "Domain/Merge/ConflictDocument.h"

#include "Domain/Common/TextEnds.h"
#include "Domain/Errors/OrvoException.h"

#include <algorithm>

namespace Orvo::Domain {

namespace {

// At least n characters c, then the end of the line, a space, a tab, a carriage return or a line feed.
bool isMarker(QStringView line, int n, QChar c)
{
    if (line.size() < n)
        return false;
    for (int i = 0; i < n; ++i) {
        if (line[i] != c)
            return false;
    }
    if (line.size() == n)
        return true;
    // With n = 7, "<<<<<<< HEAD" is a marker, but eight "<" in a row are not, because the
    // character after the run is another "<".
    const QChar next = line[n];
    return next == u' ' || next == u'\t' || next == u'\r' || next == u'\n';
}

bool isStart(QStringView line, int n)
{
    return isMarker(line, n, u'<');
}

bool isEnd(QStringView line, int n)
{
    return isMarker(line, n, u'>');
}

// An ancestor marker needs a label: something other than white space after the marker characters.
bool isLabelledBase(QStringView line, int n)
{
    if (!isMarker(line, n, u'|'))
        return false;
    // A bare "|||||||" therefore stays ordinary content of the first side.
    const QStringView rest = line.mid(n);
    return std::any_of(rest.begin(), rest.end(), [](QChar c) { return !c.isSpace(); });
}

QStringView withoutEnding(QStringView line)
{
    while (line.endsWith(u'\n'))
        line.chop(1);
    return TextEnds::withoutCarriageReturns(line);
}

bool isSeparator(QStringView line, int n)
{
    const QStringView bare = withoutEnding(line);
    // Stricter than isMarker(): the line must be exactly n "=" characters, so "======= x" is
    // content.
    return bare.size() == n && std::all_of(bare.begin(), bare.end(), [](QChar c) { return c == u'='; });
}

} // namespace

QStringList ConflictDocument::splitLines(const QString& text)
{
    QStringList lines;
    qsizetype from = 0;
    // "a\nb" gives "a\n" and "b", "a\n" gives one line, and an empty text gives none.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') {
            lines.append(text.mid(from, i + 1 - from));
            from = i + 1;
        }
    }
    if (from < text.size())
        lines.append(text.mid(from));
    return lines;
}

std::optional<ConflictDocument> ConflictDocument::parse(const QString& text, int markerSize)
{
    if (markerSize < 1)
        throw ArgumentOutOfRangeException(QStringLiteral("The marker size must be at least 1."));
    const int n = markerSize;
    QStringList lines = splitLines(text);
    QList<ConflictBlock> blocks;
    // -1 means not seen yet. The three indexes are the parser's state: no start is outside a
    // block, a start without a separator is the first side or the ancestor, and both together are
    // the second side.
    int start = -1;
    int base = -1;
    int separator = -1;
    bool closedBefore = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QStringView line = lines[i];
        if (start < 0) {
            if (isStart(line, n)) {
                start = i;
                // The flag makes a stray end marker an error only after a block has closed; before
                // the first block such a line passes as ordinary text.
                closedBefore = false;
            } else if (closedBefore && isEnd(line, n)) {
                return std::nullopt;
            }
        } else if (separator < 0) {
            if (isStart(line, n))
                return std::nullopt;
            // An end marker before the separator is not tested for, so it is kept as content of
            // the section.
            if (isLabelledBase(line, n)) {
                if (base >= 0)
                    return std::nullopt;
                base = i;
            } else if (isSeparator(line, n)) {
                separator = i;
            }
        } else {
            if (isStart(line, n) || isSeparator(line, n))
                return std::nullopt;
            if (isEnd(line, n)) {
                blocks.append(ConflictBlock { .start = start, .base = base, .separator = separator, .end = i });
                // All three must be cleared together, or the next block would inherit this one's
                // ancestor or separator.
                start = base = separator = -1;
                closedBefore = true;
            }
        }
    }
    // The text ended inside a block.
    if (start >= 0)
        return std::nullopt;
    return ConflictDocument(std::move(lines), std::move(blocks));
}

QString ConflictDocument::take(int block, ConflictChoice choice) const
{
    if (block < 0 || block >= blocks_.size())
        throw ArgumentOutOfRangeException(QStringLiteral("The block index is outside the blocks of the file."));
    const ConflictBlock& b = blocks_[block];
    QString result;
    const auto append = [&](int first, int stop) {
        for (int i = first; i < stop; ++i)
            result += lines_[i];
    };
    append(0, b.start);
    if (choice != ConflictChoice::Theirs)
        append(b.start + 1, b.mineEnd());
    if (choice != ConflictChoice::Mine)
        append(b.separator + 1, b.end);
    append(b.end + 1, static_cast<int>(lines_.size()));
    return result;
}

QList<ConflictLine> ConflictDocument::lineRange(int first, int stop, const QList<int>& numbers) const
{
    QList<ConflictLine> result;
    // The numbers are looked up by the line's index in the document, not by its place in the
    // range, so the list must cover every line.
    for (int i = first; i < stop; ++i)
        result.append(ConflictLine { .number = numbers.at(i), .text = withoutEnding(lines_[i]).toString() });
    return result;
}

std::pair<QList<int>, QList<int>> ConflictDocument::sideNumbers() const
{
    // Every line outside the blocks is a line of both sides' files; inside a block the first side's lines are lines
    // of its file alone, the second side's of the other, and the markers and the ancestor's lines of neither.
    const int count = static_cast<int>(lines_.size());
    QList<int> first(count, 0);
    QList<int> second(count, 0);
    int firstAt = 0;
    int secondAt = 0;
    int line = 0;
    // For seven lines with start 1, separator 3 and end 5, the first side gets 1, 0, 2, 0, 0, 0, 3
    // and the second 1, 0, 0, 0, 2, 0, 3.
    for (const ConflictBlock& b : blocks_) {
        for (; line < b.start; ++line) {
            first[line] = ++firstAt;
            second[line] = ++secondAt;
        }
        for (line = b.start + 1; line < b.mineEnd(); ++line)
            first[line] = ++firstAt;
        for (line = b.separator + 1; line < b.end; ++line)
            second[line] = ++secondAt;
        line = b.end + 1;
    }
    for (; line < count; ++line) {
        first[line] = ++firstAt;
        second[line] = ++secondAt;
    }
    return { first, second };
}

QList<ConflictPart> ConflictDocument::parts() const
{
    QList<ConflictPart> parts;
    // Lines are numbered as the lines of the sides' files, never counting a marker line: the context and the first
    // side's lines as in the first side's file, the second side's lines as in the second side's.
    const auto [first, second] = sideNumbers();
    const int count = static_cast<int>(blocks_.size());
    int shown = 0;
    for (int k = 0; k < count; ++k) {
        const ConflictBlock& b = blocks_[k];
        const int s = std::max(b.start - 3, shown);
        if (s < b.start)
            parts.append(ConflictPart::context(lineRange(s, b.start, first), s > shown));
        parts.append(ConflictPart { .lines = {},
            .gapBefore = false,
            .block = k,
            .title
            = QStringLiteral("Conflict ") + QString::number(k + 1) + QStringLiteral(" of ") + QString::number(count),
            .mine = lineRange(b.start + 1, b.mineEnd(), first),
            .theirs = lineRange(b.separator + 1, b.end, second) });
        // The context after a block ends at the next block's start marker, so close blocks never
        // show each other's markers as context.
        const int limit = k + 1 < count ? blocks_[k + 1].start : static_cast<int>(lines_.size());
        const int stop = std::min(b.end + 4, limit);
        shown = b.end + 1;
        if (stop > shown) {
            parts.append(ConflictPart::context(lineRange(shown, stop, first), false));
            shown = stop;
        }
    }
    return parts;
}

} // namespace Orvo::Domain
