#pragma once

#include "Domain/Rebase/RebaseCommit.h"

#include <QString>

namespace Orvo::Domain {

enum class RebaseStepState {
    Applied = 0,
    Current = 1,
    Waiting = 2,
};

// One row of a running rebase's step list.
struct RebaseStepLine {

    // 1-based position in the whole plan.
    int number = 0;
    RebaseCommit commit;
    RebaseStepState state = RebaseStepState::Waiting;
    // The text shown beside it ("applied", "stopped · conflict", "waiting" ...).
    QString note;

    bool isApplied() const noexcept { return state == RebaseStepState::Applied; }
    bool isCurrent() const noexcept { return state == RebaseStepState::Current; }
    bool isWaiting() const noexcept { return state == RebaseStepState::Waiting; }

    bool operator==(const RebaseStepLine& other) const = default;
};

} // namespace Orvo::Domain
