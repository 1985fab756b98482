/*
 * Keeps one side's file rows as a flat Qt list model and changes them one edit at a time. Reads go
 * through the bounds-checked at() or through data(), which views call by role. An edit removes,
 * replaces or inserts one row between the matching model signals, then raises edited().
 * applyBatch() runs several such edits in order and frames them with its own two signals.
 */
#include "Application/Live/StatusFiles.h"

#include "Domain/Errors/OrvoException.h"

namespace Orvo::Application {

StatusFiles::StatusFiles(const QList<Domain::FileStatus>& rows, bool staged, QObject* parent)
    : QAbstractListModel(parent)
    , rows_(Domain::StatusDelta::ordered(rows, staged))
    , staged_(staged)
{
}

StatusFiles::StatusFiles(Ordered, QList<Domain::FileStatus> rows, bool staged, QObject* parent)
    : QAbstractListModel(parent)
    , rows_(std::move(rows))
    , staged_(staged)
{
}

const Domain::FileStatus& StatusFiles::at(int position) const
{
    if (position < 0 || position >= count())
        throw Domain::ArgumentOutOfRangeException();
    return rows_[position];
}

int StatusFiles::indexOf(const Domain::GitPath& path) const
{
    // A linear scan, so the cost grows with the list; with duplicates the lowest position wins.
    for (int position = 0; position < count(); ++position) {
        if (rows_[position].path.isSame(path))
            return position;
    }
    return -1;
}

void StatusFiles::applyBatch(const QList<Domain::StatusDelta::Edit>& edits)
{
    emit batchStarting();
    try {
        // Each index is read against the list as the earlier edits left it: once row 1 is removed,
        // the former row 2 is addressed as 1. Edits must therefore keep their order.
        for (const Domain::StatusDelta::Edit& edit : edits)
            apply(edit);
    } catch (...) {
        // Observers that paused at batchStarting() get their end signal before the exception
        // travels on; edits already applied stay applied.
        emit batchCompleted();
        throw;
    }
    emit batchCompleted();
}

void StatusFiles::apply(const Domain::StatusDelta::Edit& edit)
{
    const int position = edit.index;
    std::optional<Domain::FileStatus> previous;
    if (!edit.file) {
        // at() checks the position before any row signal is sent, and the copy keeps the old row
        // for edited() after it has left the list.
        previous = at(position);
        beginRemoveRows(QModelIndex(), position, position);
        rows_.removeAt(position);
        endRemoveRows();
        emit countChanged();
    } else if (edit.replace) {
        previous = at(position);
        rows_[position] = *edit.file;
        const QModelIndex changed = index(position);
        emit dataChanged(changed, changed);
    } else {
        // An insert may also name count() itself, which appends: with 3 rows, 0 to 3 are valid,
        // while remove and replace stop at 2.
        if (position < 0 || position > count())
            throw Domain::ArgumentOutOfRangeException();
        beginInsertRows(QModelIndex(), position, position);
        rows_.insert(position, *edit.file);
        endInsertRows();
        emit countChanged();
    }
    // Raised after the rows and the count are up to date; previous is empty for an insert.
    emit edited(edit, previous);
}

int StatusFiles::rowCount(const QModelIndex& parent) const
{
    // Rows have no children, so a valid parent has none and views see a flat list.
    return parent.isValid() ? 0 : count();
}

QVariant StatusFiles::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const Domain::FileStatus& row = rows_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case PathRole: return row.path.display();
    case OriginalPathRole: return row.originalPath ? row.originalPath->display() : QString();
    case IndexRole: return QString(row.index);
    case WorktreeRole: return QString(row.worktree);
    case IsConflictRole: return row.isConflict;
    case IsUntrackedRole: return row.isUntracked();
    case IsSubmoduleRole: return row.isSubmodule;
    default: return {};
    }
}

QHash<int, QByteArray> StatusFiles::roleNames() const
{
    return {
        { PathRole, "path" },
        { OriginalPathRole, "originalPath" },
        { IndexRole, "indexState" },
        { WorktreeRole, "worktreeState" },
        { IsConflictRole, "isConflict" },
        { IsUntrackedRole, "isUntracked" },
        { IsSubmoduleRole, "isSubmodule" },
    };
}

} // namespace Orvo::Application
