#pragma once

#include "Domain/Status/OpenConflict.h"
#include "Domain/Status/Resolution.h"
#include "Domain/Status/ResolvedPath.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Domain {

// How far the conflict resolution of a stopped merge, rebase, cherry-pick or revert has come.
class MergeResolutions {
public:
    MergeResolutions() = default;
    MergeResolutions(QList<ResolvedPath> resolved, QList<OpenConflict> open)
        : resolved_(std::move(resolved))
        , open_(std::move(open))
    {
    }

    // Both lists empty.
    static const MergeResolutions& empty();

    const QList<ResolvedPath>& resolved() const noexcept { return resolved_; }
    const QList<OpenConflict>& open() const noexcept { return open_; }

    MergeResolutions withResolved(QList<ResolvedPath> resolved) const
    {
        return MergeResolutions(std::move(resolved), open_);
    }
    MergeResolutions withOpen(QList<OpenConflict> open) const { return MergeResolutions(resolved_, std::move(open)); }

    // How a resolved file relates to the two sides, from the object ids of "ours", "theirs" and the
    // staged result; an absent id means the file does not exist in that version. A result equal to
    // both sides counts as Mine.
    static Resolution how(
        const std::optional<QString>& mine, const std::optional<QString>& theirs, const std::optional<QString>& result);

    QString toString() const;

    bool operator==(const MergeResolutions& other) const = default;

private:
    QList<ResolvedPath> resolved_;
    QList<OpenConflict> open_;
};

} // namespace Orvo::Domain
