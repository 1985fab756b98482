#pragma once

#include "Domain/Merge/ConflictLine.h"
#include "Domain/Merge/ConflictPart.h"
#include "Domain/Merge/ConflictSide.h"
#include "Domain/Merge/ResolvedKind.h"
#include "Domain/Status/Resolution.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

namespace Orvo::Domain {

struct MergeResolved;
struct RepositorySnapshot;

// The two sides of the running operation's conflicts in the user's words. In a rebase and for stash conflicts
// the user's own side is git's "theirs", so every choice goes through ours()/theirs() before it reaches git.
struct ConflictSides {

    // The user's own work.
    ConflictSide yours;
    ConflictSide other;
    // Names the operation's change, such as "the merge".
    QString change;
    // What the change lands on: the current branch, or the onto text in a rebase.
    QString base;

    // The sides of whatever stopped on conflicts in the snapshot; the merge wording when nothing else fits.
    static ConflictSides forSnapshot(const RepositorySnapshot* snapshot);
    static ConflictSides forSnapshot(const std::shared_ptr<const RepositorySnapshot>& snapshot)
    {
        return forSnapshot(snapshot.get());
    }

    // The side that is git's "ours".
    const ConflictSide& ours() const noexcept { return yours.git == ConflictChoice::Theirs ? other : yours; }
    // The side that is git's "theirs".
    const ConflictSide& theirs() const noexcept { return yours.git == ConflictChoice::Theirs ? yours : other; }

    // The word the page shows for a choice of git's side: the word of ours() for Mine, of theirs() for Theirs,
    // "both sides" for Both.
    QString wordOf(ConflictChoice choice) const;
    // Mine -> ours(), Theirs -> theirs(), anything else -> absent.
    std::optional<ConflictSide> of(Resolution resolution) const;
    ResolvedKind kindOf(const MergeResolved& resolved) const;
    // The block's lines as (lines of yours(), lines of other()).
    std::pair<QList<ConflictLine>, QList<ConflictLine>> arrange(const ConflictPart& part) const;

    QString toString() const;

    bool operator==(const ConflictSides& other) const = default;
};

} // namespace Orvo::Domain
