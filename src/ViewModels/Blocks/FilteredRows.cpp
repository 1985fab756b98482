/*
 * Answers the views from shownCount_, the row count last announced to them.
 */
#include "ViewModels/Blocks/FilteredRows.h"

namespace Orvo::ViewModels {

FilteredRows::FilteredRows(std::optional<qsizetype> mostRuns, QObject* parent)
    : QAbstractListModel(parent)
    , mostRuns_(mostRuns)
{
}

int FilteredRows::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is itself a row and has no children.
    return parent.isValid() ? 0 : count();
}

bool FilteredRows::isShown(const QModelIndex& index) const noexcept
{
    return index.isValid() && !index.parent().isValid() && index.row() >= 0 && index.row() < shownCount_;
}

} // namespace Orvo::ViewModels
