#pragma once

#include "Domain/Branches/BranchInfo.h"

#include <QList>
#include <QString>

namespace Orvo::Domain {

// The remote branches of one remote; the empty remote text holds branches without a remote name.
struct RemoteBranchGroup {
    QString remote;
    QList<BranchInfo> branches;

    QString toString() const;

    bool operator==(const RemoteBranchGroup& other) const = default;
};

} // namespace Orvo::Domain
