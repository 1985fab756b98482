/*
 * Paints one row of a diff in layers: the ground, the selection, the tint of the line's kind, then
 * the numbers and the visible slice of text. A change of view, showing, row or layout drops the
 * caches of both sides and schedules a repaint. The paint goes ahead only while the row's showing
 * and layout match the view's, then draws one side for a unified row or two for a split one. Each
 * side keeps its text layouts until its line, text window or darkness changes. A row registers
 * itself with its view when attached and unregisters when it moves to another view or is
 * destroyed.
 */
#include "Desktop/Controls/Diff/DiffRowControl.h"

#include "Desktop/Controls/Diff/DiffRowItems.h"
#include "Desktop/Controls/Diff/DiffViewItem.h"
#include "Desktop/Controls/Diff/DiffViewport.h"
#include "Desktop/Controls/SyntaxColors.h"
#include "Desktop/Themes/DiffStyle.h"
#include "Desktop/Themes/Theme.h"
#include "Domain/Presentation/Text/FileDiffText.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace Orvo::Desktop {

namespace {

QFont codeFont(int pixelSize)
{
    QFont font;
    // Qt tries the families in the order of the list; the monospace hint steers the choice when
    // none of them is installed.
    font.setFamilies(DiffStyle::codeFontFamilies().split(QLatin1Char(',')));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    font.setStretch(QFont::Unstretched);
    return font;
}

// One line of text laid out whole, without wrapping.
std::unique_ptr<QTextLayout> laidOut(const QString& text, const QFont& font, QList<QTextLayout::FormatRange> runs)
{
    auto layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    if (!runs.isEmpty())
        layout->setFormats(runs);
    // The same layout is drawn by many paints, so its shaped glyphs are kept between them.
    layout->setCacheEnabled(true);
    layout->beginLayout();
    // The line is given no width, so nothing limits how far it runs to the right; the painter's
    // clip cuts it instead.
    QTextLine line = layout->createLine();
    if (line.isValid())
        line.setPosition(QPointF(0, 0));
    layout->endLayout();
    return layout;
}

// Lines of no listed kind get a transparent colour, whose zero alpha makes drawSide skip the fill
// and leave the ground or the selection showing.
QColor tintOf(const Domain::PatchLine& line)
{
    if (line.isAddition())
        return DiffStyle::addedLineTint();
    if (line.isDeletion())
        return DiffStyle::removedLineTint();
    if (line.isHeader())
        return DiffStyle::headerLineTint();
    return Qt::transparent;
}

} // namespace

// These members are defined here because the header only forward-declares QTextLayout, and a
// unique_ptr needs the complete type to destroy what it holds.
DiffRowControl::SideText::SideText() = default;
DiffRowControl::SideText::~SideText() = default;
DiffRowControl::SideText::SideText(SideText&&) noexcept = default;
DiffRowControl::SideText& DiffRowControl::SideText::operator=(SideText&&) noexcept = default;

// Leaves `dark` alone: with no text layout the next drawSide rebuilds in any case and sets it
// then.
void DiffRowControl::SideText::dispose()
{
    line = -1;
    shown.clear();
    hasShown = false;
    numbers.reset();
    text.reset();
    start = -1;
    length = -1;
    walk = {};
}

DiffRowControl::DiffRowControl(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setImplicitHeight(DiffViewport::rowHeight);
    setHeight(DiffViewport::rowHeight);
    // Presses of other buttons are not delivered to the row and go on to whatever lies beneath.
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    // Every pixel is painted (the rows' ground first), so the renderer copies the row rather than blending it.
    setOpaquePainting(true);
}

// The view holds rows it was given, so the row takes itself out before it is gone. The pointer is
// null when the view died first or called forgetView.
DiffRowControl::~DiffRowControl()
{
    if (view_ != nullptr)
        view_->removeRow(this);
}

double DiffRowControl::cellWidth()
{
    static const double width = [] {
        const QFontMetricsF metrics(textFont());
        const double advance = metrics.horizontalAdvance(QLatin1Char('M'));
        // A font that reports no advance still yields a positive column width, which the window
        // and the text position in drawSide both rely on.
        return advance > 0 ? advance : 7.0;
    }();
    return width;
}

const QFont& DiffRowControl::textFont()
{
    static const QFont font = codeFont(DiffStyle::textPixelSize);
    return font;
}

const QFont& DiffRowControl::numbersFont()
{
    static const QFont font = codeFont(DiffStyle::numbersPixelSize);
    return font;
}

