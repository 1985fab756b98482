#include "ViewModels/Repositories/LocalRepositoryList.h"

#include <QSet>

namespace Orvo::ViewModels {

namespace {

const QList<int> entryRoles { LocalRepositoryList::NameRole, LocalRepositoryList::PathRole,
    LocalRepositoryList::BranchTextRole, LocalRepositoryList::RemoteTextRole, LocalRepositoryList::LastOpenedTextRole };
const QList<int> statusRoles { LocalRepositoryList::StatusRole, LocalRepositoryList::IsValidRole,
    LocalRepositoryList::IsBrokenRole, LocalRepositoryList::StatusTextRole, LocalRepositoryList::LinkTextRole };
const QList<int> checkingRoles { LocalRepositoryList::IsCheckingRole, LocalRepositoryList::StatusTextRole,
    LocalRepositoryList::LinkTextRole };

} // namespace

LocalRepositoryList::LocalRepositoryList(QObject* parent)
    : QAbstractListModel(parent)
{
}

LocalRepositoryRow* LocalRepositoryList::rowAt(int index) const
{
    return index >= 0 && index < rows_.size() ? rows_.at(index) : nullptr;
}

int LocalRepositoryList::indexOf(const LocalRepositoryRow* row) const
{
    for (int position = 0; position < count(); ++position) {
        if (rows_[position] == row)
            return position;
    }
    return -1;
}

bool LocalRepositoryList::setRows(const Rows& rows)
{
    if (rows == rows_)
        return false;
    const int before = count();
    // Membership by set, so that a search over a long list stays linear.
    const QSet<const LocalRepositoryRow*> wanted(rows.cbegin(), rows.cend());
    // Rows that left go first, from the end so that the positions still to visit stay put.
    for (int position = count() - 1; position >= 0; --position) {
        LocalRepositoryRow* row = rows_[position];
        if (wanted.contains(row))
            continue;
        beginRemoveRows(QModelIndex(), position, position);
        rows_.removeAt(position);
        disconnect(row, nullptr, this, nullptr);
        endRemoveRows();
    }
    const QSet<const LocalRepositoryRow*> kept(rows_.cbegin(), rows_.cend());
    // Then each position takes its row: a kept row moves up from further down, a new one is inserted.
    for (int position = 0; position < rows.size(); ++position) {
        LocalRepositoryRow* row = rows[position];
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
            follow(row);
            endInsertRows();
        }
    }
    if (count() != before)
        emit countChanged();
    return true;
}

void LocalRepositoryList::follow(LocalRepositoryRow* row)
{
    connect(row, &LocalRepositoryRow::entryChanged, this, [this, row] { announce(row, entryRoles); });
    connect(row, &LocalRepositoryRow::statusChanged, this, [this, row] { announce(row, statusRoles); });
    connect(row, &LocalRepositoryRow::isCheckingChanged, this, [this, row] { announce(row, checkingRoles); });
}

void LocalRepositoryList::announce(const LocalRepositoryRow* row, const QList<int>& roles)
{
    const int position = indexOf(row);
    if (position < 0)
        return;
    const QModelIndex changed = index(position);
    emit dataChanged(changed, changed, roles);
}

int LocalRepositoryList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant LocalRepositoryList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const LocalRepositoryRow* row = rows_[index.row()];
    switch (role) {
    case RowRole: return QVariant::fromValue(rows_[index.row()]);
    case Qt::DisplayRole:
    case NameRole: return row->name();
    case PathRole: return row->path();
    case BranchTextRole: return row->branchText();
    case RemoteTextRole: return row->remoteText();
    case LastOpenedTextRole: return row->lastOpenedText();
    case StatusRole: return QVariant::fromValue(row->status());
    case IsCheckingRole: return row->isChecking();
    case IsValidRole: return row->isValid();
    case IsBrokenRole: return row->isBroken();
    case StatusTextRole: return row->statusText();
    case LinkTextRole: return row->linkText();
    default: return {};
    }
}

QHash<int, QByteArray> LocalRepositoryList::roleNames() const
{
    return {
        { RowRole, "row" },
        { NameRole, "name" },
        { PathRole, "path" },
        { BranchTextRole, "branchText" },
        { RemoteTextRole, "remoteText" },
        { LastOpenedTextRole, "lastOpenedText" },
        { StatusRole, "status" },
        { IsCheckingRole, "isChecking" },
        { IsValidRole, "isValid" },
        { IsBrokenRole, "isBroken" },
        { StatusTextRole, "statusText" },
        { LinkTextRole, "linkText" },
    };
}

} // namespace Orvo::ViewModels
