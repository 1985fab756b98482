#pragma once

#include "ViewModels/Branches/BranchList.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace Orvo::ViewModels {

// The branch picker's list as one flat run of rows for a virtualised list: the current branch, the "LOCAL" caption
// and the local branches, then per remote its "REMOTE · " caption and its branches. A list filtered from the shown
// one (typing on) arrives as the rows it leaves out removed, and the list it was filtered from (erasing) as the rows
// it adds inserted, so a list view keeps the delegates of the rows that stay and reuses the others'; a list that is
// neither (a new catalog, a text replaced) replaces the rows by one reset, as does a change of more separate runs of
// rows than a reset costs. UI thread only.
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

        // The same row of the list: the same branch row object, or the same caption.
        bool operator==(const Entry& other) const
        {
            return kind == other.kind && row == other.row && caption == other.caption;
        }
    };
    // Rows next to each other in a list of entries: [first, first + count).
    struct Run {
        qsizetype first;
        qsizetype count;
    };

    static QList<Entry> entriesOf(const BranchList::Pointer& list);
    // The runs of the longer list's entries left out of the shorter one, when the shorter is the longer with
    // entries left out, in at most `most` runs; nothing otherwise.
    static std::optional<QList<Run>> runsLeftOut(
        const QList<Entry>& longer, const QList<Entry>& shorter, qsizetype most);
    // Changes the shown entries into these by removed or inserted rows; false, changing nothing, when that cannot
    // be done in few runs.
    bool changeByRows(QList<Entry> entries);

    BranchList::Pointer shown_;
    QList<Entry> entries_;
};

} // namespace Orvo::ViewModels
