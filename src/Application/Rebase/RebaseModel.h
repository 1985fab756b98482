#pragma once

#include "Application/Coordination/Operation.h"
#include "Application/Live/Loader.h"
#include "Application/Ports/Workspace/IBranchWorkspace.h"
#include "Domain/Branches/BranchInfo.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Views/Merge/RebaseOverview.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Domain/Writes/RebaseChoice.h"
#include "Domain/Writes/RebasePreview.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Application {

class Repository;

// The rebase of the current branch: what a rebase onto another branch would do, starting it, turning the choice
// around by switching to the other branch, and following a rebase in progress (its overview, its message) until it
// is continued, skipped or aborted. Every write is built by the repository's writer from the snapshot current when it
// runs; no result means the writer refused (its sentence is in the status line) or there was no snapshot.
// Overview, isNewRebase and stopChanged are plain values brought up to date before any later receiver of the
// repository's snapshotApplied runs. Lives on the UI thread as long as its Repository.
class RebaseModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(Orvo::Application::LoaderBase* preview READ previewLoader CONSTANT FINAL)
    Q_PROPERTY(Orvo::Application::Operation* busy READ busyOperation CONSTANT FINAL)

public:
    using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;
    using WriteTask = QCoro::Task<std::optional<Domain::GitWriteResult>>;

    // Without a workspace no preview is ever read.
    RebaseModel(Repository& repository, std::shared_ptr<IBranchWorkspace> workspace, QObject* parent = nullptr);

    // The rebase in progress as last applied; the empty overview before the first snapshot.
    const Domain::RebaseOverview& overview() const noexcept { return overview_; }
    // The last applied snapshot shows a rebase other than the one before it.
    bool isNewRebase() const noexcept { return isNewRebase_; }
    // The rebase stopped at another step than in the snapshot before.
    bool stopChanged() const noexcept { return stopChanged_; }
    // What the rebase chosen in the dialog would do.
    Loader<Domain::RebasePreview>& preview() noexcept { return preview_; }
    LoaderBase* previewLoader() noexcept { return &preview_; }
    // Starting and turning around, one at a time.
    Operation& busy() noexcept { return busy_; }
    Operation* busyOperation() noexcept { return &busy_; }

    // The stopped step's message as proposed in the message box; empty without one.
    QString message() const;
    // A supported rebase runs here, no file is in conflict or holds markers, git knows who commits, and the message
    // is one a commit accepts.
    bool canContinue(const QString& message) const;
    // Continues with the message when canContinue; otherwise writes nothing.
    WriteTask continueAsync(QString message);
    // Skips the stopped step while a supported rebase runs; otherwise writes nothing.
    WriteTask skipAsync();
    // Aborts the rebase while a supported one runs; otherwise writes nothing.
    WriteTask abortAsync();

    // Reads what the chosen rebase would do, unless the preview shown is already of this HEAD and target.
    void readPreview(const Domain::RebaseChoice& choice);
    // Clears the preview and forgets what it was read for.
    void clearPreview();
    // Rebases the current branch onto the target as the user previewed it at targetHead. Nothing while a start or a
    // turn-around runs.
    WriteTask startAsync(Domain::BranchInfo target, QString targetHead);
    // Stops the start or turn-around that runs: the write under way is cancelled through the writer's token, as the
    // status bar's Cancel does, so git and its hooks end and the write is judged by the read after it. Nothing
    // while none runs.
    void cancel();
    // Switches to the branch instead (the rebase the other way round is then chosen there). None when the switch
    // succeeded, once the branch list shows the new current branch; otherwise the sentence for the dialog's notice.
    // Nothing while a start or a turn-around runs.
    QCoro::Task<std::optional<QString>> turnAroundAsync(QString branch);

private:
    void follow(const Snapshot& snapshot, const Snapshot& previous);
    WriteTask startNowAsync(Domain::BranchInfo target, QString targetHead);
    QCoro::Task<std::optional<QString>> switchNowAsync(QString branch);

    Repository& repository_;
    std::shared_ptr<IBranchWorkspace> workspace_;
    Domain::RebaseOverview overview_;
    Loader<Domain::RebasePreview> preview_;
    Operation busy_;
    bool isNewRebase_ = false;
    bool stopChanged_ = false;
    // What the preview shown was last asked for: HEAD and the target branch.
    std::optional<QString> previewHead_;
    std::optional<Domain::BranchInfo> previewOnto_;
};

} // namespace Orvo::Application
