/*
 * Presents an account group's row objects through a single role and lets RowOrder work out the row
 * signals when the list changes.
 */
#include "ViewModels/Repositories/RemoteRepositoryList.h"

#include "ViewModels/Blocks/RowOrder.h"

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
    const int before = count();
    // Unlike the local list, no functions to follow rows are passed: delegates bind to the row
    // object, whose own signals report its changes, so dataChanged is not needed.
    if (!RowOrder::apply(*this, rows_, rows))
        return false;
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
    // Roles other than RowRole give an empty value, Qt::DisplayRole included.
    if (!index.isValid() || index.row() >= count() || role != RowRole)
        return {};
    return QVariant::fromValue(rows_.at(index.row()));
}

QHash<int, QByteArray> RemoteRepositoryList::roleNames() const
{
    return { { RowRole, QByteArrayLiteral("row") } };
}

} // namespace Orvo::ViewModels
