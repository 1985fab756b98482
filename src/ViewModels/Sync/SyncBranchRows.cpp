#include "ViewModels/Sync/SyncBranchRows.h"

namespace Orvo::ViewModels {

// However many separate runs of rows a keystroke leaves out or adds back, the list changes by removed or inserted
// rows: over the 5,001 rows at most, even every other row left out costs the list view less than a reset, which
// makes every row in sight anew.
SyncBranchRows::SyncBranchRows(QObject* parent)
    : FilteredRows(std::nullopt, parent)
{
}

void SyncBranchRows::show(const QList<Row>& rows)
{
    showEntries(rows_, rows);
}

QVariant SyncBranchRows::data(const QModelIndex& index, int role) const
{
    if (!isShown(index))
        return {};
    const Row& row = rows_.at(index.row());
    switch (role) {
    case RowRole: return QVariant::fromValue<QObject*>(row.get());
    case LabelRole:
    case Qt::DisplayRole: return row->label();
    default: return {};
    }
}

QHash<int, QByteArray> SyncBranchRows::roleNames() const
{
    return {
        { RowRole, "branchRow" },
        { LabelRole, "label" },
    };
}

} // namespace Orvo::ViewModels
