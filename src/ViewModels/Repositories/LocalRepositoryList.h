#pragma once

#include "ViewModels/Repositories/LocalRepositoryRow.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

struct RowOrder;

// The local repository list as the views bind to it: one row per LocalRepositoryRow, in the page's order, each
// role a text or state of that row. A new order is reached by row signals (rows removed, moved and inserted), never
// by a reset, and a row whose repository changed reports its own roles through dataChanged. The rows belong to
// the page's view model; the list only shows them. UI thread only.
// Not final: Qt 6.4's QML registration of a default-constructible type derives from it.
class LocalRepositoryList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The local list is offered by the local repositories' view model.")
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Role {
        // The LocalRepositoryRow itself, for the selection and the commands that take a row.
        RowRole = Qt::UserRole + 1,
        NameRole,
        PathRole,
        BranchTextRole,
        RemoteTextRole,
        LastOpenedTextRole,
        StatusRole,
        IsCheckingRole,
        IsValidRole,
        IsBrokenRole,
        StatusTextRole,
        LinkTextRole,
    };
    Q_ENUM(Role)

    using Rows = QList<LocalRepositoryRow*>;

    explicit LocalRepositoryList(QObject* parent = nullptr);

    const Rows& rows() const noexcept { return rows_; }
    int count() const noexcept { return static_cast<int>(rows_.size()); }
    // The position of the row, or -1.
    Q_INVOKABLE int indexOf(const Orvo::ViewModels::LocalRepositoryRow* row) const;
    // The row at the position, or null (the list's keyboard selection).
    Q_INVOKABLE Orvo::ViewModels::LocalRepositoryRow* rowAt(int index) const;
    // Takes the rows in this order through row signals; false when the list was already this one.
    bool setRows(const Rows& rows);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    friend struct RowOrder;

    void follow(LocalRepositoryRow* row);
    void announce(const LocalRepositoryRow* row, const QList<int>& roles);

    Rows rows_;
};

} // namespace Orvo::ViewModels
