#pragma once

#include "Domain/History/HistoryCommit.h"
#include "Domain/Paths/GitPath.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/RebasePreview.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Orvo::Infrastructure {

// Reads what a rebase of the current branch onto another branch would do, with read-only git commands only.
class RebasePreviewReader {
public:
    // The commits a replay plan names, and how many commits it replays and drops.
    struct Plan {
        // The first replayed commit ids (at most five), newest first.
        QStringList ids;
        int replayedCount = 0;
        // Commits whose change is already on the target.
        int alreadyOnto = 0;
        bool operator==(const Plan& other) const = default;
    };

    // The branch's upstream and how many of the branch's own commits are already on it.
    struct Published {
        // Full ref name under "refs/remotes/", absent without a remote-tracking upstream.
        std::optional<QString> upstream;
        int count = 0;
        bool operator==(const Published& other) const = default;
    };

    static constexpr int listed = 5;

    explicit RebasePreviewReader(PresetGitRunner runner);

    // The preview of rebasing HEAD onto the branch with that full ref name. Throws ArgumentException "Expected the
    // full ref name of a branch." before git runs for a short name; GitCommandException and FormatException from
    // the reads fail the whole preview.
    Domain::RebasePreview read(
        const QString& root, const QString& target, const Domain::CancellationToken& token) const;

    Plan readPlan(
        const QString& root, const QString& head, const QString& onto, const Domain::CancellationToken& token) const;
    // The commits of the ids in the given order; no ids run no git.
    QList<Domain::HistoryCommit> readCommits(
        const QString& root, const QStringList& ids, const Domain::CancellationToken& token) const;
    // Paths changed on both sides since the merge base, in byte order; absent without a merge base.
    std::optional<QList<Domain::GitPath>> readBothSides(
        const QString& root, const QString& head, const QString& onto, const Domain::CancellationToken& token) const;
    // Paths that differ between two commits, in git's order.
    QList<Domain::GitPath> changed(
        const QString& root, const QString& from, const QString& to, const Domain::CancellationToken& token) const;
    Published readPublished(const QString& root, const QString& head, const QString& onto, int ownCount,
        const Domain::CancellationToken& token) const;
    // Whether the upstream is what its remote's HEAD points to; absent when no remote HEAD covers it.
    std::optional<bool> readIsDefault(
        const QString& root, const QString& upstream, const Domain::CancellationToken& token) const;

private:
    PresetGitRunner runner_;
};

} // namespace Orvo::Infrastructure
