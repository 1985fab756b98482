#pragma once

#include "Domain/Branches/BranchInfo.h"
#include "Domain/Merge/MergePreview.h"

#include <QString>

#include <optional>

namespace Orvo::Domain {

// What the user chose in the merge dialog.
struct MergeChoice {
    // The branch whose commits come in.
    std::optional<BranchInfo> from;
    // The branch that receives them.
    std::optional<BranchInfo> into;
    // Name of the current branch.
    std::optional<QString> current;
    bool noFastForward = false;
    // Stay on the receiving branch after merging when the merge had to switch to it.
    bool stayOnTarget = false;
    bool pushAfter = false;
    // The merge commit message.
    QString message;

    // Both branches are chosen and they differ.
    bool isComplete() const;
    // The merge first checks out the receiving branch.
    bool switchesBranch() const;
    // A local incoming branch and a receiving branch: the two can change places.
    bool canSwap() const;
    // The branch a rebase of the current branch would use instead of this merge.
    std::optional<BranchInfo> rebaseOnto() const;
    // False while the preview is unread or up to date; otherwise when a fast-forward is refused or impossible.
    bool createsMergeCommit(const MergePreview& preview) const;

    QString toString() const;
    bool operator==(const MergeChoice& other) const = default;
};

} // namespace Orvo::Domain
