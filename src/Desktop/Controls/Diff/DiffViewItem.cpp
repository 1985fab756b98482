/*
 * Holds the state behind the diff list and turns documents, scrolling, pointer moves and key
 * presses into rows, a selection and hunk actions. A new document or layout replaces the viewport,
 * saves the reader's place with remember() and builds a new row model in showRows(); the scroll to
 * that place is queued and done by applyPending(). Selection, scroll, pointer and offer changes
 * all end in placeHunk(), which decides what the floating buttons offer. The order matters: the
 * place must be saved before the model is replaced, and nothing is shown until the component is
 * complete and in a window.
 */
#include "Desktop/Controls/Diff/DiffViewItem.h"

#include "Desktop/Controls/Diff/DiffRowControl.h"
#include "Desktop/Controls/Diff/DiffRowItems.h"
#include "Desktop/Themes/Theme.h"
#include "ViewModels/Commands/Command.h"

#include <QMetaObject>
#include <QQuickWindow>
#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Orvo::Desktop {

namespace {

// The keypad flag is not among these, so arrow keys on the keypad still navigate.
constexpr Qt::KeyboardModifiers heldModifiers
    = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;

} // namespace

DiffViewItem::DiffViewItem(QQuickItem* parent)
    : QQuickItem(parent)
    , viewport_(Domain::DiffPresentation::empty(), false)
{
    // The rows paint with the theme's darkness: a change of variant repaints them.
    connect(&Theme::current(), &Theme::colorsChanged, this, &DiffViewItem::repaintRows);
}

DiffViewItem::~DiffViewItem()
{
    // Registered rows can outlive the view, so they are told to drop their link to it.
    for (DiffRowControl* row : std::as_const(liveRows_))
        row->forgetView();
}

double DiffViewItem::cellWidth()
{
    return DiffRowControl::cellWidth();
}

const Domain::HunkOffer& DiffViewItem::currentOffer() const
{
    return offer_.has_value() ? *offer_ : Domain::HunkOffer::none();
}

void DiffViewItem::setDocument(const QVariant& document)
{
    documentValue_ = document;
    if (document.canConvert<Domain::DiffDocument>()
        && document.metaType() == QMetaType::fromType<Domain::DiffDocument>()) {
        // The optional takes its own copy of the document, so the presentation reference stays
        // intact when show() moves from the optional.
        const auto whole = document.value<Domain::DiffDocument>();
        show(whole.presentation, whole);
    } else if (document.metaType() == QMetaType::fromType<Domain::DiffPresentation>()) {
        show(document.value<Domain::DiffPresentation>(), std::nullopt);
    } else {
        show(Domain::DiffPresentation::empty(), std::nullopt);
    }
    emit documentChanged();
}

void DiffViewItem::setPresentation(const Domain::DiffPresentation& presentation)
{
    // Going through setDocument keeps the document property in step with what is shown.
    setDocument(QVariant::fromValue(presentation));
}

void DiffViewItem::show(const Domain::DiffPresentation& presentation, std::optional<Domain::DiffDocument> whole)
{
    // The scroll offset still belongs to the old rows, so the old viewport is kept to translate it
    // into a line.
    const DiffViewport old = viewport_;
    choiceDocument_ = whole.has_value() ? std::move(*whole) : Domain::DiffDocument { .presentation = presentation };
    viewport_ = DiffViewport(presentation, isSplit_);
    // Before completion only the state is stored; componentComplete() does the first showing.
    if (!complete_)
        return;
    remember(old);
    // Two documents without a source count as different files, so the place is dropped.
    const bool same = presentation.source.has_value() && presentation.source == old.document().source;
    showRows(same);
}

void DiffViewItem::setMode(int mode)
{
    // Any value other than Split means unified.
    const bool split = mode == static_cast<int>(Domain::DiffLayout::Split);
    if (split == isSplit_)
        return;
    const DiffViewport old = viewport_;
    isSplit_ = split;
    viewport_ = DiffViewport(old.document(), split);
    emit modeChanged();
    if (!complete_)
        return;
    remember(old);
    showRows(true);
}

