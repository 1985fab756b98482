#pragma once

#include "Application/Live/StatusFiles.h"
#include "Application/Ports/Threading/IViewDispatcher.h"
#include "Application/Ports/Workspace/ILiveRepositoryWorkspace.h"
#include "Domain/Diff/DisplayLines.h"
#include "Domain/Diff/FileDiff.h"
#include "Domain/Diff/PatchAction.h"
#include "Domain/Paths/GitPath.h"
#include "Domain/Status/FileStatus.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Status/SnapshotChange.h"
#include "Domain/Status/StatusDelta.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Domain/Writes/WriteActions.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace Orvo::Application {

class Repository;

// The file status page of one open repository: the staged and unstaged lists, kept in step with every snapshot the
// session shows, and the status actions (stage, unstage, discard, commit, submodule update, partial patches) as
// writes through the repository's writer. Lives on the UI thread as long as its Repository; only the sorting of the
// lists and the planning of their edits run on the thread pool.
//
// A full show replaces both list objects and raises replaced(). An incremental update edits the same objects in
// place, at most 64 edits per turn of the view dispatcher, while isApplyingEdits() is true at every row signal; a
// cancelled one puts back new lists with the rows from before it and raises replaced().
class StatusModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(Orvo::Application::StatusFiles* staged READ stagedList NOTIFY replaced FINAL)
    Q_PROPERTY(Orvo::Application::StatusFiles* unstaged READ unstagedList NOTIFY replaced FINAL)
    Q_PROPERTY(bool isApplyingEdits READ isApplyingEdits NOTIFY isApplyingEditsChanged FINAL)

public:
    using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;
    // Reads one file's diff: (preview, token) to the diff, or none when the read was refused or went stale.
    using DiffRead = std::function<QCoro::Task<std::optional<Domain::FileDiff>>(bool, Domain::CancellationToken)>;
    using WriteTask = QCoro::Task<std::optional<Domain::GitWriteResult>>;

    // Edits applied in one turn of the UI thread.
    static constexpr int editsPerTurn = 64;

    // The workspace may be absent: the model then reads no diffs.
    StatusModel(Repository& repository, std::shared_ptr<IViewDispatcher> dispatcher,
        std::shared_ptr<ILiveRepositoryWorkspace> workspace, QObject* parent = nullptr);

    Repository& repository() const noexcept { return repository_; }
    StatusFiles& staged() const noexcept { return *staged_; }
    StatusFiles& unstaged() const noexcept { return *unstaged_; }
    StatusFiles* stagedList() const noexcept { return staged_.get(); }
    StatusFiles* unstagedList() const noexcept { return unstaged_.get(); }
    // The list objects themselves, so that a holder keeps one alive after it was replaced.
    const std::shared_ptr<StatusFiles>& stagedFiles() const noexcept { return staged_; }
    const std::shared_ptr<StatusFiles>& unstagedFiles() const noexcept { return unstaged_; }
    bool isApplyingEdits() const noexcept { return applyingEdits_; }

    // The snapshot shows conflicts being resolved in a way the system supports.
    bool isResolving() const;
    bool canStage() const;
    bool canDiscard() const;
    // The repository can write, files are staged, the snapshot knows the author and the committer, and the message
    // is valid.
    Q_INVOKABLE bool canCommit(const QString& message) const;
    QStringList submodulesToUpdate() const;
    bool canUpdateSubmodules() const;
    // The recovery indexes a stopped write left, which block every other write (empty without a snapshot), and
    // whether they can be set aside now: the repository is writable apart from them.
    QStringList recoveryIndexes() const;
    // A program that no longer runs left "index.lock": it goes with the recovery indexes, or alone without them.
    bool hasStaleIndexLock() const;
    bool canSetAsideRecoveryIndexes() const;

    // Each write is built from the snapshot current when the writer runs it; none when the writer wrote nothing.
    WriteTask stageAsync(QList<Domain::FileStatus> rows);
    WriteTask unstageAsync(QList<Domain::FileStatus> rows);
    WriteTask discardAsync(QList<Domain::GitPath> paths);
    WriteTask commitAsync(QString message);
    WriteTask updateSubmodulesAsync();
    // Keeps for review or deletes the named recovery indexes (as the snapshot listed them), with the stale
    // "index.lock" the snapshot shows; without names, removes that lock alone.
    WriteTask setAsideRecoveryIndexesAsync(Domain::RecoveryIndexAction action, QStringList names);
    // The chosen rows of the shown diff's display lines as a partial patch of the file; a selection of exactly one
    // whole change block is sent as a block, anything else as lines.
    WriteTask patchAsync(
        Domain::FileStatus file, Domain::DisplayLines lines, QList<int> rows, Domain::PatchAction action);

    // The read function of the working diff pane for the row on that side; none without a workspace or snapshot.
    std::optional<DiffRead> diffOf(const Domain::FileStatus& row, bool staged) const;

    // Shows the snapshot in full (new lists) or by edits in place; calls applied once the lists show it. Ends with
    // OperationCanceledException when the token was cancelled on the way.
    QCoro::Task<> showAsync(Snapshot snapshot, bool incremental, Domain::CancellationToken token,
        std::function<void()> applied, Domain::SnapshotChange change);

    // The paths the selector gives for the rows, each set of equal bytes once, in first-seen order.
    static QList<Domain::GitPath> pathsOf(
        const QList<Domain::FileStatus>& rows, QList<Domain::GitPath> (Domain::FileStatus::*selector)() const);

