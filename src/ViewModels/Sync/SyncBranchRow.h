#pragma once

#include "Domain/Sync/SyncBranch.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// One branch the remote offers in the upstream picker: the branch, its label, and whether it is the chosen
// upstream. UI thread only.
class SyncBranchRow final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A branch row is offered by the sync panel.")
    Q_PROPERTY(QString label READ label CONSTANT FINAL)
    Q_PROPERTY(bool isChosen READ isChosen NOTIFY isChosenChanged FINAL)

public:
    explicit SyncBranchRow(Domain::SyncBranch branch, QObject* parent = nullptr);

    const Domain::SyncBranch& branch() const noexcept { return branch_; }
    // The branch's display text, with " · new branch" when the remote does not have it yet.
    const QString& label() const noexcept { return label_; }
    bool isChosen() const noexcept { return isChosen_; }
    void setIsChosen(bool chosen);

signals:
    void isChosenChanged();

private:
    Domain::SyncBranch branch_;
    QString label_;
    bool isChosen_ = false;
};

// One remote in the remote picker.
struct SyncRemoteRow {
    Q_GADGET
    // A value type of the QML module: a remote picker row binds through a "syncRemoteRow" property.
    QML_VALUE_TYPE(syncRemoteRow)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(bool isChosen MEMBER isChosen FINAL)

public:
    QString name;
    bool isChosen = false;

    bool operator==(const SyncRemoteRow& other) const = default;
};

} // namespace Orvo::ViewModels
