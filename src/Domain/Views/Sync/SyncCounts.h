#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace Orvo::Domain {

struct RepositorySyncState;

// What the sync panel says about the commits to push and to pull.
struct SyncCounts {

    // Commits to push.
    std::optional<int> ahead;
    // Commits to pull.
    std::optional<int> behind;
    // The ahead/behind sentence.
    QString text;
    // "Fetched " and the time, or empty.
    QString fetchedText;
    // The upstream's name when the branch was rewritten after it was pushed.
    std::optional<QString> rewrittenUpstream;

    // Nothing known yet: "Ahead / behind unknown".
    static SyncCounts empty();
    static SyncCounts from(
        const RepositorySyncState& state, const std::optional<QDateTime>& lastFetch, const QDateTime& now);
    // "↑ 2 ahead  ·  ↓ 0 behind", "main is not on origin yet" or "Ahead / behind unknown".
    static QString describe(const RepositorySyncState& state);

    bool hasPullCount() const noexcept { return behind.has_value() && *behind > 0; }
    bool suggestsPull() const noexcept { return hasPullCount() && !rewrittenUpstream.has_value(); }
    bool hasPushCount() const noexcept { return ahead.has_value() && *ahead > 0; }
    bool hasFetchedText() const noexcept { return !fetchedText.isEmpty(); }
    // "Pull · 3" or "Pull".
    QString pullLabel() const;
    // "Push · 2" or "Push".
    QString pushLabel() const;
    QString pullTip() const;

    bool operator==(const SyncCounts& other) const = default;
};

} // namespace Orvo::Domain
