/*
 * Cuts out of a line's shown text the slice that a row lays out at a given horizontal scroll, and
 * maps syntax tokens and hidden-mark escapes onto that slice. The cutting happens in over(), which
 * create() calls once it has built the shown text. The two visible functions then clip ranges
 * against the start and end found there, so they need the raw text of the same line.
 */
#include "Desktop/Controls/Diff/DiffTextWindow.h"

#include "Desktop/Controls/Diff/DiffViewport.h"
#include "Domain/Presentation/Text/FileDiffText.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Orvo::Desktop {

namespace {

constexpr int fewestCharacters = 8;
constexpr int mostCharacters = 1024;
constexpr int leadColumns = 2;

// A cell width that divides: one pixel when the measure is unusable.
double usableCell(double cellWidth)
{
    return std::isfinite(cellWidth) && cellWidth > 0 ? cellWidth : 1;
}

} // namespace

DiffTextWindow DiffTextWindow::create(
    const Domain::PatchLine& line, double offset, double textWidth, double cellWidth, bool showsLineEndings)
{
    return over(Domain::FileDiffText::shown(line, showsLineEndings), offset, textWidth, cellWidth);
}

DiffTextWindow DiffTextWindow::over(QString shown, double offset, double textWidth, double cellWidth, Walk* walk)
{
    const double cell = usableCell(cellWidth);
    const qsizetype count = shown.size();
    // At offset 100 and cell 10 the target is 10 - 2 = 8 columns. At offset 0 it is -2, which the
    // start of the text already meets.
    const long long target = static_cast<long long>(wholeUnits(offset / cell)) - leadColumns;
    // The first unit whose preceding columns reach the target (or the end): walked on from the last stop, forwards
    // while the columns fall short, backwards while the unit before still reaches it.
    Walk at = walk != nullptr && walk->start <= count ? *walk : Walk {};
    while (at.columns < target && at.start < count) {
        at.columns += Domain::FileDiffText::columns(shown.at(at.start));
        ++at.start;
    }
    // The test looks at the columns left after a step back, so the walk ends at the same unit
    // whichever side it came from.
    while (at.start > 0 && at.columns - Domain::FileDiffText::columns(shown.at(at.start - 1)) >= target) {
        --at.start;
        at.columns -= Domain::FileDiffText::columns(shown.at(at.start));
    }
    // The columns go back with the start, so the stored walk stays consistent for the next call.
    if (at.start < count && shown.at(at.start).isLowSurrogate() && at.start > 0) {
        --at.start;
        at.columns -= Domain::FileDiffText::columns(shown.at(at.start));
    }
    const qsizetype start = at.start;
    if (walk != nullptr)
        *walk = at;
    const long long fitting = static_cast<long long>(wholeUnits(textWidth / cell)) + fewestCharacters;
    // 200 pixels at cell 10 give 20 + 8 = 28 characters; 20,000 pixels give 2,008, cut to 1,024.
    long long length = std::clamp<long long>(fitting, fewestCharacters, mostCharacters);
    // Scrolled past the end, start equals count and the length becomes 0.
    length = std::min<long long>(length, count - start);
    if (length > 0 && start + length < count && shown.at(start + length - 1).isHighSurrogate())
        --length;
    return DiffTextWindow {
        .text = std::move(shown), .start = static_cast<int>(start), .length = static_cast<int>(length)
    };
}

QList<Domain::SyntaxToken> DiffTextWindow::visibleTokens(QStringView raw, Domain::TokenSpan tokens) const
{
    QList<Domain::SyntaxToken> visible;
    // The shift is the extra width of raw[0, counted), so one pass over the tokens widens each
    // stretch once. For a tab followed by "int", the token at 1 gets shift 3 and covers 4 to 7; a
    // window from 2 to 6 keeps start 2, length 2.
    long long shift = 0;
    qsizetype counted = 0;
    const long long windowEnd = end();
    for (const Domain::SyntaxToken& token : tokens) {
        if (token.start < 0 || token.length < 0)
            continue;
        const qsizetype tokenStart = token.start;
        const qsizetype tokenEnd = tokenStart + token.length;
        if (tokenStart > counted) {
            shift += Domain::FileDiffText::widening(raw, counted, tokenStart);
            counted = tokenStart;
        }
        const long long shownStart = tokenStart + shift;
        // Stopping here relies on tokens in ascending order of start.
        if (shownStart >= windowEnd)
            break;
        if (tokenEnd > counted) {
            shift += Domain::FileDiffText::widening(raw, std::max(counted, tokenStart), tokenEnd);
            counted = tokenEnd;
        }
        const long long shownEnd = tokenEnd + shift;
        const long long from = std::max<long long>(shownStart, start);
        const long long to = std::min<long long>(shownEnd, windowEnd);
        if (from < to)
            visible.append(Domain::SyntaxToken {
                .start = static_cast<int>(from - start), .length = static_cast<int>(to - from), .kind = token.kind });
    }
    return visible;
}

QList<Domain::SyntaxToken> DiffTextWindow::visibleEscapes(QStringView raw) const
{
    QList<Domain::SyntaxToken> visible;
    const long long windowEnd = end();
    // Escape positions already count in shown text, so no shift is added.
    for (const Domain::FileDiffText::Escape& escape : Domain::FileDiffText::escapes(raw, windowEnd)) {
        const long long from = std::max<long long>(escape.start, start);
        const long long to = std::min<long long>(escape.start + escape.length, windowEnd);
        if (from < to)
            visible.append(
                Domain::SyntaxToken { .start = static_cast<int>(from - start), .length = static_cast<int>(to - from) });
    }
    return visible;
}

} // namespace Orvo::Desktop
