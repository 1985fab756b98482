#pragma once

#include "Domain/Branches/BranchAction.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Domain/Writes/WriteRequests.h"
#include "Infrastructure/Git/State/HeadPair.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace Orvo::Infrastructure {

// A branch switch or creation as the branch writer carries it out: the request's names trimmed, and the rules that
// decide what git runs and how the write ended.
struct BranchChange {
    Domain::BranchAction action = Domain::BranchAction::Switch;
    QString name;
    std::optional<QString> start;
    // The remote-tracking branch the new branch tracks.
    std::optional<QString> track;
    // Switch to the new branch once it is created.
    bool switchTo = false;

    // A switch, or a creation that switches.
    bool isSwitching() const noexcept { return action == Domain::BranchAction::Switch || switchTo; }
    QString localRef() const { return QStringLiteral("refs/heads/") + name; }

    static BranchChange from(const Domain::BranchRequest& request);

    // What the branch's existence and the current branch decide before git runs: a refusal, or a switch to the
    // branch HEAD is already on; nothing when git is to run.
    std::optional<Domain::GitWriteResult> checkExisting(bool exists, const std::optional<QString>& currentBranch) const;

    // Git's arguments after "-c" "submodule.recurse=false".
    QStringList arguments() const;

    QString switchedMessage() const;

    // The success a fresh read of HEAD and the branch proves; nothing when it proves none.
    std::optional<Domain::GitWriteResult> completedResult(
        const Domain::RepositorySnapshot& state, const HeadPair& head, bool exists) const;

    // HEAD where the write found it, and no branch created (or a switch, which creates none).
    bool isUnchanged(const Domain::RepositorySnapshot& state, const HeadPair& head, bool exists) const;

    QString toString() const;

    bool operator==(const BranchChange& other) const = default;
};

} // namespace Orvo::Infrastructure
