#pragma once

#include "Domain/Naming/GitIdentity.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// One person of the co-author picker or of the composer's co-author chips: the name, the e-mail address and both as
// git writes them ("Name <email>").
struct IdentityRow {
    Q_GADGET
    // A value type of the QML module: a person's row binds through an "identityRow" property.
    QML_VALUE_TYPE(identityRow)
    Q_PROPERTY(QString name READ name FINAL)
    Q_PROPERTY(QString email READ email FINAL)
    Q_PROPERTY(QString display READ display FINAL)

public:
    Domain::GitIdentity person;

    const QString& name() const noexcept { return person.name; }
    const QString& email() const noexcept { return person.email; }
    QString display() const { return person.display(); }

    bool operator==(const IdentityRow& other) const = default;
};

} // namespace Orvo::ViewModels
