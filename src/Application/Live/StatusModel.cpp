/*
 * Shows repository snapshots as two file lists and turns user actions into write requests. Showing
 * a snapshot sorts or plans on the thread pool, then either swaps in new lists or applies planned
 * edits in chunks, with cancellation checked between the steps. The write methods hand the
 * repository's writer a builder that receives the current snapshot, so a request carries the state
 * it expects to find. Code that resumes after a wait checks that the model still exists before
 * touching its members.
 */
#include "Application/Live/StatusModel.h"

#include "Application/Live/Repository.h"
#include "Application/Live/RepositoryWriter.h"
#include "Application/Threading/ThreadPoolTask.h"
#include "Domain/Diff/DiffBlocks.h"
#include "Domain/Errors/OrvoException.h"
#include "Domain/Presentation/Diff/HunkPatch.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/WriteRequests.h"

#include <QByteArray>
#include <QPointer>
#include <QSet>

#include <exception>
#include <utility>

namespace Orvo::Application {

using Domain::FileStatus;
using Domain::StatusDelta;

QCoro::Task<StatusModel::Sides> StatusModel::sidesOnPool(Snapshot snapshot, Domain::CancellationToken token)
{
    // The job owns the snapshot and the token through its captures and uses no member of the
    // model, so it can finish even if the model is destroyed meanwhile.
    return onThreadPool<Sides>([snapshot = std::move(snapshot), token = std::move(token)] {
        token.throwIfCancellationRequested();
        // A null snapshot, as with nothing loaded, gives two empty sides rather than an error.
        if (!snapshot)
            return Sides {};
        return Sides { .staged = StatusFiles::handlesOf(StatusDelta::ordered(snapshot->files, true)),
            .unstaged = StatusFiles::handlesOf(StatusDelta::ordered(snapshot->files, false)) };
    });
}

QCoro::Task<StatusModel::Plans> StatusModel::plansOnPool(Snapshot snapshot, QList<StatusFiles::Row> shownStaged,
    QList<StatusFiles::Row> shownUnstaged, Domain::CancellationToken token)
{
    // The lambda is mutable because the exchanges below empty its captured lists.
    return onThreadPool<Plans>([snapshot = std::move(snapshot), shownStaged = std::move(shownStaged),
                                   shownUnstaged = std::move(shownUnstaged), token = std::move(token)]() mutable {
        // Let go of the live lists' rows here, so that the first edit does not copy a whole list on the UI thread;
        // the rows before the update are kept as copies of their own.
        const QList<StatusFiles::Row> staged = std::exchange(shownStaged, {});
        const QList<StatusFiles::Row> unstaged = std::exchange(shownUnstaged, {});
        token.throwIfCancellationRequested();
        // Without a snapshot the target is an empty list, so the plans lead from the shown rows to
        // none.
        const QList<FileStatus> files = snapshot ? snapshot->files : QList<FileStatus>();
        return Plans { .staged = StatusDelta::plan(StatusFiles::rowsOf(staged), StatusDelta::ordered(files, true)),
            .unstaged = StatusDelta::plan(StatusFiles::rowsOf(unstaged), StatusDelta::ordered(files, false)),
            .stagedBefore = QList<StatusFiles::Row>(staged.cbegin(), staged.cend()),
            .unstagedBefore = QList<StatusFiles::Row>(unstaged.cbegin(), unstaged.cend()) };
    });
}

// Both lists exist from the start, empty, so the accessors that dereference them are valid before
// the first snapshot is shown.
StatusModel::StatusModel(Repository& repository, std::shared_ptr<IViewDispatcher> dispatcher,
    std::shared_ptr<ILiveRepositoryWorkspace> workspace, QObject* parent)
    : QObject(parent)
    , repository_(repository)
    , dispatcher_(std::move(dispatcher))
    , workspace_(std::move(workspace))
    , staged_(std::make_shared<StatusFiles>(StatusFiles::Ordered {}, QList<StatusFiles::Row>(), true))
    , unstaged_(std::make_shared<StatusFiles>(StatusFiles::Ordered {}, QList<StatusFiles::Row>(), false))
{
}

const StatusModel::Snapshot& StatusModel::snapshot() const
{
    return repository_.snapshot();
}

bool StatusModel::isResolving() const
{
    const Snapshot& current = snapshot();
    return current && current->hasSupportedResolution();
}

bool StatusModel::canStage() const
{
    // Resolving conflicts is enough for staging even where an ordinary write is not possible;
    // discarding and committing have no such exception.
    return repository_.canWrite() || repository_.canResolve();
}

bool StatusModel::canDiscard() const
{
    // Discarding is refused while a merge is present, even if the repository can write.
    return repository_.canWrite() && !repository_.hasMerge();
}

bool StatusModel::canCommit(const QString& message) const
{
    if (!repository_.canWrite() || staged_->count() == 0)
        return false;
    const Snapshot& current = snapshot();
    // The null check comes first because the identity is read from the snapshot.
    return current && current->hasCommitIdentity() && Domain::CommitRequest::isValidMessage(message);
}

QStringList StatusModel::submodulesToUpdate() const
{
    const Snapshot& current = snapshot();
    return current ? current->submodulesToUpdate : QStringList();
}

bool StatusModel::canUpdateSubmodules() const
{
    return repository_.canWrite() && !submodulesToUpdate().isEmpty();
}

QStringList StatusModel::recoveryIndexes() const
{
    const Snapshot& current = snapshot();
    return current ? current->recoveryIndexes : QStringList();
}

bool StatusModel::hasStaleIndexLock() const
{
    const Snapshot& current = snapshot();
    return current && current->staleIndexLock;
}

bool StatusModel::canSetAsideRecoveryIndexes() const
{
    // Asks isWritable() rather than canWrite(), since the leftovers to be set aside are themselves
    // what blocks ordinary writes. Either a recovery index or a stale lock is enough.
    return repository_.isWritable() && (!recoveryIndexes().isEmpty() || hasStaleIndexLock());
}

QList<Domain::GitPath> StatusModel::pathsOf(
    const QList<FileStatus>& rows, QList<Domain::GitPath> (FileStatus::*selector)() const)
{
    QList<Domain::GitPath> paths;
    QSet<QByteArray> seen;
    for (const FileStatus& row : rows) {
        // One row may give several paths, and two rows may share one: rows giving a, b and b, c
        // yield a, b, c.
        for (Domain::GitPath& path : (row.*selector)()) {
            if (!seen.contains(path.bytes())) {
                // The bytes are recorded before the path is moved out, as they are read from it.
                seen.insert(path.bytes());
                paths.append(std::move(path));
            }
        }
    }
    return paths;
}

StatusModel::WriteTask StatusModel::stageAsync(QList<FileStatus> rows)
{
    // Paths and the resolution flag are worked out inside the builder, so the flag follows the
    // snapshot handed to it, not the one shown when the user clicked.
    return repository_.writer().runBuiltAsync([rows = std::move(rows)](const Snapshot& current) {
        return Domain::GitWriteRequest(Domain::StageRequest { .common = { .expected = current },
            .paths = pathsOf(rows, &FileStatus::stagePaths),
            .resolution = current && current->hasSupportedResolution() });
    });
}

StatusModel::WriteTask StatusModel::unstageAsync(QList<FileStatus> rows)
{
    // Uses paths() where staging uses stagePaths(), so the two actions may name different paths
    // for the same row.
    return repository_.writer().runBuiltAsync([rows = std::move(rows)](const Snapshot& current) {
        return Domain::GitWriteRequest(
            Domain::UnstageRequest { .common = { .expected = current }, .paths = pathsOf(rows, &FileStatus::paths) });
    });
}

StatusModel::WriteTask StatusModel::discardAsync(QList<Domain::GitPath> paths)
{
    return repository_.writer().runBuiltAsync([paths = std::move(paths)](const Snapshot& current) {
        return Domain::GitWriteRequest(Domain::DiscardRequest { .common = { .expected = current }, .paths = paths });
    });
}

StatusModel::WriteTask StatusModel::commitAsync(QString message)
{
    // An ordinary commit only: it neither finishes a merge nor amends. The message is not
    // validated here; canCommit() does that.
    return repository_.writer().runBuiltAsync([message = std::move(message)](const Snapshot& current) {
        return Domain::GitWriteRequest(Domain::CommitRequest {
            .common = { .expected = current }, .message = message, .finishesMerge = false, .amend = false });
    });
}

StatusModel::WriteTask StatusModel::updateSubmodulesAsync()
{
    return repository_.writer().runBuiltAsync([](const Snapshot& current) {
        return Domain::GitWriteRequest(Domain::SubmoduleUpdateRequest { .common = { .expected = current } });
    });
}

StatusModel::WriteTask StatusModel::setAsideRecoveryIndexesAsync(Domain::RecoveryIndexAction action, QStringList names)
{
    // The names come from the caller, but whether the lock is included is decided from the
    // snapshot given to the builder.
    return repository_.writer().runBuiltAsync([action, names = std::move(names)](const Snapshot& current) {
        return Domain::GitWriteRequest(Domain::RecoveryIndexRequest { .common = { .expected = current },
            .action = action,
            .names = names,
            .indexLock = current && current->staleIndexLock });
    });
}

StatusModel::WriteTask StatusModel::patchAsync(
    FileStatus file, Domain::DisplayLines lines, QList<int> rows, Domain::PatchAction action)
{
    // The patch text is made from the captured display lines, so the row numbers in rows must
    // belong to those same lines.
    return repository_.writer().runBuiltAsync(
        [file = std::move(file), lines = std::move(lines), rows = std::move(rows), action](const Snapshot& current) {
            return Domain::GitWriteRequest(Domain::PatchRequest { .common = { .expected = current },
                .path = file.path,
                .patch = Domain::HunkPatch::forRows(lines, rows, file.path, action),
                .action = action,
                .lines = !Domain::DiffBlocks::isWhole(lines, rows) });
        });
}

std::optional<StatusModel::DiffRead> StatusModel::diffOf(const FileStatus& row, bool staged) const
{
    if (!workspace_ || !snapshot())
        return std::nullopt;
    // The function holds the workspace and a copy of the row, not the model, so it stays usable
    // after the row is edited away or the model is gone.
    return DiffRead([workspace = workspace_, row, staged](bool preview, Domain::CancellationToken token) {
        return workspace->readDiffAsync(row, staged, preview, std::move(token));
    });
}

QCoro::Task<> StatusModel::showAsync(Snapshot snapshot, bool incremental, Domain::CancellationToken token,
    std::function<void()> applied, Domain::SnapshotChange change)
{
    if (incremental) {
        co_await updateAsync(std::move(snapshot), std::move(token), std::move(applied), std::move(change));
        co_return;
    }
    // The model may be destroyed while the pool works; the guarded pointer turns null then, and
    // the coroutine ends as cancelled without touching members.
    const QPointer<StatusModel> self(this);
    Sides sides = co_await sidesOnPool(std::move(snapshot), token);
    if (!self)
        throw Domain::OperationCanceledException();
    // Checked again after the wait and before the swap, so a cancelled show leaves the old lists
    // in place.
    token.throwIfCancellationRequested();
    staged_ = std::make_shared<StatusFiles>(StatusFiles::Ordered {}, std::move(sides.staged), true);
    unstaged_ = std::make_shared<StatusFiles>(StatusFiles::Ordered {}, std::move(sides.unstaged), false);
    // Views rebind to the new lists before applied() runs.
    emit replaced();
    if (applied)
        applied();
}

QCoro::Task<> StatusModel::updateAsync(
    Snapshot snapshot, Domain::CancellationToken token, std::function<void()> applied, Domain::SnapshotChange change)
{
    const QPointer<StatusModel> self(this);
    // Holding the lists keeps them alive, and the edits aimed at the objects they were planned
    // for, even if the members are given other lists during a wait.
    const std::shared_ptr<StatusFiles> keptStaged = staged_;
    const std::shared_ptr<StatusFiles> keptUnstaged = unstaged_;
    Plans plans = co_await plansOnPool(std::move(snapshot), keptStaged->handles(), keptUnstaged->handles(), token);
    if (!self)
        throw Domain::OperationCanceledException();
    // Last exit before anything visible happens: cancelling up to here needs no restoring and
    // raises no editing().
    token.throwIfCancellationRequested();

    emit editing();
    std::exception_ptr failure;
    bool cancelled = false;
    try {
        co_await applyEditsAsync(keptStaged, std::move(plans.staged), token);
        co_await applyEditsAsync(keptUnstaged, std::move(plans.unstaged), token);
        // Catches a cancellation that made the final chunk skip its edits, which the chunk loop
        // itself does not report.
        token.throwIfCancellationRequested();
        // Each chunk lowered the flag again, so it is raised once more to cover the edited()
        // handlers and applied().
        setApplyingEdits(true);
        emit edited();
        if (applied)
            applied();
    } catch (const Domain::OperationCanceledException&) {
        failure = std::current_exception();
        cancelled = true;
    } catch (...) {
        failure = std::current_exception();
    }
    // Members, including the flag, must not be touched once the model is gone; without a recorded
    // failure the caller gets a cancellation.
    if (!self)
        std::rethrow_exception(failure ? failure : std::make_exception_ptr(Domain::OperationCanceledException()));
    setApplyingEdits(false);
    if (failure) {
        // The lists may be half edited: they show the rows from before the update again, as new objects.
        if (cancelled)
            replaceLists(std::move(plans.stagedBefore), std::move(plans.unstagedBefore));
        std::rethrow_exception(failure);
    }
    // Reached only when every edit was applied and applied() returned normally, with the flag
    // already lowered.
    emit settled(change);
}

QCoro::Task<> StatusModel::applyEditsAsync(
    std::shared_ptr<StatusFiles> list, QList<Domain::StatusDelta::Edit> edits, Domain::CancellationToken token)
{
    const QPointer<StatusModel> self(this);
    // 150 edits run as chunks starting at 0, 64 and 128, the last holding 22 because mid() stops
    // at the end of the list.
    for (qsizetype start = 0; start < edits.size(); start += editsPerTurn) {
        token.throwIfCancellationRequested();
        const QList<Domain::StatusDelta::Edit> chunk = edits.mid(start, editsPerTurn);
        // Without a dispatcher the chunks run directly, one after another, with no turn given up
        // between them.
        if (!dispatcher_) {
            applyChunk(*list, chunk, token);
            continue;
        }
        // The action may run after the model is destroyed, so it checks the guarded pointer; its
        // shared handle keeps the list alive and the chunk is its own copy.
        std::function<void()> action = [self, list, chunk, token] {
            if (self)
                self->applyChunk(*list, chunk, token);
        };
        co_await dispatcher_->invokeAsync(std::move(action));
        if (!self)
            throw Domain::OperationCanceledException();
    }
}

void StatusModel::applyChunk(
    StatusFiles& list, const QList<Domain::StatusDelta::Edit>& chunk, const Domain::CancellationToken& token)
{
    // The token may be cancelled while the chunk waits its turn. Returning quietly leaves the
    // report to the callers' next check.
    if (token.isCancellationRequested())
        return;
    setApplyingEdits(true);
    try {
        list.applyBatch(chunk);
    } catch (...) {
        // The flag must not stay raised when an edit throws, or observers would go on believing
        // that edits are running.
        setApplyingEdits(false);
        throw;
    }
    setApplyingEdits(false);
}

void StatusModel::setApplyingEdits(bool applying)
{
    if (applyingEdits_ == applying)
        return;
    // Stored before the signal, so handlers read the new value; setting the same value again is
    // silent.
    applyingEdits_ = applying;
    emit isApplyingEditsChanged();
}

// Gives back the rows from before a cancelled update in fresh objects, so views drop the
// half-edited lists when replaced() makes them rebind.
void StatusModel::replaceLists(QList<StatusFiles::Row> staged, QList<StatusFiles::Row> unstaged)
{
    staged_ = std::make_shared<StatusFiles>(StatusFiles::Ordered {}, std::move(staged), true);
    unstaged_ = std::make_shared<StatusFiles>(StatusFiles::Ordered {}, std::move(unstaged), false);
    emit replaced();
}

} // namespace Orvo::Application
