#include "ViewModels/Repositories/RemoteRepositoryList.h"

#include <QSet>

namespace Orvo::ViewModels {

RemoteRepositoryList::RemoteRepositoryList(QObject* parent)
    : QAbstractListModel(parent)
{
}

int RemoteRepositoryList::indexOf(const RemoteRepositoryRow* row) const
{
    return static_cast<int>(rows_.indexOf(row));
}

RemoteRepositoryRow* RemoteRepositoryList::rowAt(int index) const
{
    return index >= 0 && index < count() ? rows_.at(index) : nullptr;
}

bool RemoteRepositoryList::setRows(const Rows& rows)
{
    if (rows == rows_)
        return false;
    const int before = count();
    // Membership by set, so that a search over a long list stays linear.
    const QSet<const RemoteRepositoryRow*> wanted(rows.cbegin(), rows.cend());
    // A row that left goes first, from the end, so that the positions still to visit stay put.
    for (int position = count() - 1; position >= 0; --position) {
        if (wanted.contains(rows_[position]))
            continue;
        beginRemoveRows(QModelIndex(), position, position);
        rows_.removeAt(position);
        endRemoveRows();
    }
    const QSet<const RemoteRepositoryRow*> kept(rows_.cbegin(), rows_.cend());
    // Then each position takes its row: a kept row moves up from further down, a new one is inserted.
    for (int position = 0; position < rows.size(); ++position) {
        RemoteRepositoryRow* row = rows[position];
        if (position < count() && rows_[position] == row)
            continue;
        const int from = kept.contains(row) ? static_cast<int>(rows_.indexOf(row, position)) : -1;
        if (from >= 0) {
            beginMoveRows(QModelIndex(), from, from, QModelIndex(), position);
            rows_.move(from, position);
            endMoveRows();
        } else {
            beginInsertRows(QModelIndex(), position, position);
            rows_.insert(position, row);
            endInsertRows();
        }
    }
    if (count() != before)
        emit countChanged();
    return true;
}

int RemoteRepositoryList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant RemoteRepositoryList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count() || role != RowRole)
        return {};
    return QVariant::fromValue(rows_.at(index.row()));
}

QHash<int, QByteArray> RemoteRepositoryList::roleNames() const
{
    return { { RowRole, QByteArrayLiteral("row") } };
}

} // namespace Orvo::ViewModels
