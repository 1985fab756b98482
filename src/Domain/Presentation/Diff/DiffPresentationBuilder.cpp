/*
 * Turns a file diff into the rows of a unified and a split layout, both of which refer to lines by
 * index. build settles the display lines first, because alignment, colours and measures count
 * positions in that list. The split rows, the colour spans and the counts then come from separate
 * passes over it. Cancellation leaves by exception, so no partly filled presentation is returned.
 */
#include "Domain/Presentation/Diff/DiffPresentationBuilder.h"

#include "Domain/Presentation/Syntax/SyntaxScanner.h"
#include "Domain/Presentation/Text/FileDiffText.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace Orvo::Domain::DiffPresentationBuilder {

namespace {

// The content lines of the diff, with the hunk headers of a section after its first turned into separator
// rows and every other header left out. The lines are the diff's own, shared rather than copied.
DisplayLines displayLines(const QList<PatchLine>& lines, const CancellationToken& token)
{
    if (std::none_of(lines.begin(), lines.end(), [](const PatchLine& line) { return line.isHeader(); }))
        return lines;
    static const PatchLine separator { .kind = u'h', .text = separatorText };
    DisplayLines shown = DisplayLines::over(lines);
    bool firstHunk = true;
    qsizetype runStart = 0;
    const qsizetype count = lines.size();
    for (qsizetype index = 0; index < count; ++index) {
        token.throwIfCancellationRequested();
        const PatchLine& line = lines.at(index);
        if (!line.isHeader())
            continue;
        // The run before a header goes in ahead of the separator to keep the order. For "diff ",
        // "@@", two content lines, "@@" and one content line, the runs are (0, 0), (1, 0), (2, 2)
        // and (5, 1), with the separator before the last: four rows in all.
        shown.appendRun(runStart, index - runStart);
        runStart = index + 1;
        if (line.text.startsWith(QLatin1String("diff "))) {
            firstHunk = true;
        } else if (line.text.startsWith(QLatin1String("@@"))) {
            if (!firstHunk)
                shown.appendSeparator(separator);
            firstHunk = false;
        }
    }
    shown.appendRun(runStart, count - runStart);
    shown.squeeze();
    return shown;
}

// Pairs a block of deletions with the additions that directly follow it, and records the split row
// of each display line. The iterator and index must advance together, since one supplies the line
// and the other its position.
void alignSplit(
    const DisplayLines& lines, QList<DiffPair>& rows, QList<int>& unifiedToSplit, const CancellationToken& token)
{
    const qsizetype count = lines.size();
    unifiedToSplit.resize(count);
    rows.reserve(count);
    qsizetype index = 0;
    DisplayLines::const_iterator next = lines.begin();
    while (index < count) {
        token.throwIfCancellationRequested();
        const PatchLine& line = *next;
        if (line.isChange()) {
            qsizetype removedEnd = index;
            for (; removedEnd < count && next->isDeletion(); ++next)
                ++removedEnd;
            qsizetype addedEnd = removedEnd;
            for (; addedEnd < count && next->isAddition(); ++next)
                ++addedEnd;
            const qsizetype removed = removedEnd - index;
            const qsizetype added = addedEnd - removedEnd;
            // The shorter side is filled with -1. Deletions at 4 to 6 and an addition at 7 give
            // the rows (4, 7), (5, -1) and (6, -1). Additions that come before deletions form a
            // block of their own.
            for (qsizetype k = 0; k < std::max(removed, added); ++k) {
                const int row = static_cast<int>(rows.size());
                const int left = k < removed ? static_cast<int>(index + k) : -1;
                const int right = k < added ? static_cast<int>(removedEnd + k) : -1;
                if (left >= 0)
                    unifiedToSplit[left] = row;
                if (right >= 0)
                    unifiedToSplit[right] = row;
                rows.append(DiffPair { .left = left, .right = right });
            }
            index = addedEnd;
            continue;
        }
        const int at = static_cast<int>(index);
        DiffPair pair { .left = at, .right = at };
        // A context line that has a number on one side only is shown on that side; with both
        // numbers or neither it fills both.
        if (line.kind == u' ') {
            if (line.newNumber && !line.oldNumber)
                pair.left = -1;
            else if (line.oldNumber && !line.newNumber)
                pair.right = -1;
        }
        unifiedToSplit[index] = static_cast<int>(rows.size());
        rows.append(pair);
        ++index;
        ++next;
    }
    rows.squeeze();
}

// Both sides' spans go into one flat list; ends records, per line, where its old and its new spans end.
QString highlight(
    const DisplayLines& lines, int language, SyntaxTokens& spans, QList<int>& ends, const CancellationToken& token)
{
    if (language == SyntaxScanner::none)
        return plainTextNotice;
    // Each side has its own scanner, so deleted text cannot affect the colours of the new side,
    // nor added text those of the old. Context lines pass through both.
    SyntaxScanner oldScanner(language, 1);
    SyntaxScanner newScanner(language, 1);
    qint64 characters = 0;
    qint64 tokens = 0;
    const auto colour = [&](qsizetype index, SyntaxScanner& scanner, const QString& text) {
        // Line n owns entry 2n for its old side and 2n + 1 for its new side. Padding skipped
        // entries with the current span count makes them empty. A deletion with 3 spans followed
        // by an addition with 2 gives 3, 3, 3, 5. Calls must come in rising order, or the resize
        // would cut off recorded ends.
        ends.resize(index, static_cast<int>(spans.size()));
        const SyntaxTokens scanned = scanner.scan(text);
        spans.append(scanned);
        ends.append(static_cast<int>(spans.size()));
        tokens += scanned.size();
    };
    qsizetype index = -1;
    for (const PatchLine& line : lines) {
        ++index;
        token.throwIfCancellationRequested();
        if (line.isHeader()) {
            // The text between two hunks is not among the rows, so neither scanner may carry its
            // state across the gap.
            oldScanner.clearState();
            newScanner.clearState();
            continue;
        }
        if (line.text.isEmpty())
            continue;
        // A context line is scanned twice, so 100 characters cost 200; changed lines are charged
        // the same. The cost also stands in for the spans still to come. At the limit the spans
        // gathered so far are kept.
        const qint64 cost = 2 * static_cast<qint64>(line.text.size());
        if (characters + cost > highlightCharacterLimit || tokens + cost > highlightTokenLimit)
            return syntaxLimitNotice;
        if (!line.isAddition())
            colour(2 * index, oldScanner, line.text);
        if (!line.isDeletion())
            colour(2 * index + 1, newScanner, line.text);
        characters += cost;
    }
    return syntaxColorsNotice;
}

bool mixesLineEndings(const DisplayLines& lines)
{
    bool crlf = false;
    bool lf = false;
    for (const PatchLine& line : lines) {
        if (line.isHeader())
            continue;
        // A line with neither a carriage return nor a newline counts for neither style, so an
        // unterminated last line does not make a CRLF file look mixed.
        if (line.hasCarriageReturn)
            crlf = true;
        else if (!line.noNewline)
            lf = true;
    }
    return crlf && lf;
}

void label(const QList<FileDiffMetadata>& metadata, bool hasLines, DiffPresentation& presentation)
{
    QList<QChar> letters;
    for (const FileDiffMetadata& entry : metadata) {
        const QChar letter = entry.status.isEmpty() ? QChar() : entry.status.at(0);
        if (!letters.contains(letter))
            letters.append(letter);
    }
    // Sorting lets the comparison below match whichever entry comes first. One added and one
    // deleted entry are labelled as a rename; other mixtures fall through to M.
    std::sort(letters.begin(), letters.end());
    if (metadata.size() == 2 && letters == QList<QChar> { u'A', u'D' }) {
        presentation.changeLabel = FileDiffText::changeLabel(u'R');
    } else if (letters.size() == 1) {
        const QChar letter = letters.first();
        presentation.changeLabel = FileDiffText::changeLabel(letter);
        presentation.isNewFile = letter == u'?' || letter == u'A';
        presentation.isDeletedFile = letter == u'D';
    } else if (!metadata.isEmpty() || hasLines) {
        presentation.changeLabel = FileDiffText::changeLabel(u'M');
    }
}

} // namespace

