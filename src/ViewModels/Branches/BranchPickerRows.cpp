#include "ViewModels/Branches/BranchPickerRows.h"

namespace Orvo::ViewModels {

BranchPickerRows::BranchPickerRows(QObject* parent)
    : QAbstractListModel(parent)
{
}

namespace {

// Past this many separate runs of removed or inserted rows, one reset costs a list view less than the runs do.
constexpr qsizetype mostRuns = 32;

} // namespace

void BranchPickerRows::show(const BranchList::Pointer& list)
{
    if (list == shown_)
        return;
    QList<Entry> entries = entriesOf(list);
    const qsizetype before = entries_.size();
    shown_ = list;
    if (!changeByRows(entries)) {
        beginResetModel();
        entries_ = std::move(entries);
        endResetModel();
    }
    if (entries_.size() != before)
        emit countChanged();
}

QList<BranchPickerRows::Entry> BranchPickerRows::entriesOf(const BranchList::Pointer& list)
{
    QList<Entry> entries;
    if (!list)
        return entries;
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

std::optional<QList<BranchPickerRows::Run>> BranchPickerRows::runsLeftOut(
    const QList<Entry>& longer, const QList<Entry>& shorter, qsizetype most)
{
    // Every entry is in a list once at most, so the shorter list is the longer one with entries left out exactly
    // when each of its entries is found, in order, by walking the longer list once.
    QList<Run> runs;
    qsizetype kept = 0;
    for (qsizetype index = 0; index < longer.size(); ++index) {
        if (kept < shorter.size() && longer.at(index) == shorter.at(kept)) {
            ++kept;
            continue;
        }
        if (!runs.isEmpty() && runs.last().first + runs.last().count == index) {
            ++runs.last().count;
            continue;
        }
        if (runs.size() == most)
            return std::nullopt;
        runs.append(Run { .first = index, .count = 1 });
    }
    if (kept != shorter.size())
        return std::nullopt;
    return runs;
}

bool BranchPickerRows::changeByRows(QList<Entry> entries)
{
    if (entries.size() <= entries_.size()) {
        const std::optional<QList<Run>> removed = runsLeftOut(entries_, entries, mostRuns);
        if (!removed)
            return false;
        // From the last run back, so the runs before keep their places.
        for (auto run = removed->crbegin(); run != removed->crend(); ++run) {
            beginRemoveRows(QModelIndex(), static_cast<int>(run->first), static_cast<int>(run->first + run->count - 1));
            entries_.remove(run->first, run->count);
            endRemoveRows();
        }
        return true;
    }
    const std::optional<QList<Run>> inserted = runsLeftOut(entries, entries_, mostRuns);
    if (!inserted)
        return false;
    // From the first run on: each run's place in the new list is its place once the runs before it are in.
    for (const Run& run : *inserted) {
        beginInsertRows(QModelIndex(), static_cast<int>(run.first), static_cast<int>(run.first + run.count - 1));
        entries_.insert(run.first, run.count, Entry {});
        std::move(entries.begin() + run.first, entries.begin() + run.first + run.count, entries_.begin() + run.first);
        endInsertRows();
    }
    return true;
}

int BranchPickerRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant BranchPickerRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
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
    const BranchRow& row = *entry.row;
    switch (role) {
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
