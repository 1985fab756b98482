#pragma once

#include "Application/Ports/Workspace/IBranchWorkspace.h"
#include "Domain/History/HistoryCommit.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Writes/GitWriteResult.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Application {

class Repository;

// The cherry-pick dialog of a commit chosen in the history: whether the current branch already holds it, the
// dialog's title, question and refusal, and the cherry-pick written through the repository's writer. Keeps the last
// asked commit until the next ask. Not observable. UI thread only; lives as long as its Repository.
class CherryPickModel final : public QObject {
    Q_OBJECT

public:
    using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;
    using WriteTask = QCoro::Task<std::optional<Domain::GitWriteResult>>;

    // Without a workspace containment is never read.
    CherryPickModel(Repository& repository, std::shared_ptr<IBranchWorkspace> workspace, QObject* parent = nullptr);

    const std::optional<Domain::HistoryCommit>& commit() const noexcept { return commit_; }
    // The current branch already holds the commit; false when that could not be read.
    bool alreadyContained() const noexcept { return alreadyContained_; }

    // Reads whether the current branch holds the commit, then makes it the asked one.
    QCoro::Task<> askAsync(Domain::HistoryCommit commit);

    // Each empty without a commit.
    QString title() const;
    QString question() const;
    QString refusal() const;
    bool canCherryPick() const;

    // Applies the commit's change again as a new commit on the current branch.
    WriteTask cherryPickAsync(Domain::HistoryCommit commit);

private:
    Repository& repository_;
    std::shared_ptr<IBranchWorkspace> workspace_;
    std::optional<Domain::HistoryCommit> commit_;
    bool alreadyContained_ = false;
};

} // namespace Orvo::Application