double DiffViewItem::usableSplitRatio() const noexcept
{
    return std::isfinite(splitRatio_) && splitRatio_ >= 0 && splitRatio_ <= 1 ? splitRatio_ : 0.5;
}

void DiffViewItem::setSplitRatio(double ratio)
{
    // NaN never equals itself, so without the second test writing NaN again would signal a change
    // every time.
    if (ratio == splitRatio_ || (std::isnan(ratio) && std::isnan(splitRatio_)))
        return;
    // The ratio is stored as given, even out of range; usableSplitRatio() replaces it at the point
    // of use.
    splitRatio_ = ratio;
    emit splitRatioChanged();
    updateHorizontalRange();
    repaintRows();
}

void DiffViewItem::setHorizontalOffset(double offset)
{
    if (!std::isfinite(offset) || offset < 0)
        offset = 0;
    if (offset == horizontalOffset_)
        return;
    horizontalOffset_ = offset;
    emit horizontalOffsetChanged();
    // This can call back here once with the maximum. With a maximum of 300, an offset of 5000 is
    // signalled first, then 300, and the nested call finds nothing more to correct.
    updateHorizontalRange();
    repaintRows();
}

void DiffViewItem::setOffer(const QVariant& offer)
{
    offerValue_ = offer;
    if (offer.metaType() == QMetaType::fromType<Domain::HunkOffer>())
        offer_ = offer.value<Domain::HunkOffer>();
    else
        offer_.reset();
    emit offerChanged();
    placeHunk();
}

void DiffViewItem::setHunkCommand(ViewModels::Command* command)
{
    if (command == hunkCommand_)
        return;
    hunkCommand_ = command;
    followCommand(command, hunkCommandFollowed_);
    emit hunkCommandChanged();
    // The enabled states depend on the command as well as on the take, so the buttons must be read
    // again.
    emit hunkChanged();
}

void DiffViewItem::setDiscardHunkCommand(ViewModels::Command* command)
{
    if (command == discardHunkCommand_)
        return;
    discardHunkCommand_ = command;
    followCommand(command, discardCommandFollowed_);
    emit discardHunkCommandChanged();
    emit hunkChanged();
}

void DiffViewItem::followCommand(ViewModels::Command* command, QMetaObject::Connection& connection)
{
    // Without this the previous command would go on refreshing the buttons after it was replaced.
    disconnect(connection);
    if (command != nullptr)
        connection = connect(command, &ViewModels::Command::canExecuteChanged, this, &DiffViewItem::hunkChanged);
}

bool DiffViewItem::hunkEnabled() const
{
    // The command is asked about the same choice that takeHunk() would pass to it.
    return take_.has_value() && hunkCommand_ != nullptr && hunkCommand_->canExecute(choiceFor(take_->lines));
}

bool DiffViewItem::discardEnabled() const
{
    return take_.has_value() && take_->canDiscard() && discardHunkCommand_ != nullptr
        && discardHunkCommand_->canExecute(choiceFor(take_->lines));
}

int DiffViewItem::topSource() const
{
    // With 22-pixel rows, an offset of 44 puts row 2 at the top, which the viewport turns into a
    // display line.
    return viewport_.toSource(wholeUnits(verticalOffset_ / DiffViewport::rowHeight));
}

void DiffViewItem::setRows(QQuickItem* rows)
{
    if (rows == rows_)
        return;
    rows_ = rows;
    emit rowsChanged();
}

void DiffViewItem::setVerticalOffset(double offset)
{
    if (offset == verticalOffset_)
        return;
    // Read before the offset changes, so that scrolling within one row does not announce a new top
    // line.
    const int top = topSource();
    verticalOffset_ = offset;
    emit verticalOffsetChanged();
    if (topSource() != top)
        emit topSourceChanged();
    // Scrolling moves the rows under a resting pointer and shifts the buttons' position, so both
    // are worked out again.
    placeHunk();
}

