#pragma once

#include "Domain/Branches/BranchInfo.h"
#include "Domain/Publish/PublishTarget.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace Orvo::Domain::PublishTargets {

// For each remote, the distinct names its branches have on it, sorted ignoring case. Branches without a remote are
// left out.
QMap<QString, QStringList> index(const QList<BranchInfo>& branches);

// The branch first (new unless the remote has it), then every other name the remote has; empty without a remote
// or a branch.
QList<PublishTarget> forRemote(const QMap<QString, QStringList>& index, const std::optional<QString>& remote,
    const std::optional<QString>& branch);

} // namespace Orvo::Domain::PublishTargets
