#pragma once

#include "Domain/Branches/BranchInfo.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// One branch a selector of the merge dialog offers: its name, whether it is a remote branch and whether it is the
// current one.
struct BranchOptionRow {
    Q_GADGET
    // A value type of the QML module: an offered branch binds through a "branchOptionRow" property.
    QML_VALUE_TYPE(branchOptionRow)
    Q_PROPERTY(QString name READ name FINAL)
    Q_PROPERTY(bool isRemote READ isRemote FINAL)
    Q_PROPERTY(bool isCurrent MEMBER isCurrent FINAL)

public:
    Domain::BranchInfo branch;
    bool isCurrent = false;

    const QString& name() const noexcept { return branch.name; }
    bool isRemote() const noexcept { return branch.isRemote; }

    bool operator==(const BranchOptionRow& other) const = default;
};

} // namespace Orvo::ViewModels
