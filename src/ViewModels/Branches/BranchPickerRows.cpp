/*
 * Flattens a grouped branch list into one run of entries and answers an item view about them.
 * show() builds the entries with entriesOf() and hands the old and new runs to the base's
 * showEntries(), which brings the view up to date. data() then reads entries_ by row number, so
 * its answers hold as long as that member matches what the view was last told. An entry is a
 * caption or carries a branch row, and data() settles the caption case before it touches the row.
 */
#include "ViewModels/Branches/BranchPickerRows.h"

namespace Orvo::ViewModels {

namespace {

// Past this many separate runs of removed or inserted rows, one reset costs the list view less than the runs do.
constexpr qsizetype mostRuns = 32;

} // namespace

BranchPickerRows::BranchPickerRows(QObject* parent)
    : FilteredRows(mostRuns, parent)
{
}

void BranchPickerRows::show(const BranchList::Pointer& list)
{
    if (list == shown_)
        return;
    shown_ = list;
    showEntries(entries_, entriesOf(list));
}

QList<BranchPickerRows::Entry> BranchPickerRows::entriesOf(const BranchList::Pointer& list)
{
    QList<Entry> entries;
    // A null list gives no entries, so showing null empties the view.
    if (!list)
        return entries;
    // Room for the current row and the LOCAL caption, then one more caption per remote: 3 local
    // branches and one remote with 4 give 3 + 2 + 4 + 1 = 10. Without a current branch or a local
    // caption the count is merely too high, which a reserve allows.
    qsizetype size = list->local().size() + 2;
    for (const BranchGroup& group : list->remoteGroups())
        size += group.rows.size() + 1;
    entries.reserve(size);
    if (list->hasCurrent())
        entries.append(Entry { .kind = Kind::Current, .caption = {}, .row = list->current() });
    if (list->hasLocal())
        entries.append(Entry { .kind = Kind::Caption, .caption = QStringLiteral("LOCAL"), .row = nullptr });
    for (const BranchRowPointer& row : list->local())
        entries.append(Entry { .kind = Kind::Branch, .caption = {}, .row = row });
    for (const BranchGroup& group : list->remoteGroups()) {
        entries.append(Entry { .kind = Kind::Caption, .caption = group.title(), .row = nullptr });
        for (const BranchRowPointer& row : group.rows)
            entries.append(Entry { .kind = Kind::Branch, .caption = {}, .row = row });
    }
    return entries;
}

QVariant BranchPickerRows::data(const QModelIndex& index, int role) const
{
    if (!isShown(index))
        return {};
    const Entry& entry = entries_.at(index.row());
    if (role == KindRole) {
        switch (entry.kind) {
        case Kind::Current: return QStringLiteral("current");
        case Kind::Caption: return QStringLiteral("caption");
        case Kind::Branch: return QStringLiteral("branch");
        }
        return {};
    }
    // Answered ahead of the caption block below, whose default would return an empty variant for a
    // caption's text.
    if (role == TextRole || role == Qt::DisplayRole)
        return entry.row ? entry.row->name() : entry.caption;
    if (!entry.row) {
        if (role == RowRole)
            return {};
        // A caption answers every flag false and every text empty, so a delegate's required properties stay typed.
        switch (role) {
        case IsRemoteRole:
        case CanRenameRole:
        case CanMergeRole:
        case CanRequestRole:
        case HasRequestRole:
        case CanDeleteRole: return false;
        case TooltipRole:
        case RequestLabelRole:
        case RequestIconRole:
        case MergeTipRole:
        case DeleteTitleRole: return QString();
        default: return {};
        }
    }
    // Entries without a row have returned by now, so the pointer can be dereferenced.
    const BranchRow& row = *entry.row;
    switch (role) {
    // The variant holds a copy of the row; BranchesViewModel::rowOf() reads it back when a command
    // gets it as its parameter.
    case RowRole: return QVariant::fromValue(row);
    case IsRemoteRole: return row.isRemote();
    case TooltipRole: return row.tooltip();
    case CanRenameRole: return row.canRename();
    case CanMergeRole: return row.canMerge();
    case CanRequestRole: return row.canRequest();
    case HasRequestRole: return row.hasRequest();
    case CanDeleteRole: return row.canDelete();
    case RequestLabelRole: return row.requestLabel();
    case RequestIconRole: return row.requestIcon();
    case MergeTipRole: return row.mergeTip();
    case DeleteTitleRole: return row.deleteTitle();
    default: return {};
    }
}

QHash<int, QByteArray> BranchPickerRows::roleNames() const
{
    // Qt::DisplayRole has no name here: a QML delegate reads the same string as "text".
    return {
        { KindRole, "kind" },
        { TextRole, "text" },
        { RowRole, "row" },
        { IsRemoteRole, "isRemote" },
        { TooltipRole, "tooltip" },
        { CanRenameRole, "canRename" },
        { CanMergeRole, "canMerge" },
        { CanRequestRole, "canRequest" },
        { HasRequestRole, "hasRequest" },
        { CanDeleteRole, "canDelete" },
        { RequestLabelRole, "requestLabel" },
        { RequestIconRole, "requestIcon" },
        { MergeTipRole, "mergeTip" },
        { DeleteTitleRole, "deleteTitle" },
    };
}

} // namespace Orvo::ViewModels