void DiffViewItem::setListHeight(double height)
{
    if (height == listHeight_)
        return;
    listHeight_ = height;
    emit listHeightChanged();
    placeHunk();
}

// The negated comparison also turns away NaN. Changes under half a pixel are ignored: 800.3 after
// 800 keeps 800.
void DiffViewItem::setRowWidth(double width)
{
    // A list not laid out yet (or laid out with no room) leaves the last width.
    if (!(width > 0) || std::abs(width - rowWidth_) < 0.5)
        return;
    rowWidth_ = width;
    emit rowWidthChanged();
    updateHorizontalRange();
}

void DiffViewItem::componentComplete()
{
    QQuickItem::componentComplete();
    complete_ = true;
    // Scene changes before completion are ignored by itemChange(), so the window is looked up
    // here. Without one, showRows() returns at once and entering a window does the showing.
    attached_ = window() != nullptr;
    showRows(true);
}

void DiffViewItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change != ItemSceneChange || !complete_)
        return;
    if (value.window == nullptr) {
        // Leaving the window: keep the place and drop the rows; coming back shows them there again.
        remember(viewport_);
        attached_ = false;
        // An applyPending() call still in the queue then finds nothing to do.
        pending_.reset();
        DiffRowItems* old = rowItems_;
        // The markup is told to let go of the model before the old one is scheduled for deletion.
        rowItems_ = nullptr;
        emit rowItemsChanged();
        if (old != nullptr)
            old->deleteLater();
    } else if (!attached_) {
        // A direct move from one window to another does not come here, and the rows stay.
        attached_ = true;
        showRows(true);
    }
}

void DiffViewItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        updateHorizontalRange();
}

void DiffViewItem::remember(const DiffViewport& viewport)
{
    // Without rows the scroll offset says nothing about a place, so an earlier anchor is left as
    // it is.
    if (rowItems_ == nullptr || rowItems_->count() == 0)
        return;
    // The list starts a new showing at its top and is scrolled to the place only once it has laid the rows out: a
    // showing that comes before then (a document announced twice, a re-read landing at once) keeps the place it was
    // given, not the list's top.
    if (pending_.has_value())
        return;
    anchor_ = DiffAnchor::capture(viewport, verticalOffset_, rememberedSelection_);
}

// Starts a new showing of the current viewport. With keepPlace the anchor, the horizontal offset
// and the keyboard focus carry over; without it the rows start at the top left with nothing
// selected.
void DiffViewItem::showRows(bool keepPlace)
{
    if (!attached_)
        return;
    bool focus = false;
    if (keepPlace) {
        // Focus is read before the model is replaced and given back in applyPending().
        focus = rows_ != nullptr && rows_->hasActiveFocus();
    } else {
        anchor_.reset();
        setHorizontalOffset(0);
    }
    for (DiffRowControl* row : std::as_const(liveRows_))
        row->disposeCaches();
    const DiffAnchor::Place place = anchor_.has_value() ? anchor_->locate(viewport_) : DiffAnchor::Place {};

    // Rows compare this number with their own to tell whether they belong to the current showing.
    ++identity_;
    // While this is set, setSelection() leaves the remembered line alone. A split row can stand
    // for two lines, so converting line to row and back could turn a selected new line into the
    // old one beside it.
    showing_ = true;
    // The list lays a new model's rows out from where it is scrolled: from its top, the rows start at 0 again.
    if (rows_ != nullptr)
        rows_->setProperty("contentY", 0.0);
    DiffRowItems* old = rowItems_;
    rowItems_ = new DiffRowItems(identity_, viewport_.rowCount(), isSplit_, this);
    emit rowItemsChanged();
    if (old != nullptr)
        old->deleteLater();
    // The selected line is looked up again because its row number can differ between layouts. A
    // line without a row clears the selection.
    const int selectedRow = place.selected >= 0 ? viewport_.toRow(place.selected) : -1;
    if (selectedRow >= 0 && selectedRow < viewport_.rowCount())
        setSelection({ selectedRow }, selectedRow);
    else
        setSelection({}, -1);
    showing_ = false;

    rememberedSelection_ = place.selected;
    // Sent without comparing, since the same offset can now stand for another line.
    emit topSourceChanged();
    updateHorizontalRange();
    // A later showing overwrites this before the queue runs, so several in a row scroll once, to
    // the last place.
    pending_ = PendingScroll { .focus = focus, .offset = place.offset, .selected = place.selected };
    QMetaObject::invokeMethod(this, &DiffViewItem::applyPending, Qt::QueuedConnection);
}

