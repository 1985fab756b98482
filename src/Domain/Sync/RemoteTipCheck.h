#pragma once

#include <QString>

#include <optional>

namespace Orvo::Domain {

// Tells, after a push, publish, remote branch deletion or remote tag operation, whether the remote's tip
// moved as requested.
struct RemoteTipCheck {

    // The remote tip before the transfer; absent when the ref did not exist.
    std::optional<QString> before;
    // The tip it must have afterwards; absent for a deletion.
    std::optional<QString> expected;

    // Verdicts of judge().
    static constexpr int arrived = 0;
    static constexpr int interrupted = 1;
    static constexpr int failed = 2;
    static constexpr int unexpected = 3;

    // observed: the tip read from the remote afterwards; exitCode: that of the transfer's git run when it gave a
    // result; endedAbnormally: the transfer ended with a failure (such as cancellation) instead of a git result.
    int judge(const std::optional<QString>& observed, std::optional<int> exitCode, bool endedAbnormally) const;

    QString toString() const;

    bool operator==(const RemoteTipCheck& other) const = default;
};

} // namespace Orvo::Domain