void DiffRowControl::setView(DiffViewItem* view)
{
    if (view == view_)
        return;
    // The old view must let go of the row before the pointer is replaced, or it could no longer be
    // reached to do so.
    if (view_ != nullptr)
        view_->removeRow(this);
    view_ = view;
    if (view_ != nullptr)
        view_->addRow(this);
    disposeCaches();
    emit viewChanged();
    update();
}

void DiffRowControl::setShowing(int showing)
{
    if (showing == showing_)
        return;
    showing_ = showing;
    // The cache key holds the line index but not the showing, so without this the same index in a
    // new document could draw the old text.
    disposeCaches();
    emit rowChanged();
    update();
}

void DiffRowControl::setRow(int row)
{
    if (row == row_)
        return;
    row_ = row;
    disposeCaches();
    emit rowChanged();
    update();
}

void DiffRowControl::setSplit(bool split)
{
    if (split == split_)
        return;
    split_ = split;
    // The layout is not part of the cache key either, though the gutter text differs between
    // unified and split rows.
    disposeCaches();
    emit rowChanged();
    update();
}

void DiffRowControl::disposeCaches()
{
    left_.dispose();
    right_.dispose();
}

// Does not call removeRow: the view itself is letting go. With the pointer null, paint draws just
// the ground and presses are ignored.
void DiffRowControl::forgetView()
{
    view_ = nullptr;
    disposeCaches();
}

void DiffRowControl::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickPaintedItem::itemChange(change, value);
    // The row has left its window, so its layouts are freed; a later paint builds them again.
    if (change == ItemSceneChange && value.window == nullptr)
        disposeCaches();
}

void DiffRowControl::mousePressEvent(QMouseEvent* event)
{
    // A row of an older showing must not select anything, since its index refers to another
    // document. Ignoring the press lets it travel on to the items beneath.
    if (view_ == nullptr || showing_ != view_->identity()) {
        event->ignore();
        return;
    }
    view_->rowPressed(row_, event->button(), event->modifiers().toInt());
    event->accept();
}

void DiffRowControl::paint(QPainter* painter)
{
    const double rowWidth = width();
    const double rowHeight = height();
    painter->fillRect(QRectF(0, 0, rowWidth, rowHeight), Theme::current().surfaceBrush());
    // The index means a display line in one layout and a split row in the other, so a mismatch in
    // either value stops here with the ground alone painted.
    if (view_ == nullptr || showing_ != view_->identity() || split_ != view_->isSplit())
        return;
    const Domain::DiffPresentation& document = view_->presentation();
    if (view_->isRowSelected(row_))
        painter->fillRect(QRectF(0, 0, rowWidth, rowHeight), Theme::current().selectedBrush());
    if (!split_) {
        if (row_ < 0 || row_ >= document.lines.size())
            return;
        // Chooses which side's syntax tokens colour the line: a deletion takes the old side's,
        // every other line the new side's.
        const bool newSide = !document.lines.at(row_).isDeletion();
        drawSide(*painter, row_, QRectF(0, 0, rowWidth, rowHeight), newSide, left_);
        return;
    }
    if (row_ < 0 || row_ >= document.splitRows.size())
        return;
    const Domain::DiffPair pair = document.splitRows.at(row_);
    const double divider = DiffStyle::dividerWidth;
    // The ratio shares out what the divider leaves. With a 5-pixel divider, a row of 805 and a
    // ratio of 0.5, the left side gets 400, the divider starts at 400 and the right side starts at
    // 405 with 400.
    const double leftWidth = view_->usableSplitRatio() * std::max(0.0, rowWidth - divider);
    drawSide(*painter, pair.left, QRectF(0, 0, leftWidth, rowHeight), false, left_);
    drawSide(*painter, pair.right,
        QRectF(leftWidth + divider, 0, std::max(0.0, rowWidth - leftWidth - divider), rowHeight), true, right_);
    painter->fillRect(QRectF(leftWidth, 0, divider, rowHeight), DiffStyle::fillerTint());
}