void DiffViewItem::applyPending()
{
    if (!pending_.has_value())
        return;
    const PendingScroll pending = *pending_;
    // Cleared before the list is touched, so remember() trusts the scroll offset again from here
    // on.
    pending_.reset();
    if (rows_ != nullptr) {
        // The list must have laid out the new rows before it can be scrolled among them.
        QMetaObject::invokeMethod(rows_, "forceLayout");
        const double content = viewport_.rowCount() * DiffViewport::rowHeight;
        // 100 rows take 2,200 pixels; in a list 500 high the furthest offset is 1,700, so a
        // remembered 1,900 lands there.
        const double furthest = std::max(0.0, content - rows_->height());
        scrollRowsTo(std::clamp(pending.offset, 0.0, furthest));
        if (pending.focus)
            rows_->forceActiveFocus(Qt::TabFocusReason);
    }
    placeHunk();
}

bool DiffViewItem::isRowSelected(int row) const
{
    // The binary search depends on the sorted order that setSelection() keeps.
    return std::binary_search(selected_.cbegin(), selected_.cend(), row);
}

void DiffViewItem::setSelection(QList<int> rows, int current)
{
    // Callers may pass rows in any order and with repeats: 5, 3, 5 is stored as 3, 5.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows == selected_ && current == currentRow_)
        return;
    selected_ = std::move(rows);
    currentRow_ = current;
    // Clearing the current row keeps the last remembered line.
    if (!showing_ && currentRow_ >= 0)
        rememberedSelection_ = viewport_.toSource(currentRow_);
    emit selectionChanged();
    repaintRows();
    placeHunk();
}

void DiffViewItem::selectOnly(int row)
{
    setSelection({ row }, row);
}

QList<int> DiffViewItem::chosen() const
{
    return viewport_.changesIn(selected_);
}

std::optional<Domain::DiffBlocks::Block> DiffViewItem::pointed() const
{
    if (!pointerInside_)
        return std::nullopt;
    // An offset of 50 with the pointer at 16 gives 66 pixels, which is row 3.
    const int line = viewport_.toSource(wholeUnits((verticalOffset_ + pointerY_) / DiffViewport::rowHeight));
    return Domain::DiffBlocks::at(presentation().lines, line);
}

void DiffViewItem::placeHunk()
{
    // The offer decides from both the selected changes and the block under the pointer, so a
    // change in either has to lead back here.
    std::optional<Domain::HunkTake> take = currentOffer().button(presentation().lines, chosen(), pointed());
    std::optional<double> top;
    if (take.has_value() && !take->lines.isEmpty())
        top = viewport_.actionTop(take->lines.first(), take->lines.last(), verticalOffset_, listHeight_);
    // Without a position there is nothing to show: dropping the take hides the buttons and makes
    // takeHunk() and discardHunk() do nothing.
    if (!top.has_value())
        take.reset();
    const double newTop = top.value_or(0);
    // This runs on each pointer move, so an unchanged result must not signal.
    if (take == take_ && newTop == hunkTop_)
        return;
    take_ = std::move(take);
    hunkTop_ = newTop;
    emit hunkChanged();
}

