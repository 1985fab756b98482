#pragma once

#include "Domain/Rebase/RewriteStep.h"

#include <QList>
#include <QString>

namespace Orvo::Domain {

// The commits from a chosen commit up to HEAD, as a rewrite would replay them.
struct RewriteRange {
    // The commit below the first step: what the rebase replays onto.
    QString base;
    // Oldest first, each a Pick whose message is its original message.
    QList<RewriteStep> steps;
    // Merge commits in the range.
    int merges = 0;
    bool startsAtShallowBoundary = false;

    bool operator==(const RewriteRange& other) const = default;
};

} // namespace Orvo::Domain
