#pragma once

#include "Domain/History/CommitRef.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// One reference badge of a commit row: the reference's name and what kind of reference it is.
struct RefBadgeRow {
    Q_GADGET
    // A value type of the QML module: a badge binds through a "refBadgeRow" property.
    QML_VALUE_TYPE(refBadgeRow)
    Q_PROPERTY(QString name READ name FINAL)
    Q_PROPERTY(bool isHead READ isHead FINAL)
    Q_PROPERTY(bool isCurrent READ isCurrent FINAL)
    Q_PROPERTY(bool isRemote READ isRemote FINAL)
    Q_PROPERTY(bool isTag READ isTag FINAL)
    Q_PROPERTY(bool isBranch READ isBranch FINAL)

public:
    Domain::CommitRef ref;

    const QString& name() const noexcept { return ref.name; }
    bool isHead() const noexcept { return ref.isHead(); }
    bool isCurrent() const noexcept { return ref.isCurrent(); }
    bool isRemote() const noexcept { return ref.isRemote(); }
    bool isTag() const noexcept { return ref.isTag(); }
    bool isBranch() const noexcept { return ref.isBranch(); }

    bool operator==(const RefBadgeRow& other) const = default;
};

} // namespace Orvo::ViewModels
