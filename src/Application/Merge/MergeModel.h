#pragma once

#include "Application/Coordination/CancelRegistry.h"
#include "Application/Coordination/Operation.h"
#include "Application/Live/Loader.h"
#include "Application/Ports/Workspace/IBranchWorkspace.h"
#include "Domain/Branches/BranchInfo.h"
#include "Domain/Merge/MergeChoice.h"
#include "Domain/Merge/MergePreview.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Views/Merge/MergeOverview.h"
#include "Domain/Writes/GitWriteResult.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Application {

class MergeFlow;
class Repository;

// The merge feature of one open repository: what a merge chosen in the dialog would do, starting a confirmed merge
// through the merge flow (one at a time), and the merge in progress: its overview and message, finishing and
// aborting it. The overview and the two change flags are plain values refreshed on every applied snapshot; the
// merge view model and the navigator read them from their own handlers of the same signal. UI thread only; lives
// as long as its Repository.
class MergeModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(Orvo::Application::LoaderBase* preview READ previewLoader CONSTANT FINAL)
    Q_PROPERTY(Orvo::Application::Operation* busy READ busyOperation CONSTANT FINAL)

public:
    using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;
    using WriteTask = QCoro::Task<std::optional<Domain::GitWriteResult>>;

    // Without a workspace no preview is read.
    MergeModel(Repository& repository, std::shared_ptr<IBranchWorkspace> workspace, MergeFlow& flow,
        QObject* parent = nullptr);

    Loader<Domain::MergePreview>& preview() noexcept { return preview_; }
    LoaderBase* previewLoader() noexcept { return &preview_; }
    Operation& busy() noexcept { return busy_; }
    Operation* busyOperation() noexcept { return &busy_; }

    // The merge in progress as last applied.
    const Domain::MergeOverview& overview() const noexcept { return overview_; }
    // The last applied snapshot belongs to another merge (or to none) than the one before.
    bool mergeChanged() const noexcept { return mergeChanged_; }
    // A merge appeared or changed, and one is in progress.
    bool isNewMerge() const noexcept { return isNewMerge_; }

    // The pending merge's message, ready for editing; the empty text without one.
    QString message() const;
    // The merge can be finished with this message: writable with a supported merge, no conflicted file, no file
    // that still holds markers, a commit identity, and a valid message.
    bool canFinish(const QString& message) const;
    // Commits the merge; none when it cannot be finished.
    WriteTask finishAsync(QString message);
    // Aborts the merge; none when no supported merge can be written.
    WriteTask abortAsync();

    // Reads what the chosen merge would do, unless the same preview is already shown.
    void readPreview(const Domain::MergeChoice& choice);
    void clearPreview();

    // Runs the merge flow; none while one runs already. Cancelling everything the repository runs stops the flow
    // between its steps.
    WriteTask startAsync(Domain::MergeChoice choice, Domain::MergePreview preview);
    // Stops the merge flow that runs: no further step starts, and the write under way is cancelled through the
    // writer's token, as the status bar's Cancel does, so git and its hooks end and the write is judged by the read
    // after it. Nothing without a running flow.
    void cancel();

private:
    void follow(const Snapshot& snapshot, const Snapshot& previous);

    Repository& repository_;
    std::shared_ptr<IBranchWorkspace> workspace_;
    MergeFlow& flow_;
    Loader<Domain::MergePreview> preview_;
    Operation busy_;
    CancelRegistry::Registration busyCancel_;
    Domain::MergeOverview overview_;
    bool mergeChanged_ = false;
    bool isNewMerge_ = false;
    // What the last preview was asked for.
    std::optional<QString> previewHead_;
    std::optional<QString> previewBranch_;
    std::optional<Domain::BranchInfo> previewInto_;
    std::optional<Domain::BranchInfo> previewFrom_;
};

} // namespace Orvo::Application
