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
constexpr int tabWidening = 3;

// A cell width that divides: one pixel when the measure is unusable.
double usableCell(double cellWidth)
{
    return std::isfinite(cellWidth) && cellWidth > 0 ? cellWidth : 1;
}

int tabsIn(QStringView raw, qsizetype from, qsizetype to)
{
    from = std::clamp<qsizetype>(from, 0, raw.size());
    to = std::clamp<qsizetype>(to, from, raw.size());
    return static_cast<int>(raw.mid(from, to - from).count(QLatin1Char('\t')));
}

} // namespace

DiffTextWindow DiffTextWindow::create(
    const Domain::PatchLine& line, double offset, double textWidth, double cellWidth, bool showsLineEndings)
{
    return over(Domain::FileDiffText::shown(line, showsLineEndings), offset, textWidth, cellWidth);
}

DiffTextWindow DiffTextWindow::over(QString shown, double offset, double textWidth, double cellWidth)
{
    const double cell = usableCell(cellWidth);
    const qsizetype count = shown.size();
    const long long target = static_cast<long long>(wholeUnits(offset / cell)) - leadColumns;
    qsizetype start = 0;
    long long columns = 0;
    while (columns < target && start < count) {
        columns += Domain::FileDiffText::columns(shown.at(start));
        ++start;
    }
    if (start < count && shown.at(start).isLowSurrogate() && start > 0)
        --start;
    const long long fitting = static_cast<long long>(wholeUnits(textWidth / cell)) + fewestCharacters;
    long long length = std::clamp<long long>(fitting, fewestCharacters, mostCharacters);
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
    long long shift = 0;
    qsizetype counted = 0;
    const long long windowEnd = end();
    for (const Domain::SyntaxToken& token : tokens) {
        if (token.start < 0 || token.length < 0)
            continue;
        const qsizetype tokenStart = token.start;
        const qsizetype tokenEnd = tokenStart + token.length;
        if (tokenStart > counted) {
            shift += tabWidening * static_cast<long long>(tabsIn(raw, counted, tokenStart));
            counted = tokenStart;
        }
        const long long shownStart = tokenStart + shift;
        if (shownStart >= windowEnd)
            break;
        if (tokenEnd > counted) {
            shift += tabWidening * static_cast<long long>(tabsIn(raw, std::max(counted, tokenStart), tokenEnd));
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

} // namespace Orvo::Desktop
