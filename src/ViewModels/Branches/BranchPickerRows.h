#pragma once

#include "ViewModels/Branches/BranchList.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// The branch picker's list as one flat run of rows for a virtualised list: the current branch, the "LOCAL" caption
// and the local branches, then per remote its "REMOTE · " caption and its branches. Each new filtered list replaces
// the rows by one reset, so a list view that reuses its delegates builds no new ones while the user types. UI thread
// only.
// Not final: Qt 6.4's QML registration of a default-constructible type derives from it.
class BranchPickerRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The branch rows are offered by the branch picker's view model.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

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

    int count() const noexcept { return static_cast<int>(entries_.size()); }
    // Shows this list; nothing happens when it is the one shown.
    void show(const BranchList::Pointer& list);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    struct Entry {
        Kind kind;
        QString caption;
        BranchRowPointer row;
    };

    BranchList::Pointer shown_;
    QList<Entry> entries_;
};

} // namespace Orvo::ViewModels
