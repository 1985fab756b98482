#pragma once

#include "ViewModels/Rewrite/RewriteRow.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// The commit rows of the edit-commits dialog in the order the rewrite applies them, as the dialog's list binds to
// them: a role for the row object and one for its subject (what each row announces). The list is filled anew on
// each request; a move is one row move, so the view keeps its items. The rows belong to the list. UI thread only.
// Not final: Qt 6.4's QML registration of a default-constructible type derives from it.
class RewriteRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The rewrite rows are offered by the rewrite view model.")
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Role {
        RowRole = Qt::UserRole + 1,
        SubjectRole,
    };
    Q_ENUM(Role)

    explicit RewriteRows(QObject* parent = nullptr);

    const QList<RewriteRow*>& rows() const noexcept { return rows_; }
    int count() const noexcept { return static_cast<int>(rows_.size()); }
    // The position of the row, or -1.
    Q_INVOKABLE int indexOf(const Orvo::ViewModels::RewriteRow* row) const;
    // The row at the position, or null.
    Q_INVOKABLE Orvo::ViewModels::RewriteRow* rowAt(int index) const;
    // Replaces every row; the old rows are deleted later.
    void replace(QList<RewriteRow*> rows);
    // Moves one row; both positions lie within the list.
    void move(int from, int to);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QList<RewriteRow*> rows_;
};

} // namespace Orvo::ViewModels
