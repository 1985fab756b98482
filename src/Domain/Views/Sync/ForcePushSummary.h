#pragma once

#include "Domain/Sync/RepositorySyncState.h"

#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Domain {

struct RepositorySnapshot;

// The force-push banner and its confirmation, for a branch that was rewritten after it was pushed.
struct ForcePushSummary {

    std::optional<RepositorySyncState> state;
    std::shared_ptr<const RepositorySnapshot> snapshot;

    bool shows() const;
    // The current branch; empty without one.
    QString branch() const;
    QString upstream() const;
    int ahead() const noexcept { return state ? state->ahead.value_or(0) : 0; }
    int behind() const noexcept { return state ? state->behind.value_or(0) : 0; }
    // "main no longer matches origin/main".
    QString title() const;
    QString text() const;
    // "Replace origin/main with main?"
    QString confirmTitle() const;
    QString confirmText() const;

    bool operator==(const ForcePushSummary& other) const = default;
};

} // namespace Orvo::Domain