// Needs a non-null view, which paint has checked. `line` indexes the document's lines for both
// layouts, and the cache belongs to this side alone.
void DiffRowControl::drawSide(QPainter& painter, int line, const QRectF& rect, bool newSide, SideText& cache)
{
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    const Domain::DiffPresentation& document = view_->presentation();
    // An index outside the document, such as -1, means there is no line on this side: it gets the
    // filler tint, without numbers or text.
    if (line < 0 || line >= document.lines.size()) {
        painter.fillRect(rect, DiffStyle::fillerTint());
        painter.restore();
        return;
    }
    const Domain::PatchLine& patchLine = document.lines.at(line);
    const QColor tint = tintOf(patchLine);
    if (tint.alpha() > 0)
        painter.fillRect(rect, tint);
    const bool dark = Theme::current().isDark();
    const QColor textColor = dark ? DiffStyle::darkText() : DiffStyle::lightText();
    const double gutter = view_->viewport().gutterWidth();
    const double textWidth = std::max(0.0, rect.width() - gutter);
    const double cell = cellWidth();

    // First level of the cache: the shown text and the walk depend on the line alone, so they
    // survive horizontal scrolling while the layouts below are rebuilt.
    if (!cache.hasShown || cache.line != line) {
        cache.dispose();
        cache.line = line;
        cache.shown = Domain::FileDiffText::shown(patchLine, document.showsLineEndings);
        cache.hasShown = true;
    }
    // The window is found on every paint, as the offset and width may have changed. The walk is
    // handed in to be updated, and its column count places the text further down.
    const DiffTextWindow window
        = DiffTextWindow::over(cache.shown, view_->horizontalOffset(), textWidth, cell, &cache.walk);
    if (cache.text == nullptr || cache.start != window.start || cache.length != window.length || cache.dark != dark) {
        cache.numbers
            = laidOut(DiffRowData::numbers(patchLine, newSide, split_, document.numberDigits), numbersFont(), {});
        const Domain::LineTokens& sideTokens = newSide ? document.newTokens : document.oldTokens;
        // The token lists may be shorter than the document; a line past their end gets an empty
        // span and is drawn in the plain text colour.
        const Domain::TokenSpan tokens = line < sideTokens.size() ? sideTokens.at(line) : Domain::TokenSpan();
        const QList<Domain::SyntaxToken> visible = window.visibleTokens(patchLine.text, tokens);
        QList<QTextLayout::FormatRange> runs;
        runs.reserve(visible.size());
        const SyntaxColors::Palette& palette = SyntaxColors::of(dark);
        std::array<std::optional<QTextCharFormat>, 8> formats;
        for (const Domain::SyntaxToken& token : visible) {
            const auto kind = static_cast<std::size_t>(token.kind);
            // A kind without a slot in the array is skipped, so its text keeps the pen's colour.
            if (kind >= formats.size())
                continue;
            if (!formats.at(kind).has_value()) {
                QTextCharFormat format;
                format.setForeground(palette.at(kind));
                formats.at(kind) = format;
            }
            runs.append(
                QTextLayout::FormatRange { .start = token.start, .length = token.length, .format = *formats.at(kind) });
        }
        // The escapes of hidden marks last, over any syntax colour.
        const QList<Domain::SyntaxToken> escapes = window.visibleEscapes(patchLine.text);
        if (!escapes.isEmpty()) {
            QTextCharFormat escape;
            escape.setForeground(dark ? DiffStyle::darkEscapeText() : DiffStyle::lightEscapeText());
            for (const Domain::SyntaxToken& span : escapes)
                runs.append(QTextLayout::FormatRange { .start = span.start, .length = span.length, .format = escape });
        }
        // The layout holds the slice alone, not the whole line, so the format runs have to count
        // from the slice's start.
        cache.text = laidOut(window.slice().toString(), textFont(), std::move(runs));
        cache.start = window.start;
        cache.length = window.length;
        cache.dark = dark;
    }

    painter.setPen(textColor);
    if (cache.numbers != nullptr && cache.numbers->lineCount() > 0) {
        // Right-aligns the numbers against the gutter's end. With a gutter of 60, numbers 40 wide
        // and a gap of 8, they start 12 pixels into the side.
        const double numbersWidth = cache.numbers->lineAt(0).naturalTextWidth();
        painter.save();
        painter.setOpacity(DiffStyle::numbersOpacity);
        cache.numbers->draw(
            &painter, QPointF(rect.left() + gutter - numbersWidth - DiffStyle::numbersGap, DiffStyle::numbersTop));
        painter.restore();
    }
    if (textWidth > 0 && window.length > 0) {
        // A second, narrower clip keeps text scrolled to the left from running over the gutter.
        painter.setClipRect(QRectF(rect.left() + gutter, 0, textWidth, rect.height()), Qt::IntersectClip);
        // The slice starts where its first column would lie in the full line. With 100 columns
        // before it, a cell of 8 and an offset of 805, it starts 5 pixels left of the resting
        // position, so scrolling moves by pixels rather than whole columns.
        const double x = rect.left() + gutter + DiffStyle::textGap + static_cast<double>(cache.walk.columns) * cell
            - view_->horizontalOffset();
        cache.text->draw(&painter, QPointF(x, DiffStyle::textTop));
    }
    painter.restore();
}

} // namespace Orvo::Desktop
