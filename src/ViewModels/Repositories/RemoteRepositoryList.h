#pragma once

#include "ViewModels/Repositories/RemoteRepositoryRow.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

struct RowOrder;

// The hosted rows of one account group that the page shows, as the group's list binds to them: one item per
// RemoteRepositoryRow in the group's order, its one role the row itself, whose own properties the delegate reads.
// A new list is reached by row signals (rows removed, moved and inserted), never by a reset, so a search keeps the
// rows that stay and the selection on them. The rows belong to the group; the list only shows them. UI thread only.
// Not final: Qt 6.4's QML registration of a default-constructible type derives from it.
class RemoteRepositoryList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The hosted list is offered by its account group.")
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Role { RowRole = Qt::UserRole + 1 };
    Q_ENUM(Role)

    using Rows = QList<RemoteRepositoryRow*>;

    explicit RemoteRepositoryList(QObject* parent = nullptr);

    const Rows& rows() const noexcept { return rows_; }
    int count() const noexcept { return static_cast<int>(rows_.size()); }
    // The position of the row, or -1.
    Q_INVOKABLE int indexOf(const Orvo::ViewModels::RemoteRepositoryRow* row) const;
    // The row at the position, or null.
    Q_INVOKABLE Orvo::ViewModels::RemoteRepositoryRow* rowAt(int index) const;
    // Takes the rows in this order through row signals; false when the list was already this one.
    bool setRows(const Rows& rows);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    friend struct RowOrder;

    Rows rows_;
};

} // namespace Orvo::ViewModels