DiffPresentation build(const FileDiff& diff, const QString& path, const CancellationToken& token)
{
    token.throwIfCancellationRequested();
    DiffPresentation presentation;
    presentation.lines = displayLines(diff.lines, token);
    const DisplayLines& lines = presentation.lines;
    alignSplit(lines, presentation.splitRows, presentation.unifiedToSplit, token);
    SyntaxTokens spans;
    QList<int> ends;
    presentation.syntaxNotice = highlight(lines, SyntaxScanner::languageOf(path), spans, ends, token);
    std::tie(presentation.oldTokens, presentation.newTokens)
        = LineTokens::sides(std::move(spans), std::move(ends), lines.size());
    // This must be known before the loop below, which passes it on when measuring columns.
    presentation.showsLineEndings = mixesLineEndings(lines);

    int added = 0;
    int removed = 0;
    int largestNumber = 0;
    int maxColumns = 0;
    for (const PatchLine& line : lines) {
        added += line.isAddition() ? 1 : 0;
        removed += line.isDeletion() ? 1 : 0;
        largestNumber = std::max({ largestNumber, line.oldNumber.value_or(0), line.newNumber.value_or(0) });
        maxColumns = std::max(maxColumns, FileDiffText::shownColumns(line, presentation.showsLineEndings));
    }
    // The diff's own lines are tested, not the shown ones, so a diff of headers alone still gets a
    // label.
    label(diff.metadata, !diff.lines.isEmpty(), presentation);
    const bool preview = diff.kind == DiffContentKind::Limited;
    presentation.addedText = FileDiffText::lineCount(added, QStringLiteral("added"), preview);
    presentation.removedText = FileDiffText::lineCount(removed, QStringLiteral("removed"), preview);
    // Missing numbers count as 0, so a diff without any gives one digit; a largest number of 1204
    // gives four.
    presentation.numberDigits = static_cast<int>(QString::number(largestNumber).size());
    presentation.maxColumns = maxColumns;
    return presentation;
}

} // namespace Orvo::Domain::DiffPresentationBuilder
