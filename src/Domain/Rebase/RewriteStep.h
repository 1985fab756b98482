#pragma once

#include <QString>

namespace Orvo::Domain {

// What happens to one commit when the history is rewritten.
enum class RewriteAction {
    Pick = 0,
    Reword = 1,
    Squash = 2,
    Fixup = 3,
    Drop = 4,
};

// One commit of a history rewrite with the action and the message it will carry.
struct RewriteStep {
    QString id;
    QString subject;
    // The commit's full message as committed.
    QString original;
    RewriteAction action = RewriteAction::Pick;
    QString message;

    // Squashed or fixed up into the commit before it.
    bool isFolded() const noexcept { return action == RewriteAction::Squash || action == RewriteAction::Fixup; }

    bool operator==(const RewriteStep& other) const = default;
};

} // namespace Orvo::Domain
