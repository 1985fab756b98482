#pragma once

#include "ViewModels/Blocks/FilteredRows.h"
#include "ViewModels/Branches/BranchList.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// The branch picker's list as one flat run of rows for a virtualised list: the current branch, the "LOCAL" caption
// and the local branches, then per remote its "REMOTE · " caption and its branches. A list filtered from the shown
// one (typing on) arrives as the rows it leaves out removed, and the list it was filtered from (erasing) as the rows
// it adds inserted (FilteredRows); a new catalog or a text replaced resets the rows. UI thread only.
// Not final: Qt 6.4's QML registration of a default-constructible type derives from it.
class BranchPickerRows : public FilteredRows {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The branch rows are offered by the branch picker's view model.")

public:
    enum class Kind { Current, Caption, Branch };
    Q_ENUM(Kind)

    enum Role {
        // "current", "caption" or "branch".
        KindRole = Qt::UserRole + 1,
        // A caption's text, else the branch's name.
        TextRole,
        // The BranchRow a command takes; nothing for a caption.
        RowRole,
        IsRemoteRole,
        TooltipRole,
        CanRenameRole,
        CanMergeRole,
        CanRequestRole,
        HasRequestRole,
        CanDeleteRole,
        RequestLabelRole,
        RequestIconRole,
        MergeTipRole,
        DeleteTitleRole,
    };
    Q_ENUM(Role)

    explicit BranchPickerRows(QObject* parent = nullptr);

    // Shows this list; nothing happens when it is the one shown.
    void show(const BranchList::Pointer& list);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Entry {
        Kind kind;
        QString caption;
        BranchRowPointer row;

        // The same row of the list: the same branch row object, or the same caption.
        bool operator==(const Entry& other) const
        {
            return kind == other.kind && row == other.row && caption == other.caption;
        }
    };
    static QList<Entry> entriesOf(const BranchList::Pointer& list);

    BranchList::Pointer shown_;
    QList<Entry> entries_;
};

} // namespace Orvo::ViewModels
