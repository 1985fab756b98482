#pragma once

#include "Application/Live/StatusFiles.h"
#include "ViewModels/Status/StatusRow.h"

#include <QByteArray>
#include <QHash>
#include <QIdentityProxyModel>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace Orvo::ViewModels {

// The read-only view of one of the status model's two file lists that a list box binds to: the list's own rows
// and roles, each model edit arriving as that one row's insert, removal or change (never a reset), plus the row's
// texts as roles and the row itself. It keeps no copy of the files; batches of edits are framed by batchStarting()
// and batchCompleted(), raised when the list raises its own. The list is changed only by the status model. UI
// thread only.
class StatusList final : public QIdentityProxyModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A status list is offered by the file status page.")
    Q_PROPERTY(bool isStaged READ isStaged CONSTANT FINAL)
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Role {
        RowRole = Application::StatusFiles::IsSubmoduleRole + 1,
        PathTextRole,
        OriginalPathTextRole,
        SourceRole,
        CodeRole,
        DescriptionRole,
        IsFileRole,
        OffersIgnoreRole,
    };
    Q_ENUM(Role)

    // Keeps the list alive while the view exists, also after the model replaced it.
    explicit StatusList(std::shared_ptr<Application::StatusFiles> files, QObject* parent = nullptr);

    bool isStaged() const noexcept { return files_->isStaged(); }
    int count() const noexcept { return files_->count(); }
    const Application::StatusFiles& files() const noexcept { return *files_; }
    // A new row of the file at the position; ArgumentOutOfRangeException outside the list.
    StatusRow at(int position) const;
    Q_INVOKABLE QVariant rowAt(int position) const;
    // -1 for a row of the other side; otherwise the position of the first file with exactly the row's path bytes.
    int indexOf(const StatusRow& row) const;
    Q_INVOKABLE int indexOfRow(const QVariant& row) const;
    bool contains(const StatusRow& row) const { return indexOf(row) >= 0; }
    // A new row for every file, in order.
    QList<StatusRow> rows() const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();
    void batchStarting();
    void batchCompleted();

private:
    std::shared_ptr<Application::StatusFiles> files_;
};

} // namespace Orvo::ViewModels
