#pragma once

#include "Application/Ports/Workspace/IBranchWorkspace.h"
#include "Domain/History/HistoryCommit.h"
#include "Domain/Paths/GitPath.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Status/ResetMode.h"
#include "Domain/Writes/GitWriteResult.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace Orvo::Application {

class Repository;

// The reset dialog of a commit chosen in the history: how far the current branch would move back, the untracked
// files a hard reset would overwrite, the dialog's title, summary, warnings and refusal, and the reset written through
// the repository's writer. What was read is stored together once every read ended, with the HEAD the question was
// asked at, so that a branch that moved since is refused. Not observable. UI thread only; lives as long as its
// Repository.
class ResetModel final : public QObject {
    Q_OBJECT

public:
    using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;
    using WriteTask = QCoro::Task<std::optional<Domain::GitWriteResult>>;

    // Without a workspace nothing is ever read.
    ResetModel(Repository& repository, std::shared_ptr<IBranchWorkspace> workspace, QObject* parent = nullptr);

    // The commit the branch would be reset to.
    const std::optional<Domain::HistoryCommit>& target() const noexcept { return target_; }
    // The paths the target has that the index does not; none when not read.
    const std::optional<QList<Domain::GitPath>>& untracked() const noexcept { return untracked_; }
    // The ignored files a hard reset to the target would overwrite or remove; none when not read.
    const std::optional<QList<Domain::GitPath>>& ignored() const noexcept { return ignored_; }
    // HEAD when the question was asked.
    const std::optional<QString>& askedHead() const noexcept { return askedHead_; }
    // How many commits the branch moves back; none when not read or the target is not on the branch.
    std::optional<std::int32_t> distance() const noexcept { return distance_; }
    // A read of the question failed.
    bool distanceFailed() const noexcept { return distanceFailed_; }

    // Reads how far the branch moves back and which paths the target adds, then makes it the asked target.
    QCoro::Task<> askAsync(Domain::HistoryCommit target);

    // "Reset <branch> to <short id>?"; empty without a target.
    QString title() const;
    // Why the reset may not run; empty when it may.
    QString refusal() const;
    bool canReset() const;
    // Where the branch moves from and to; empty until a distance was read.
    QString summary() const;
    // What a hard reset loses: changed files, and untracked files (ignored ones too) the target has a file or folder
    // in place of.
    QString loss() const;
    // The warning that some of the commits leaving the branch are already on the upstream; empty otherwise.
    QString pushed() const;

    // Moves the current branch to the commit; the mode says what happens to the index and the working tree.
    WriteTask resetAsync(Domain::HistoryCommit commit, Domain::ResetMode mode);

private:
    QString branchName() const;

    Repository& repository_;
    std::shared_ptr<IBranchWorkspace> workspace_;
    std::optional<Domain::HistoryCommit> target_;
    std::optional<QList<Domain::GitPath>> untracked_;
    std::optional<QList<Domain::GitPath>> ignored_;
    std::optional<QString> askedHead_;
    std::optional<std::int32_t> distance_;
    bool distanceFailed_ = false;
};

} // namespace Orvo::Application
