/*
 * Gathers changes into one batch and works out from the caller's times when it may be taken; it
 * reads no clock itself, so one call's time must be comparable with the next.
 */
#include "Infrastructure/Watching/ChangeAccumulator.h"

#include <algorithm>

namespace Orvo::Infrastructure {

ChangeAccumulator::ChangeAccumulator(qsizetype limit)
    : limit_(limit)
{
}

void ChangeAccumulator::add(const std::optional<QString>& path, Time now)
{
    if (!pending_) {
        pending_ = true;
        first_ = now;
    }
    last_ = now;
    // A full batch drops further paths, but last_ has already moved, so they still extend the
    // settling.
    if (full_)
        return;
    if (path) {
        paths_.insert(*path);
        // A repeated path does not grow the set; with a limit of 512, the 513th distinct path
        // makes the batch full.
        if (paths_.size() <= limit_)
            return;
    }
    full_ = true;
    paths_.clear();
}

std::optional<ChangeAccumulator::Time> ChangeAccumulator::remainingWait(Time now) const
{
    if (!pending_)
        return std::nullopt;
    // With changes at 0 and 900 ms, the batch is ready at min(1200, 1000) = 1000 ms; asked at 950
    // ms, 50 ms remain.
    const Time ready = std::min<Time>(last_ + settleTime, first_ + longestWait);
    return std::max<Time>(ready - now, Time::zero());
}

std::optional<Domain::RepositoryChange> ChangeAccumulator::take(Time now)
{
    const std::optional<Time> wait = remainingWait(now);
    if (!wait || *wait > Time::zero())
        return std::nullopt;
    Domain::RepositoryChange change { .paths = QStringList(paths_.begin(), paths_.end()), .reconcile = full_ };
    // first_ and last_ need no reset: the next add sets both once pending_ is false.
    paths_.clear();
    full_ = false;
    pending_ = false;
    return change;
}

} // namespace Orvo::Infrastructure
