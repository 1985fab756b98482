#pragma once

#include "Application/Coordination/CancelRegistry.h"
#include "Application/Coordination/Requery.h"
#include "Application/Live/RepositoryServices.h"
#include "Application/Live/RepositoryWriter.h"
#include "Application/Live/StatusModel.h"
#include "Application/Live/WorkingFilesModel.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Views/RepositoryHeader.h"

#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace Orvo::Application {

class AmendModel;
class BlameModel;
class BranchesModel;
class CoAuthorsModel;
class ConflictsModel;
class CherryPickModel;
class FileVersionsModel;
class RepositoryDetailsModel;
class StashesModel;
class TagsModel;
class HistoryModel;
class RemotesModel;
class MergeModel;
class RemoteSettingsModel;
class PickModel;
class RebaseModel;
class ResetModel;
class RevertModel;
class RewriteModel;
struct RepositoryFeatures;

// The observable root of one open repository: the last applied snapshot, the activity flags every read and write
// guard consults, the header texts, and the per-repository objects (the command re-query list, the cancel
// registry, the writer, the status page's models, one model per feature). The feature models are made by
// Shell/RepositoryFeatures.cpp, which alone includes them all; this header only names them. The session makes a new one
// for every open and close, so nothing is carried from one repository to the next. Without a snapshot it is the empty
// repository shown when nothing is open, never writable.
//
// A setter does nothing when the value is equal. Otherwise it stores the value, raises what depends on it and then
// its own changed signal: isReading and isWriting raise isBusyChanged, then canWriteChanged and a re-query pass;
// needsReview raises canWriteChanged and a re-query pass. UI thread only.
class Repository final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A repository belongs to the session.")
    Q_PROPERTY(bool isReading READ isReading WRITE setIsReading NOTIFY isReadingChanged FINAL)
    Q_PROPERTY(bool isWriting READ isWriting WRITE setIsWriting NOTIFY isWritingChanged FINAL)
    Q_PROPERTY(bool needsReview READ needsReview WRITE setNeedsReview NOTIFY needsReviewChanged FINAL)
    Q_PROPERTY(bool hasRepository READ hasRepository NOTIFY hasRepositoryChanged FINAL)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged FINAL)
    Q_PROPERTY(bool canWrite READ canWrite NOTIFY canWriteChanged FINAL)
    Q_PROPERTY(bool hasMerge READ hasMerge NOTIFY hasMergeChanged FINAL)
    Q_PROPERTY(bool hasRebase READ hasRebase NOTIFY hasRebaseChanged FINAL)
    Q_PROPERTY(bool hasStashConflicts READ hasStashConflicts NOTIFY hasStashConflictsChanged FINAL)
    Q_PROPERTY(bool hasPick READ hasPick NOTIFY hasPickChanged FINAL)