void DiffViewItem::updateHorizontalRange()
{
    const DiffViewport::Range range
        = viewport_.horizontalRange(rowWidth_, width(), usableSplitRatio(), DiffRowControl::cellWidth());
    // The new range is announced before the offset is pulled back into it.
    if (range != range_) {
        range_ = range;
        emit horizontalRangeChanged();
    }
    // A document without rows (the reader's empty one while it reads the same file again) keeps the offset.
    if (horizontalOffset_ > range_.maximum && viewport_.rowCount() > 0)
        setHorizontalOffset(range_.maximum);
}

void DiffViewItem::repaintRows()
{
    for (DiffRowControl* row : std::as_const(liveRows_))
        row->update();
}

QString DiffViewItem::lineText(int row) const
{
    const int line = viewport_.toSource(row);
    // A row without a line, such as one out of range, gives an empty text.
    return line >= 0 && line < presentation().lines.size() ? presentation().lines.at(line).text : QString();
}

void DiffViewItem::pointerMoved(double y)
{
    pointerInside_ = true;
    pointerY_ = y;
    placeHunk();
}

void DiffViewItem::pointerExited()
{
    pointerInside_ = false;
    pointerY_ = 0;
    placeHunk();
}

void DiffViewItem::rowPressed(int row, int button, int modifiers)
{
    if (row < 0 || row >= viewport_.rowCount())
        return;
    if (rows_ != nullptr)
        rows_->forceActiveFocus(Qt::MouseFocusReason);
    const auto held = Qt::KeyboardModifiers::fromInt(modifiers);
    if (button == Qt::RightButton) {
        // A right-click inside a selection of several rows keeps it, so the menu can act on all of
        // them.
        if (!isRowSelected(row))
            selectOnly(row);
        // With nothing offered no menu opens, not even an empty one.
        if (!menuEntries().isEmpty())
            emit menuRequested();
        return;
    }
    if (button != Qt::LeftButton)
        return;
    if (held.testFlag(Qt::ShiftModifier) && currentRow_ >= 0) {
        QList<int> range;
        // The current row stays the fixed end of the range. From row 4, Shift-clicking 7 selects 4
        // to 7, and Shift-clicking 2 after that selects 2 to 4.
        for (int at = std::min(currentRow_, row); at <= std::max(currentRow_, row); ++at)
            range.append(at);
        // Control adds the range to the selection; setSelection() removes the rows that occur
        // twice.
        if (held.testFlag(Qt::ControlModifier))
            range.append(selected_);
        setSelection(std::move(range), currentRow_);
    } else if (held.testFlag(Qt::ControlModifier)) {
        QList<int> rows = selected_;
        if (isRowSelected(row))
            rows.removeAll(row);
        else
            rows.append(row);
        // The clicked row becomes current even when the click removed it, so a following
        // Shift-click starts from it.
        setSelection(std::move(rows), row);
    } else {
        selectOnly(row);
    }
}

bool DiffViewItem::navigate(int key, int modifiers)
{
    const int count = viewport_.rowCount();
    if (count == 0 || (Qt::KeyboardModifiers::fromInt(modifiers) & heldModifiers) != Qt::NoModifier)
        return false;
    // A page is one row less than fits, so a row of the old page stays in sight: 220 pixels hold
    // 10 rows and move by 9. A very low list still moves by 1.
    const int page = std::max(1, wholeUnits(listHeight_ / DiffViewport::rowHeight) - 1);
    const std::optional<int> target = DiffViewport::keyTarget(key, currentRow_, count, page);
    if (!target.has_value())
        return false;
    const int row = std::clamp(*target, 0, count - 1);
    selectOnly(row);
    scrollIntoView(row);
    if (rows_ != nullptr)
        rows_->forceActiveFocus(Qt::TabFocusReason);
    return true;
}

