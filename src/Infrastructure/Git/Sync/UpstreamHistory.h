#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QString>

namespace Orvo::Infrastructure {

// Did a rewrite of the upstream (a force push) drop commits that this branch still holds? Asked of the
// remote-tracking ref's reflog: commits the branch is ahead by that were once part of the upstream, and that the
// upstream no longer has, would come back with a merge.
class UpstreamHistory {
public:
    UpstreamHistory() = delete;

    // Reflog entries read at most.
    static constexpr int reflogLimit = 1000;

    // Called only when the head is ahead of the upstream tip by at least one commit: true when fewer than `ahead`
    // commits of the head are in none of the tracking ref's former values. Throws FormatException when an id is
    // not an object id or the count is not a number; git failures propagate.
    static bool dropped(const PresetGitRunner& runner, const QString& root, const QString& head,
        const QString& trackingRef, const QString& upstreamTip, int ahead, const Domain::CancellationToken& token);
};

} // namespace Orvo::Infrastructure
