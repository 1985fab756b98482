#pragma once

#include "Domain/Status/RepositoryRemote.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// One remote of the remotes dialog's list: its name and its fetch and push addresses, read without their
// credentials.
struct RemoteRow {
    Q_GADGET
    // A value type of the QML module: a remote of the dialog binds through a "remoteRow" property.
    QML_VALUE_TYPE(remoteRow)
    Q_PROPERTY(QString name READ name FINAL)
    Q_PROPERTY(QString fetchAddress READ fetchAddress FINAL)
    Q_PROPERTY(QString pushAddress READ pushAddress FINAL)

public:
    Domain::RepositoryRemote remote;

    const QString& name() const noexcept { return remote.name; }
    const QString& fetchAddress() const noexcept { return remote.fetchAddress; }
    const QString& pushAddress() const noexcept { return remote.pushAddress; }

    bool operator==(const RemoteRow& other) const = default;
};

} // namespace Orvo::ViewModels
