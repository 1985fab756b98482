#pragma once

#include "Domain/Status/OpenConflict.h"
#include "Domain/Status/Resolution.h"
#include "Domain/Status/ResolvedPath.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Domain {

// How far the conflict resolution of a stopped merge, rebase, cherry-pick or revert has come.
struct MergeResolutions {

    QList<ResolvedPath> resolved;
    QList<OpenConflict> open;

    // Both lists empty.
    static const MergeResolutions& empty();

    // How a resolved file relates to the two sides, from the object ids of "ours", "theirs" and the
    // staged result; an absent id means the file does not exist in that version. A result equal to
    // both sides counts as Mine.
    static Resolution how(
        const std::optional<QString>& mine, const std::optional<QString>& theirs, const std::optional<QString>& result);

    QString toString() const;

    bool operator==(const MergeResolutions& other) const = default;
};

} // namespace Orvo::Domain
