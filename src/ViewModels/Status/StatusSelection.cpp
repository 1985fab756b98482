/*
 * Keeps the two single selections, the shown row and the two multi-selections consistent. A
 * single-row setter stores its row, lets select() raise changed(), clear the other side and move
 * the shown row, and raises its own signal last. The setters and select() call each other; this
 * ends because setting an equal row returns at once. Changes in either RowSelection are forwarded
 * as changed().
 */
#include "ViewModels/Status/StatusSelection.h"

namespace Orvo::ViewModels {

std::optional<StatusRow> statusRowOf(const QVariant& value)
{
    if (value.metaType() != QMetaType::fromType<StatusRow>())
        return std::nullopt;
    return value.value<StatusRow>();
}

QVariant rowValue(const std::optional<StatusRow>& row)
{
    return row ? QVariant::fromValue(*row) : QVariant();
}

StatusSelection::StatusSelection(QObject* parent)
    : QObject(parent)
    , staged_(new RowSelection(this))
    , unstaged_(new RowSelection(this))
{
    connect(staged_, &RowSelection::changed, this, &StatusSelection::changed);
    connect(unstaged_, &RowSelection::changed, this, &StatusSelection::changed);
}

void StatusSelection::setSelectedStaged(Row row)
{
    if (selectedStaged_ == row)
        return;
    // Stored before select() runs, because select() reads both members to decide whether a side
    // still has a row.
    selectedStaged_ = std::move(row);
    select(true, selectedStaged_);
    emit selectedStagedChanged();
}

void StatusSelection::setSelectedUnstaged(Row row)
{
    if (selectedUnstaged_ == row)
        return;
    selectedUnstaged_ = std::move(row);
    select(false, selectedUnstaged_);
    emit selectedUnstagedChanged();
}

// With B selected as unstaged, selecting A as staged raises changed(), then clears B, which raises
// changed() again and selectedUnstagedChanged(). The shown row stays during that step because the
// staged side already holds A; then A is shown, and selectedStagedChanged() comes last.
void StatusSelection::select(bool staged, const Row& row)
{
    emit changed();
    if (row) {
        // The parameter refers to the member itself, which a slot run by the clearing below could
        // change; the copy keeps the row to show.
        const StatusRow shown = *row;
        if (staged)
            setSelectedUnstaged(std::nullopt);
        else
            setSelectedStaged(std::nullopt);
        setSelectedStatus(shown);
    } else if (!selectedStaged_ && !selectedUnstaged_) {
        setSelectedStatus(std::nullopt);
    }
}

void StatusSelection::setSelectedStatus(Row row)
{
    if (selectedStatus_ == row)
        return;
    const bool had = selectedStatus_.has_value();
    selectedStatus_ = std::move(row);
    emit selectedStatusChanged();
    // Raised only between none and some: going from row A to row B raises selectedStatusChanged()
    // alone.
    if (had != selectedStatus_.has_value())
        emit hasSelectionChanged();
}

QList<StatusRow> StatusSelection::selectedRows(bool staged) const
{
    // The two are not merged: multi-selected A and B with C as the single row give A and B.
    const RowSelection& multi = *selectionOf(staged);
    if (!multi.isEmpty())
        return multi.rows();
    const Row& single = staged ? selectedStaged_ : selectedUnstaged_;
    if (single)
        return { *single };
    return {};
}

QList<Domain::FileStatus> StatusSelection::selectedFiles(bool staged) const
{
    QList<Domain::FileStatus> files;
    for (const StatusRow& row : selectedRows(staged))
        files.append(row.file);
    return files;
}

void StatusSelection::clearMultiSelection()
{
    staged_->clear();
    unstaged_->clear();
}

void StatusSelection::clear()
{
    // With the shown row emptied first, the select() calls below find nothing left to clear there,
    // so its signals come once. The multi-selections are left as they are.
    setSelectedStatus(std::nullopt);
    setSelectedUnstaged(std::nullopt);
    setSelectedStaged(std::nullopt);
}

void StatusSelection::showAgain()
{
    emit shownAgain();
}

QVariant StatusSelection::selectedStagedValue() const
{
    return rowValue(selectedStaged_);
}

QVariant StatusSelection::selectedUnstagedValue() const
{
    return rowValue(selectedUnstaged_);
}

QVariant StatusSelection::selectedStatusValue() const
{
    return rowValue(selectedStatus_);
}

void StatusSelection::setSelectedStagedValue(const QVariant& row)
{
    // Anything that is not a StatusRow, such as undefined from QML, clears this side.
    setSelectedStaged(statusRowOf(row));
}

void StatusSelection::setSelectedUnstagedValue(const QVariant& row)
{
    setSelectedUnstaged(statusRowOf(row));
}

} // namespace Orvo::ViewModels
