#pragma once

#include "Domain/Paths/GitPath.h"
#include "Domain/Status/FileStatus.h"
#include "Domain/Status/StatusDelta.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>

namespace Orvo::Application {

// One side of the file status page: the staged rows or the working-tree changes, in path byte order. The rows are
// the snapshot's own FileStatus values (their paths share the snapshot's bytes), each held once behind a shared
// handle, so that inserting or removing one moves handles rather than rows; the list is a model the views bind to
// directly, one row per file, and changes only through edits, each reported as a row signal of the model and then
// as edited(). A batch of edits is framed by batchStarting() and batchCompleted(), the latter also when an edit
// fails part-way.
class StatusFiles final : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A file list belongs to its repository's status.")
    Q_PROPERTY(bool isStaged READ isStaged CONSTANT FINAL)
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Role {
        PathRole = Qt::UserRole + 1,
        OriginalPathRole,
        IndexRole,
        WorktreeRole,
        IsConflictRole,
        IsUntrackedRole,
        IsSubmoduleRole,
    };
    Q_ENUM(Role)

    // One row, shared by the lists that show it.
    using Row = std::shared_ptr<const Domain::FileStatus>;
    // Marks rows that already are one side's list in path byte order, as StatusDelta::ordered gives them.
    struct Ordered { };

    // The handles of rows, in order.
    static QList<Row> handlesOf(const QList<Domain::FileStatus>& rows);
    // The rows behind handles, in order.
    static QList<Domain::FileStatus> rowsOf(const QList<Row>& handles);

    // Keeps the rows that belong to the side, sorted by path bytes; rows that already are the side's list give the
    // same list again.
    StatusFiles(const QList<Domain::FileStatus>& rows, bool staged, QObject* parent = nullptr);
    // Takes the side's rows as they are, without sorting them again.
    StatusFiles(Ordered, QList<Row> rows, bool staged, QObject* parent = nullptr);

    bool isStaged() const noexcept { return staged_; }
    int count() const noexcept { return static_cast<int>(rows_.size()); }
    // The row at the position; ArgumentOutOfRangeException outside 0 to count() - 1.
    const Domain::FileStatus& at(int position) const;
    // The rows in order, as a list of their own.
    QList<Domain::FileStatus> rows() const { return rowsOf(rows_); }
    const QList<Row>& handles() const noexcept { return rows_; }
    // The position of the first row whose path has exactly these bytes, or -1.
    int indexOf(const Domain::GitPath& path) const;

    // Applies the edits in order between batchStarting() and batchCompleted().
    void applyBatch(const QList<Domain::StatusDelta::Edit>& edits);
    // Removes the row at the edit's index (no file), puts the file in its place (replace) or inserts it there, then
    // raises edited() with the row that was removed or replaced. A position outside the list is an
    // ArgumentOutOfRangeException and changes nothing.
    void apply(const Domain::StatusDelta::Edit& edit);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();
    void batchStarting();
    void batchCompleted();
    void edited(const Orvo::Domain::StatusDelta::Edit& edit, const std::optional<Orvo::Domain::FileStatus>& previous);

private:
    QList<Row> rows_;
    bool staged_ = false;
};

} // namespace Orvo::Application
