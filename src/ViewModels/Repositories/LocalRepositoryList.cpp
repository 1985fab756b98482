/*
 * Shows a flat list of row objects to Qt views and turns each row's own change signals into
 * dataChanged for just the roles concerned. setRows leaves the difference between the old and new
 * order to RowOrder and gives it one function that connects to a row and one that disconnects from
 * it. From then on a row's signal runs through follow into announce, which looks up the position
 * the row has at that moment. data reads the row's getters on each call, so no text is kept here
 * that could go stale.
 */
#include "ViewModels/Repositories/LocalRepositoryList.h"

#include "ViewModels/Blocks/RowOrder.h"

namespace Orvo::ViewModels {

namespace {

const QList<int> entryRoles { LocalRepositoryList::NameRole, LocalRepositoryList::PathRole,
    LocalRepositoryList::BranchTextRole, LocalRepositoryList::RemoteTextRole, LocalRepositoryList::LastOpenedTextRole };
const QList<int> statusRoles { LocalRepositoryList::StatusRole, LocalRepositoryList::IsValidRole,
    LocalRepositoryList::IsBrokenRole, LocalRepositoryList::StatusTextRole, LocalRepositoryList::LinkTextRole };
// The two texts stand in both this list and statusRoles because they are worded from the link
// status and the checking flag together.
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
    const int before = count();
    // The second function cuts the row's connections to this list. Without it a row that left
    // would still call announce, and one that came back would be followed twice and report each
    // change twice.
    if (!RowOrder::apply(
            *this, rows_, rows, [this](LocalRepositoryRow* row) { follow(row); },
            [this](LocalRepositoryRow* row) { disconnect(row, nullptr, this, nullptr); }))
        return false;
    // A pure reorder of three rows returns true but raises no countChanged. The signal comes after
    // the rows are in place, so a handler reads the new count.
    if (count() != before)
        emit countChanged();
    return true;
}

void LocalRepositoryList::follow(LocalRepositoryRow* row)
{
    // The position is not captured, since later moves would make it wrong. The captured row
    // pointer cannot outlive the row, because Qt drops the connection when its sender is
    // destroyed.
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
    // A flat model has rows under the invisible root only, so a valid parent, which is itself a
    // row, has no children.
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

// Delegates bind to these names as strings, so renaming one here breaks QML without a C++ compile
// error.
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
