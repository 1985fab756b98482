#pragma once

#include "Domain/Diff/PatchLine.h"
#include "Domain/Presentation/Diff/DiffPresentation.h"

#include <QList>

#include <optional>

namespace Orvo::Desktop {

// The diff view's geometry and index arithmetic for one presentation in one layout: list rows against display
// lines, the number gutter, the changed lines of a selection, where the hunk buttons float, the row a navigation key
// goes to, and the horizontal scroll range. Rows are 22 pixels everywhere. A plain value; the presentation it holds
// shares its lines.
class DiffViewport {
public:
    static constexpr double rowHeight = 22;

    // The horizontal scroll bar's page and its largest offset.
    struct Range {
        double viewportSize = 1;
        double maximum = 0;
        bool operator==(const Range& other) const = default;
    };

    DiffViewport() = default;
    DiffViewport(Domain::DiffPresentation document, bool isSplit);

    const Domain::DiffPresentation& document() const noexcept { return document_; }
    bool isSplit() const noexcept { return isSplit_; }
    // Split rows in split layout, display lines in unified layout.
    int rowCount() const noexcept;
    // One side's number gutter: one number in split layout, two in unified layout.
    double gutterWidth() const noexcept;

    // The display line of a row (in split layout its old line, else its new line); -1 outside the rows.
    int toSource(int row) const;
    // The row that shows a display line; -1 for a negative line or no lines, the last row past the end.
    int toRow(int line) const;
    // The changed display lines among the selected rows, ascending and without repeats.
    QList<int> changesIn(const QList<int>& rows) const;
    // The top of the hunk buttons for a take from display line `first` to `last` with the list scrolled to
    // `offset` and `height` high: none when the block is wholly above or below the view, else pinned to 0 at most.
    std::optional<double> actionTop(int first, int last, double offset, double height) const;
    // The row a navigation key moves the selection to, not clamped; none for a key that does not navigate.
    static std::optional<int> keyTarget(int key, int selected, int count, int page);
    // The horizontal range for rows `rowWidth` wide (0: not known, the view's width less 16), the split ratio and
    // the width of one column of text.
    Range horizontalRange(double rowWidth, double viewWidth, double ratio, double cellWidth) const;

    bool operator==(const DiffViewport& other) const = default;

private:
    Domain::DiffPresentation document_;
    bool isSplit_ = false;
};

// A remembered place in a diff as lines, not pixels: the display line at the top of the view, how far into its row
// the view was scrolled, and the selected line, so that the same line stays at the top when the layout changes or
// the same file is read again.
struct DiffAnchor {
    Domain::PatchLine top;
    int topIndex = 0;
    double fraction = 0;
    std::optional<Domain::PatchLine> selected;
    int selectedIndex = -1;

    // Where the anchored lines are in a viewport: the vertical offset, and the selected display line.
    struct Place {
        double offset = 0;
        int selected = -1;
        bool operator==(const Place& other) const = default;
    };

    // The place of a viewport scrolled to `offset` with the display line `selected` chosen; none when the top row
    // shows no line.
    static std::optional<DiffAnchor> capture(const DiffViewport& viewport, double offset, int selected);
    // The same lines in another viewport; the top when the top line is not found there.
    Place locate(const DiffViewport& viewport) const;

    bool operator==(const DiffAnchor& other) const = default;
};

// A pixel or column measure as a whole number of units: truncated, the largest int from 2^31 on, 0 for NaN and for
// anything below 0.
int wholeUnits(double value);

} // namespace Orvo::Desktop