signals:
    // Both list objects were replaced: views bind to the new ones.
    void replaced();
    // An incremental update is about to edit the lists in place.
    void editing();
    // An incremental update finished editing the lists.
    void edited();
    // An incremental update is complete, with the change of the snapshot it showed.
    void settled(const Orvo::Domain::SnapshotChange& change);
    void isApplyingEditsChanged();

private:
    // Both sides of a snapshot's status rows, each in path byte order.
    struct Sides {
        QList<StatusFiles::Row> staged;
        QList<StatusFiles::Row> unstaged;
    };
    // The edits that turn each shown list into the new snapshot's, and the rows the lists showed before them.
    struct Plans {
        QList<Domain::StatusDelta::Edit> staged;
        QList<Domain::StatusDelta::Edit> unstaged;
        QList<StatusFiles::Row> stagedBefore;
        QList<StatusFiles::Row> unstagedBefore;
    };

    // On the thread pool, leaving the live lists untouched; both end with a cancellation when the token is cancelled
    // before they start.
    static QCoro::Task<Sides> sidesOnPool(Snapshot snapshot, Domain::CancellationToken token);
    static QCoro::Task<Plans> plansOnPool(Snapshot snapshot, QList<StatusFiles::Row> shownStaged,
        QList<StatusFiles::Row> shownUnstaged, Domain::CancellationToken token);
    QCoro::Task<> updateAsync(Snapshot snapshot, Domain::CancellationToken token, std::function<void()> applied,
        Domain::SnapshotChange change);
    QCoro::Task<> applyEditsAsync(
        std::shared_ptr<StatusFiles> list, QList<Domain::StatusDelta::Edit> edits, Domain::CancellationToken token);
    // Applies one chunk on the UI thread, unless the token was cancelled by then.
    void applyChunk(
        StatusFiles& list, const QList<Domain::StatusDelta::Edit>& chunk, const Domain::CancellationToken& token);
    void setApplyingEdits(bool applying);
    void replaceLists(QList<StatusFiles::Row> staged, QList<StatusFiles::Row> unstaged);
    const Snapshot& snapshot() const;

    Repository& repository_;
    std::shared_ptr<IViewDispatcher> dispatcher_;
    std::shared_ptr<ILiveRepositoryWorkspace> workspace_;
    std::shared_ptr<StatusFiles> staged_;
    std::shared_ptr<StatusFiles> unstaged_;
    bool applyingEdits_ = false;
};

} // namespace Orvo::Application
