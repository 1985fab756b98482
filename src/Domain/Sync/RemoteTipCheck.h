#pragma once

#include <QString>

#include <optional>

namespace Orvo::Domain {

// Tells, after a push, publish, remote branch deletion or remote tag operation, whether the remote's tip
// moved as requested.
class RemoteTipCheck {
public:
    // Verdicts of judge().
    static constexpr int arrived = 0;
    static constexpr int interrupted = 1;
    static constexpr int failed = 2;
    static constexpr int unexpected = 3;

    RemoteTipCheck() = default;
    RemoteTipCheck(std::optional<QString> before, std::optional<QString> expected)
        : before_(std::move(before))
        , expected_(std::move(expected))
    {
    }

    // The remote tip before the transfer; absent when the ref did not exist.
    const std::optional<QString>& before() const noexcept { return before_; }
    // The tip it must have afterwards; absent for a deletion.
    const std::optional<QString>& expected() const noexcept { return expected_; }

    RemoteTipCheck withBefore(std::optional<QString> value) const
    {
        return RemoteTipCheck(std::move(value), expected_);
    }
    RemoteTipCheck withExpected(std::optional<QString> value) const
    {
        return RemoteTipCheck(before_, std::move(value));
    }

    // observed: the tip read from the remote afterwards; exitCode: that of the transfer's git run when it gave a
    // result; endedAbnormally: the transfer ended with a failure (such as cancellation) instead of a git result.
    int judge(const std::optional<QString>& observed, std::optional<int> exitCode, bool endedAbnormally) const;

    QString toString() const;

    bool operator==(const RemoteTipCheck& other) const = default;

private:
    std::optional<QString> before_;
    std::optional<QString> expected_;
};

} // namespace Orvo::Domain
