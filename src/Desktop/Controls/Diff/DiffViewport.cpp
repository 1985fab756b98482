/*
 * Converts between pixels, list rows and display lines of a diff, in unified or split layout. Row
 * lookups go through toSource and toRow, which ask the presentation in split layout and use the
 * row as the line index in unified layout. For a change of layout or content, capture turns a
 * scroll offset into remembered lines, and locate finds them in another viewport and turns them
 * back into an offset.
 */
#include "Desktop/Controls/Diff/DiffViewport.h"

#include <QtCore/qnamespace.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Orvo::Desktop {

int wholeUnits(double value)
{
    // NaN needs its own test because it fails ordinary comparisons, and converting it or an
    // out-of-range double to int is undefined. In between, 21.9 becomes 21.
    if (std::isnan(value) || value <= 0)
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

namespace {

// An offset of 0 or more; not a number and anything below 0 count as the top.
double usableOffset(double offset)
{
    return std::isnan(offset) || offset < 0 ? 0 : offset;
}

} // namespace

DiffViewport::DiffViewport(Domain::DiffPresentation document, bool isSplit)
    : document_(std::move(document))
    , isSplit_(isSplit)
{
}

int DiffViewport::rowCount() const noexcept
{
    return static_cast<int>(isSplit_ ? document_.splitRows.size() : document_.lines.size());
}

double DiffViewport::gutterWidth() const noexcept
{
    const double digits = std::max(0, document_.numberDigits);
    return isSplit_ ? digits * 7 + 8 : digits * 14 + 16;
}

int DiffViewport::toSource(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    return isSplit_ ? document_.toUnified(row) : row;
}

int DiffViewport::toRow(int line) const
{
    return isSplit_ ? document_.toSplit(line) : line;
}

QList<int> DiffViewport::changesIn(const QList<int>& rows) const
{
    QList<int> changes;
    const qsizetype lineCount = document_.lines.size();
    const auto keep = [&](int line) {
        if (line >= 0 && line < lineCount && document_.lines.at(line).isChange())
            changes.append(line);
    };
    for (const int row : rows) {
        if (row < 0 || row >= rowCount())
            continue;
        if (isSplit_) {
            const Domain::DiffPair& pair = document_.splitRows.at(row);
            keep(pair.left);
            keep(pair.right);
        } else {
            keep(row);
        }
    }
    // Rows may arrive unsorted or repeated, and std::unique drops only adjacent repeats, so the
    // sort must come first.
    std::sort(changes.begin(), changes.end());
    changes.erase(std::unique(changes.begin(), changes.end()), changes.end());
    return changes;
}

std::optional<double> DiffViewport::actionTop(int first, int last, double offset, double height) const
{
    if (first > last)
        std::swap(first, last);
    // Both ends are tracked, so split rows need not follow line order; bottom stays -1 when no
    // line has a row.
    int top = std::numeric_limits<int>::max();
    int bottom = -1;
    for (int line = first; line <= last; ++line) {
        const int row = toRow(line);
        if (row < 0)
            continue;
        top = std::min(top, row);
        bottom = std::max(bottom, row);
    }
    if (bottom < 0)
        return std::nullopt;
    offset = usableOffset(offset);
    if ((bottom + 1) * rowHeight - offset <= 0)
        return std::nullopt;
    // Rows 3 to 5 at offset 80 end at 132 - 80 = 52, so they show, and start at 66 - 80 = -14,
    // which becomes 0. The negated test below also gives none for a NaN height.
    const double y = top * rowHeight - offset;
    if (!(height > y))
        return std::nullopt;
    return std::max(0.0, y);
}

std::optional<int> DiffViewport::keyTarget(int key, int selected, int count, int page)
{
    switch (key) {
    case Qt::Key_PageUp: return selected - page;
    case Qt::Key_PageDown: return selected + page;
    case Qt::Key_End: return count - 1;
    case Qt::Key_Home: return 0;
    case Qt::Key_Up: return selected - 1;
    case Qt::Key_Down: return selected + 1;
    default: return std::nullopt;
    }
}

DiffViewport::Range DiffViewport::horizontalRange(
    double rowWidth, double viewWidth, double ratio, double cellWidth) const
{
    double width = rowWidth > 0 && std::isfinite(rowWidth) ? rowWidth : viewWidth - 16;
    if (!std::isfinite(width))
        width = 1;
    width = std::max(1.0, width);
    if (isSplit_) {
        const double share = std::isfinite(ratio) ? std::clamp(ratio, 0.0, 1.0) : 0.5;
        // One range serves both sides, so the narrower side decides: a row 805 wide at ratio 0.25
        // gives 800 * 0.25 = 200.
        width = (width - 5) * std::min(share, 1 - share);
    }
    const double text = width - gutterWidth() - 6;
    const double viewportSize = std::max(1.0, text);
    const double cell = std::isfinite(cellWidth) && cellWidth > 0 ? cellWidth : 0;
    // With that 200 and 3 digits, 200 - 29 - 6 = 165 is left for text, and 100 columns of 8 give a
    // maximum of 824 - 165 = 659.
    const double maximum = std::max(0.0, document_.maxColumns * cell + 24 - viewportSize);
    return Range { .viewportSize = viewportSize, .maximum = maximum };
}

std::optional<DiffAnchor> DiffAnchor::capture(const DiffViewport& viewport, double offset, int selected)
{
    offset = usableOffset(offset);
    // Offset 50 is row 2 with a fraction of 6. An infinite offset becomes the largest int, which
    // toSource rejects.
    const int row = wholeUnits(offset / DiffViewport::rowHeight);
    const int top = viewport.toSource(row);
    if (top < 0)
        return std::nullopt;
    const Domain::DisplayLines& lines = viewport.document().lines;
    std::optional<Domain::PatchLine> chosen;
    if (selected >= 0 && selected < lines.size())
        chosen = lines.at(selected);
    return DiffAnchor { .top = lines.at(top),
        .topIndex = top,
        .fraction = std::isfinite(offset) ? std::fmod(offset, DiffViewport::rowHeight) : 0,
        .selected = std::move(chosen),
        .selectedIndex = selected };
}

DiffAnchor::Place DiffAnchor::locate(const DiffViewport& viewport) const
{
    const Domain::DiffPresentation& document = viewport.document();
    const int topLine = document.indexOf(top, topIndex);
    // The selection is looked up separately, so it can survive when the top line is gone.
    const int chosen = selected.has_value() ? document.indexOf(*selected, selectedIndex) : -1;
    if (topLine < 0)
        return Place { .offset = 0, .selected = chosen };
    const int row = viewport.isSplit() ? document.toSplit(topLine) : topLine;
    const double within = std::isfinite(fraction) ? std::clamp(fraction, 0.0, DiffViewport::rowHeight) : 0;
    return Place { .offset = std::max(0, row) * DiffViewport::rowHeight + within, .selected = chosen };
}

} // namespace Orvo::Desktop
