#pragma once

#include "Domain/Status/RepositoryChange.h"

#include <QSet>
#include <QString>

#include <chrono>
#include <optional>

namespace Orvo::Infrastructure {

// Collects changed paths until they settle: a batch is ready 300 ms after its last change, but never later than
// 1 s after its first, and more than the limit of distinct paths (or one request for a full re-read) turns the
// batch into a full re-read. Not thread-safe: its owner guards it.
class ChangeAccumulator {
public:
    using Time = std::chrono::steady_clock::duration;

    static constexpr std::chrono::milliseconds settleTime { 300 };
    static constexpr std::chrono::milliseconds longestWait { 1000 };

    explicit ChangeAccumulator(qsizetype limit = 512);

    // One changed path, or none for a full re-read, seen at the given time.
    void add(const std::optional<QString>& path, Time now);
    // None: nothing is pending, wait for a change. Otherwise how long until the batch is ready (zero: now).
    std::optional<Time> remainingWait(Time now) const;
    // The ready batch, which empties the accumulator; none while nothing is pending or it has not settled.
    std::optional<Domain::RepositoryChange> take(Time now);

private:
    QSet<QString> paths_;
    qsizetype limit_;
    bool full_ = false;
    bool pending_ = false;
    Time first_ {};
    Time last_ {};
};

} // namespace Orvo::Infrastructure
