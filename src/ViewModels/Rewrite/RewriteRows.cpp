/*
 * Keeps the rows in an ordered, flat list model that owns them through QObject parenting. Every
 * change is wrapped in the matching begin and end calls, so attached views stay in step with
 * rows_.
 */
#include "ViewModels/Rewrite/RewriteRows.h"

#include <utility>

namespace Orvo::ViewModels {

RewriteRows::RewriteRows(QObject* parent)
    : QAbstractListModel(parent)
{
}

int RewriteRows::indexOf(const RewriteRow* row) const
{
    return static_cast<int>(rows_.indexOf(row));
}

RewriteRow* RewriteRows::rowAt(int index) const
{
    return index >= 0 && index < count() ? rows_.at(index) : nullptr;
}

void RewriteRows::replace(QList<RewriteRow*> rows)
{
    const int before = count();
    beginResetModel();
    const QList<RewriteRow*> old = std::exchange(rows_, std::move(rows));
    // Taking over the parent makes the list the owner, whatever the rows belonged to before.
    for (RewriteRow* row : rows_)
        row->setParent(this);
    endResetModel();
    // Deletion waits for the event loop, as views or handlers may still hold an old row. A row
    // passed in again would be deleted too, so the new list must hold fresh rows.
    for (RewriteRow* row : old)
        row->deleteLater();
    if (before != count())
        emit countChanged();
}

void RewriteRows::move(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= count() || to >= count())
        return;
    // Qt names the place before which the row lands, in the list as it was.
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
    // Moving 1 to 3 tells Qt 4 above, but QList::move takes the final position, 3.
    rows_.move(from, to);
    endMoveRows();
}

int RewriteRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant RewriteRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return QVariant();
    RewriteRow* row = rows_.at(index.row());
    switch (role) {
    case RowRole: return QVariant::fromValue(row);
    case SubjectRole:
    case Qt::DisplayRole: return row->subject();
    default: return QVariant();
    }
}

QHash<int, QByteArray> RewriteRows::roleNames() const
{
    return { { RowRole, "row" }, { SubjectRole, "subject" } };
}

} // namespace Orvo::ViewModels