public:
    using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;

    // Without a workspace (hasWorkspace false) the repository never becomes writable.
    Repository(RepositoryServices services, bool hasWorkspace, QObject* parent = nullptr);
    ~Repository() override;

    // The last applied snapshot; none before the first.
    const Snapshot& snapshot() const noexcept { return snapshot_; }
    // The header texts of the snapshot; headerChanged only when they change.
    const Domain::RepositoryHeader& header() const noexcept { return header_; }

    // An open or refresh read runs.
    bool isReading() const noexcept { return isReading_; }
    void setIsReading(bool value);
    // A write runs.
    bool isWriting() const noexcept { return isWriting_; }
    void setIsWriting(bool value);
    // The last write's outcome could not be confirmed: writes are refused until a refresh clears it.
    bool needsReview() const noexcept { return needsReview_; }
    void setNeedsReview(bool value);
    // The session stopped: results that arrive later are not applied. Set once, never cleared.
    bool isRetired() const noexcept { return isRetired_; }
    void retire() noexcept { isRetired_ = true; }

    bool hasRepository() const noexcept { return snapshot_ != nullptr; }
    bool isBusy() const noexcept { return isReading_ || isWriting_; }
    bool hasMerge() const noexcept;
    bool hasRebase() const noexcept;
    // Conflicts left without an operation, as applying a stash leaves them.
    bool hasStashConflicts() const noexcept;
    // A cherry-pick or a revert in progress.
    bool hasPick() const noexcept;
    // A workspace, a snapshot, and neither reading, writing nor waiting for review.
    bool isWritable() const noexcept;
    // Writable, and the snapshot shows no state that ordinary writes cannot handle.
    bool canWrite() const noexcept;
    bool canMerge() const;
    bool canRebase() const noexcept;
    bool canStartOperation() const noexcept;
    bool canFinishPick() const noexcept;
    bool canResolve() const;

    // The clock the per-repository models read.
    const std::shared_ptr<TimeProvider>& time() const noexcept { return services_.time; }
    const RepositoryServices& services() const noexcept { return services_; }

    // Makes the snapshot current: the header, hasRepository, the operation flags that changed, snapshotApplied,
    // settled, then canWriteChanged and a re-query pass.
    void apply(Snapshot snapshot);
    // Ends a refresh: clears needsReview, and lets the remotes model read the synchronisation state again when the
    // last snapshot did not already start a read and none runs. Defined with the feature models.
    void completeRefresh();

    Requery& requery() noexcept { return requery_; }
    CancelRegistry& cancelRegistry() noexcept { return cancelRegistry_; }
    RepositoryWriter& writer() noexcept { return *writer_; }
    // The staged and unstaged lists of the file status page and the status actions.
    StatusModel& status() noexcept { return *status_; }
    // The status page's file actions: full paths, the missing-file notice, ignore rules.
    WorkingFilesModel& workingFiles() noexcept { return *workingFiles_; }
    // The blame of one file; live refresh re-reads it when the file changes.
    BlameModel& blame() noexcept;
    // Saving, restoring and undoing a file as it was at a commit.
    FileVersionsModel& fileVersions() noexcept;
    // The details dialog's history counts, people and contents.
    RepositoryDetailsModel& details() noexcept;
    // The tag list and the tag writes.
    TagsModel& tags() noexcept;
    // The stash list and the stash writes.
    StashesModel& stashes() noexcept;
    // The history and search pages.
    HistoryModel& history() noexcept;
    // The sync target, its overview and the synchronisation writes.
    RemotesModel& remotes() noexcept;
    // The conflicted and resolved files, the open conflicted file and the resolution writes.
    ConflictsModel& conflicts() noexcept;
    // The remotes dialog: the remotes, their validation, and the remote writes.
    RemoteSettingsModel& remoteSettings() noexcept;
    // The branch catalog, the branch writes, going to a commit and the question before leaving detached commits.
    BranchesModel& branches() noexcept;
    // Merge previews, the merge flow and the merge in progress.
    MergeModel& merge() noexcept;
    // The commit composer's amend mode.
    AmendModel& amend() noexcept;
    // The people the commit composer offers as co-authors.
    CoAuthorsModel& coAuthors() noexcept;
    // The rebase of the current branch, and one in progress.
    RebaseModel& rebase() noexcept;
    // The edit of the current branch's commits after a chosen commit.
    RewriteModel& rewrite() noexcept;
    // A cherry-pick or revert in progress.
    PickModel& pick() noexcept;
    // The revert, cherry-pick and reset dialogs of a commit chosen in the history.
    RevertModel& revert() noexcept;
    CherryPickModel& cherryPick() noexcept;
    ResetModel& reset() noexcept;

signals:
    // Every apply raises snapshotApplied and then, once all its receivers returned, settled; both carry the new
    // snapshot and the one before (none before the first).
    void snapshotApplied(Snapshot snapshot, Snapshot previous);
    void settled(Snapshot snapshot, Snapshot previous);
    void headerChanged();
    void isReadingChanged();
    void isWritingChanged();
    void needsReviewChanged();
    void hasRepositoryChanged();
    void isBusyChanged();
    void canWriteChanged();
    void hasMergeChanged();
    void hasRebaseChanged();
    void hasStashConflictsChanged();
    void hasPickChanged();

private:
    // Defined with the feature models in Shell/RepositoryFeatures.cpp, the one place that knows them all.
    struct FeaturesDeleter {
        void operator()(RepositoryFeatures* features) const noexcept;
    };
    void makeFeatures();

    bool operationIs(Domain::RepositoryOperation operation) const noexcept;
    void setHeader(Domain::RepositoryHeader header);
    void notifyActivity();
    void notifyWritability();

    RepositoryServices services_;
    bool hasWorkspace_;
    Snapshot snapshot_;
    Domain::RepositoryHeader header_;
    bool isReading_ = false;
    bool isWriting_ = false;
    bool needsReview_ = false;
    bool isRetired_ = false;
    Requery requery_;
    CancelRegistry cancelRegistry_;
    std::unique_ptr<RepositoryWriter> writer_;
    CancelRegistry::Registration writerCancel_;
    std::unique_ptr<StatusModel> status_;
    std::unique_ptr<WorkingFilesModel> workingFiles_;
    // The feature models, in the order they are made (and destroyed in reverse).
    std::unique_ptr<RepositoryFeatures, FeaturesDeleter> features_;
};

} // namespace Orvo::Application
