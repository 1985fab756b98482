#pragma once

#include "Application/Coordination/Operation.h"
#include "Application/Live/Loader.h"
#include "Application/Ports/Workspace/IBranchWorkspace.h"
#include "Domain/Branches/BranchAction.h"
#include "Domain/Branches/BranchCatalog.h"
#include "Domain/Branches/BranchInfo.h"
#include "Domain/Branches/BranchMove.h"
#include "Domain/Branches/BranchOperation.h"
#include "Domain/Branches/GoToQuestion.h"
#include "Domain/History/HistoryCommit.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Writes/GitWriteResult.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Orvo::Application {

class Repository;
class StatusBarState;

// Everything the user does with branches in one open repository: the branch picker's catalog, switching to a local
// or remote branch, creating, renaming and deleting branches, going to a commit picked in the history, and the
// question asked before HEAD leaves detached commits that no branch holds. Reads go through the branch workspace;
// every write is a request the repository writer builds from its current snapshot. UI thread only.
class BranchesModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(Orvo::Application::LoaderBase* branches READ branchesLoader CONSTANT FINAL)
    Q_PROPERTY(bool isAsking READ isAsking NOTIFY askingChanged FINAL)
    Q_PROPERTY(QString keptName READ keptName NOTIFY askingChanged FINAL)

public:
    using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;
    using WriteTask = QCoro::Task<std::optional<Domain::GitWriteResult>>;
    // A branch move to perform, with the write result it ends with (none when nothing was written).
    using MoveRun = std::function<WriteTask()>;

    // A move held back until the user answers whether to keep the detached commits it would leave behind.
    struct DetachedMove {
        // The repository root and the detached HEAD commit when the question was asked.
        QString root;
        std::optional<QString> head;
        // The move itself; two questions are the same only when they hold the very same move.
        std::shared_ptr<const MoveRun> run;

        bool operator==(const DetachedMove& other) const
        {
            return root == other.root && head == other.head && run == other.run;
        }
    };

    // Without a workspace the catalog is never read.
    BranchesModel(Repository& repository, std::shared_ptr<IBranchWorkspace> workspace,
        std::shared_ptr<StatusBarState> statusBar, QObject* parent = nullptr);
    ~BranchesModel() override;

    Loader<Domain::BranchCatalog>& branches() noexcept { return *branches_; }
    LoaderBase* branchesLoader() noexcept { return branches_.get(); }
    // The keep-then-leave sequence runs.
    Operation& busy() noexcept { return busy_; }

    // The move waiting for the left-behind-commits question; every assignment notifies.
    const std::optional<DetachedMove>& asking() const noexcept { return asking_; }
    void setAsking(std::optional<DetachedMove> move);
    bool isAsking() const noexcept { return asking_.has_value(); }
    // The name proposed for a branch keeping the detached commits ("kept-from-" and the short id, made unique);
    // empty without a question.
    QString keptName() const;

    // Switches to the branch; for a remote branch, to its local namesake or a new one tracking it.
    WriteTask switchToAsync(Domain::BranchInfo branch);
    // Performs the move; a new branch from a remote branch first downloads its Git LFS content.
    WriteTask moveAsync(Domain::BranchInfo branch, Domain::BranchMove move);
    // Going to a commit may start.
    bool canGoTo() const;
    // The go-to-commit dialog's question; none when there is nothing to ask (the status line says why).
    QCoro::Task<std::optional<Domain::GoToQuestion>> goToAsync(Domain::HistoryCommit commit);
    // A remote branch always asks; a local one is deleted at once and asks only when git wants it forced.
    QCoro::Task<bool> requestDeleteAsync(Domain::BranchInfo branch);
    WriteTask deleteAsync(Domain::BranchInfo branch, bool force);
    WriteTask renameAsync(Domain::BranchInfo branch, QString newName);
    WriteTask writeAsync(Domain::BranchAction action, Domain::BranchOperation operation);
    // Runs the move, or, when HEAD is detached at commits no branch holds, holds it back and asks first.
    WriteTask leaveDetachedThenAsync(MoveRun run);
    // A new branch that moves HEAD away from its commit asks first as above; any other creation runs at once.
    WriteTask createAsync(Domain::BranchOperation operation, MoveRun run);
    // Keeps the detached commits on a new branch, then performs the move asked about. A sentence for the dialog
    // when that could not happen; none otherwise, and none when a keep already runs.
    QCoro::Task<std::optional<QString>> keepThenLeaveAsync(QString name);
    // Performs the move asked about without keeping the commits; a sentence when the question went stale.
    QCoro::Task<std::optional<QString>> leaveBehindAsync();

signals:
    void askingChanged();

private:
    QCoro::Task<std::optional<QString>> keepAsync(QString name);
    // The question still fits the repository: same root and the same detached HEAD.
    bool stillFits(const DetachedMove& move) const;

    Repository& repository_;
    std::shared_ptr<StatusBarState> statusBar_;
    std::unique_ptr<Loader<Domain::BranchCatalog>> branches_;
    Operation busy_;
    std::optional<DetachedMove> asking_;
};

} // namespace Orvo::Application
