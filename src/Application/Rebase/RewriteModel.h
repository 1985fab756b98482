#pragma once

#include "Application/Ports/Workspace/IBranchWorkspace.h"
#include "Domain/History/HistoryCommit.h"
#include "Domain/Rebase/RewriteDraft.h"
#include "Domain/Rebase/RewriteRange.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Writes/GitWriteResult.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Application {

class Repository;

// The edit of the current branch's commits after a commit chosen in the history (reorder, reword, squash, fixup,
// drop): the commits read for it, the user's draft, the dialog's texts and refusal, and the rewrite written through
// the repository's writer from the snapshot current when it runs. Keeps the last opened edit until the next open.
// Not observable: the dialog reads it when it opens and when its commands re-evaluate. UI thread only; lives as long
// as its Repository.
class RewriteModel final : public QObject {
    Q_OBJECT

public:
    using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;
    using WriteTask = QCoro::Task<std::optional<Domain::GitWriteResult>>;

    // Without a workspace nothing is ever read.
    RewriteModel(Repository& repository, std::shared_ptr<IBranchWorkspace> workspace, QObject* parent = nullptr);

    // The commit chosen in the history; the edit covers the commits after it.
    const std::optional<Domain::HistoryCommit>& commit() const noexcept { return commit_; }
    // The commits read for the edit; none before a read, after a failed one, or when the commit is not on the branch.
    const std::optional<Domain::RewriteRange>& range() const noexcept { return range_; }
    // The user's edit; the dialog replaces it with every change.
    const Domain::RewriteDraft& draft() const noexcept { return draft_; }
    void setDraft(Domain::RewriteDraft draft) { draft_ = std::move(draft); }
    // The warning that some of the commits are already on the upstream; empty otherwise.
    const QString& pushed() const noexcept { return pushed_; }
    // The last read of the commits failed.
    bool readFailed() const noexcept { return readFailed_; }

    // "Edit commits on " and the current branch; empty when detached or without a snapshot.
    QString title() const;
    // How many commits the edit covers, from which; empty before commits were read.
    QString subtitle() const;
    // Why the edit may not run; empty when it may.
    QString refusal() const;
    bool canRewrite() const;

    // Reads the commits after the commit and starts a draft that keeps them all as they are.
    QCoro::Task<> openAsync(Domain::HistoryCommit commit);
    // Writes the draft's plan over the commits read; without them writes nothing.
    WriteTask rewriteAsync();

private:
    Repository& repository_;
    std::shared_ptr<IBranchWorkspace> workspace_;
    std::optional<Domain::HistoryCommit> commit_;
    std::optional<Domain::RewriteRange> range_;
    Domain::RewriteDraft draft_;
    QString pushed_;
    bool readFailed_ = false;
};

} // namespace Orvo::Application
