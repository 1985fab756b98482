#pragma once

#include "ViewModels/Blocks/FilteredRows.h"
#include "ViewModels/Sync/SyncBranchRow.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace Orvo::ViewModels {

// The upstream picker's list: the branches the search shows, in order. The rows the search leaves out as it narrows
// are removed and the rows it adds back as it widens are inserted, in however many runs (FilteredRows); rows of
// another branch list reset it. UI thread only.
// Not final: Qt 6.4's QML registration of a default-constructible type derives from it.
class SyncBranchRows : public FilteredRows {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The upstream branch rows are offered by the sync panel.")

public:
    using Row = std::shared_ptr<SyncBranchRow>;

    enum Role {
        // The SyncBranchRow object.
        RowRole = Qt::UserRole + 1,
        LabelRole,
    };
    Q_ENUM(Role)

    explicit SyncBranchRows(QObject* parent = nullptr);

    // Shows these rows; nothing happens when they are the ones shown.
    void show(const QList<Row>& rows);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Row> rows_;
};

} // namespace Orvo::ViewModels