void DiffViewItem::scrollIntoView(int row)
{
    if (rows_ == nullptr)
        return;
    const double top = row * DiffViewport::rowHeight;
    const double height = rows_->height();
    double offset = verticalOffset_;
    // The list moves by the least that shows the whole row. Row 30 ends at 682, so a list 500 high
    // at offset 0 goes to 182; a row already in sight moves nothing.
    if (top < offset)
        offset = top;
    else if (top + DiffViewport::rowHeight > offset + height)
        offset = top + DiffViewport::rowHeight - height;
    const double furthest = std::max(0.0, viewport_.rowCount() * DiffViewport::rowHeight - height);
    offset = std::clamp(offset, 0.0, furthest);
    if (offset != verticalOffset_)
        scrollRowsTo(offset);
}

// Callers must have checked that rows_ is not null. The vertical offset is not set here; it comes
// back through setVerticalOffset().
void DiffViewItem::scrollRowsTo(double offset)
{
    // The list's own coordinates start at its origin, which moves as it places rows far from those it laid out.
    rows_->setProperty("contentY", rows_->property("originY").toDouble() + offset);
}

QVariantList DiffViewItem::menuEntries() const
{
    // Kept because runMenuEntry() takes an index into this very list; calling menuEntries() again
    // replaces it.
    menu_ = currentOffer().menu(presentation().lines, chosen(), pointed());
    QVariantList entries;
    bool separated = false;
    for (const Domain::HunkMenuItem& item : std::as_const(menu_)) {
        // At most one separator is set, before the first discarding entry, and none when that
        // entry leads the menu. Of take, take, discard, discard, the third gets it.
        const bool separatorBefore = item.discards && !separated && !entries.isEmpty();
        separated = separated || separatorBefore;
        const ViewModels::Command* command = item.discards ? discardHunkCommand_.data() : hunkCommand_.data();
        const bool enabled = command != nullptr && command->canExecute(choiceFor(item.lines));
        entries.append(
            QVariantMap { { QStringLiteral("header"), item.header }, { QStringLiteral("discards"), item.discards },
                { QStringLiteral("separatorBefore"), separatorBefore }, { QStringLiteral("enabled"), enabled } });
    }
    return entries;
}

void DiffViewItem::runMenuEntry(int index)
{
    if (index < 0 || index >= menu_.size())
        return;
    // A copy, because running the command may lead to menuEntries() refilling the list.
    const Domain::HunkMenuItem item = menu_.at(index);
    ViewModels::Command* command = item.discards ? discardHunkCommand_.data() : hunkCommand_.data();
    const QVariant choice = choiceFor(item.lines);
    // Asked again here, since the answer may have changed while the menu was open.
    if (command != nullptr && command->canExecute(choice))
        command->execute(choice);
}

QVariant DiffViewItem::choiceFor(const QList<int>& lines) const
{
    // The lines are indexes into the presentation of this same document, so the two have to travel
    // together.
    return QVariant::fromValue(Domain::HunkChoice { .document = choiceDocument_, .lines = lines });
}

void DiffViewItem::takeHunk()
{
    if (!take_.has_value() || hunkCommand_ == nullptr)
        return;
    // Built before the command runs, so the choice stays whole even if the command's effects
    // replace the take.
    const QVariant choice = choiceFor(take_->lines);
    if (hunkCommand_->canExecute(choice))
        hunkCommand_->execute(choice);
}

void DiffViewItem::discardHunk()
{
    // A take can exist without a discard, so this is checked apart from the take itself.
    if (!take_.has_value() || !take_->canDiscard() || discardHunkCommand_ == nullptr)
        return;
    const QVariant choice = choiceFor(take_->lines);
    if (discardHunkCommand_->canExecute(choice))
        discardHunkCommand_->execute(choice);
}

void DiffViewItem::addRow(DiffRowControl* row)
{
    // The list does not own its rows. A row must be removed before it is destroyed, or the next
    // repaint would reach a dead pointer.
    liveRows_.append(row);
}

void DiffViewItem::removeRow(DiffRowControl* row)
{
    liveRows_.removeOne(row);
}

} // namespace Orvo::Desktop
