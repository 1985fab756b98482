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

class MergeResolved;
class RepositorySnapshot;

// The two sides of the running operation's conflicts in the user's words. In a rebase and for stash conflicts
// the user's own side is git's "theirs", so every choice goes through ours()/theirs() before it reaches git.
class ConflictSides {
public:
    ConflictSides() = default;
    ConflictSides(ConflictSide yours, ConflictSide other, QString change, QString base)
        : yours_(std::move(yours))
        , other_(std::move(other))
        , change_(std::move(change))
        , base_(std::move(base))
    {
    }

    // The sides of whatever stopped on conflicts in the snapshot; the merge wording when nothing else fits.
    static ConflictSides forSnapshot(const RepositorySnapshot* snapshot);
    static ConflictSides forSnapshot(const std::shared_ptr<const RepositorySnapshot>& snapshot)
    {
        return forSnapshot(snapshot.get());
    }

    // The user's own work.
    const ConflictSide& yours() const noexcept { return yours_; }
    const ConflictSide& other() const noexcept { return other_; }
    // Names the operation's change, such as "the merge".
    const QString& change() const noexcept { return change_; }
    // What the change lands on: the current branch, or the onto text in a rebase.
    const QString& base() const noexcept { return base_; }

    ConflictSides withYours(ConflictSide value) const
    {
        return ConflictSides(std::move(value), other_, change_, base_);
    }
    ConflictSides withOther(ConflictSide value) const
    {
        return ConflictSides(yours_, std::move(value), change_, base_);
    }
    ConflictSides withChange(QString value) const { return ConflictSides(yours_, other_, std::move(value), base_); }
    ConflictSides withBase(QString value) const { return ConflictSides(yours_, other_, change_, std::move(value)); }

    // The side that is git's "ours".
    const ConflictSide& ours() const noexcept { return yours_.git() == ConflictChoice::Theirs ? other_ : yours_; }
    // The side that is git's "theirs".
    const ConflictSide& theirs() const noexcept { return yours_.git() == ConflictChoice::Theirs ? yours_ : other_; }

    // Mine -> ours(), Theirs -> theirs(), anything else -> absent.
    std::optional<ConflictSide> of(Resolution resolution) const;
    ResolvedKind kindOf(const MergeResolved& resolved) const;
    // The block's lines as (lines of yours(), lines of other()).
    std::pair<QList<ConflictLine>, QList<ConflictLine>> arrange(const ConflictPart& part) const;

    QString toString() const;

    bool operator==(const ConflictSides& other) const = default;

private:
    ConflictSide yours_;
    ConflictSide other_;
    QString change_;
    QString base_;
};

} // namespace Orvo::Domain
