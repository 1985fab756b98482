/*
 * Turns a blamed file into view rows. Both overloads of "of" share one routine, which works out
 * age shades and syntax colours for the whole file before it walks the lines and marks where
 * blocks begin. They differ only in how a row gets its line: copied during the walk, or moved in
 * once the walk is over.
 */
#include "Domain/Presentation/Blame/BlameRows.h"

#include "Domain/Presentation/Syntax/SyntaxScanner.h"
#include "Domain/Presentation/Text/BlameText.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Orvo::Domain::BlameRows {

namespace {

// The age shade of every distinct commit instant: spread evenly from 0 (oldest) to 4 (newest), halves
// rounded to even.
QHash<qint64, int> ages(const FileBlame& blame)
{
    QList<qint64> instants;
    instants.reserve(blame.lines.size());
    for (const BlameLine& line : blame.lines)
        instants.append(line.commit.time.toMSecsSinceEpoch());
    std::sort(instants.begin(), instants.end());
    instants.erase(std::unique(instants.begin(), instants.end()), instants.end());
    QHash<qint64, int> shades;
    const qsizetype count = instants.size();
    for (qsizetype index = 0; index < count; ++index) {
        // The shade follows the rank among distinct times, not the time elapsed. Four instants
        // give 0, 1.33, 2.67 and 4, so shades 0, 1, 3 and 4; with nine, index 1 gives 0.5 and
        // shade 0. A single instant takes 4, which also avoids dividing zero by zero.
        const int age = count == 1
            ? 4
            : static_cast<int>(std::nearbyint(4.0 * static_cast<double>(index) / static_cast<double>(count - 1)));
        shades.insert(instants.at(index), age);
    }
    return shades;
}

} // namespace

QList<SyntaxTokens> highlight(const FileBlame& blame, int language)
{
    QList<SyntaxTokens> tokens(blame.lines.size());
    if (language == SyntaxScanner::none)
        return tokens;
    SyntaxScanner scanner(language, 0);
    qint64 characters = 0;
    qint64 spans = 0;
    for (qsizetype index = 0; index < blame.lines.size(); ++index) {
        const QString& text = blame.lines.at(index).text;
        characters += text.size();
        // The line's length stands in for its spans, which are unknown before the scan. After
        // 65,000 spans a line of 536 characters still fits and one of 537 ends the colouring, for
        // later shorter lines too. Their entries already exist and stay empty.
        if (characters > highlightCharacterLimit || text.size() + spans > highlightTokenLimit)
            break;
        tokens[index] = scanner.scan(text);
        spans += tokens.at(index).size();
    }
    return tokens;
}

namespace {

// The rows of the lines, each line given by `take` (a copy, or the line itself moved out).
template <typename Take>
QList<BlameRow> rowsOf(const FileBlame& blame, const QString& path, const QDateTime& now, const Take& take)
{
    const QHash<qint64, int> shades = ages(blame);
    QList<SyntaxTokens> tokens = highlight(blame, SyntaxScanner::languageOf(path));
    QList<BlameRow> rows;
    const qsizetype count = blame.lines.size();
    rows.reserve(count);
    for (qsizetype index = 0; index < count; ++index) {
        const BlameLine& line = blame.lines.at(index);
        // This reads the previous line's commit, so lines must not be moved out of the blame while
        // the loop runs.
        const bool startsBlock = index == 0 || line.commit.id != blame.lines.at(index - 1).commit.id;
        const int age = shades.value(line.commit.time.toMSecsSinceEpoch());
        QString label = startsBlock ? BlameText::label(line.commit, now) : QString();
        rows.append(BlameRow { .line = take(index),
            .startsBlock = startsBlock,
            .age = age,
            .label = std::move(label),
            .tokens = std::move(tokens[index]) });
    }
    return rows;
}

} // namespace

QList<BlameRow> of(const FileBlame& blame, const QString& path, const QDateTime& now)
{
    return rowsOf(blame, path, now, [&blame](qsizetype index) { return blame.lines.at(index); });
}

QList<BlameRow> of(FileBlame&& blame, const QString& path, const QDateTime& now)
{
    // The rows are made first (a block starts where the commit changes from the line before), then each takes its line.
    blame.lines.detach();
    // The detach above gives the list its own storage, so moving lines out cannot empty another
    // list that shared it.
    BlameLine* lines = blame.lines.data();
    QList<BlameRow> rows = rowsOf(blame, path, now, [](qsizetype) { return BlameLine {}; });
    for (qsizetype index = 0; index < rows.size(); ++index)
        rows[index].line = std::move(lines[index]);
    return rows;
}

} // namespace Orvo::Domain::BlameRows
