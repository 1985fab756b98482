/*
 * Routes requests about the open repository to the collaborator that answers them, and decides
 * which must wait or be refused first. Reads tied to a snapshot are wrapped in a function object
 * and handed to guard_ together with their reader; reads of working-tree files ask state_ for a
 * working read instead. Writes go to writes_, but only after waiting for quiet fetches, which
 * bypass the write service and are tracked here by a counter and a completion. The opener, change
 * stream, write service and guard share one WorkspaceState, so they judge admission against the
 * same open repository. Disposal waits for a running write before it closes.
 */
#include "Application/Workspace/RepositoryWorkspace.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Writes/WriteRequests.h"

#include <exception>
#include <functional>
#include <utility>

namespace Orvo::Application {

using Domain::CancellationToken;

namespace {

// Wraps a value that is already known in a task, so that a lambda which is not itself a coroutine
// can return it where it would otherwise return the reader's task. The value is taken by copy or
// move because the coroutine frame must own it.
template <typename T> QCoro::Task<T> answeredAsync(T value)
{
    co_return value;
}

// Gives null when there is no writer; writeAsync tests for that and rejects. The verification gets
// the same reader and state as the rest of the workspace, so it judges a write against the
// repository that is open here.
std::unique_ptr<RepositoryWriteService> writeService(std::shared_ptr<IGitWriter> writer,
    const std::shared_ptr<IRepositoryReader>& reader, const std::shared_ptr<WorkspaceState>& state, DefectSink defects)
{
    if (!writer)
        return nullptr;
    return std::make_unique<RepositoryWriteService>(
        std::move(writer), state, std::make_shared<WriteVerification>(reader, state), std::move(defects));
}

} // namespace

// Members are initialised in the order the header declares them, not the order written here.
// state_ has to stay first and attachment_ before opener_ and changes_, since the later parts are
// built from them. The reader is passed on by copy because the opener, the change stream and the
// write verification each need it; the other ports have one user and are moved.
RepositoryWorkspace::RepositoryWorkspace(std::shared_ptr<IRepositoryReader> reader,
    std::shared_ptr<IRepositoryWatcher> watcher, std::shared_ptr<IFileDiffReader> fileDiffReader,
    std::shared_ptr<IGitWriter> writer, std::shared_ptr<IHistoryReader> historyReader,
    std::shared_ptr<IGitSyncReader> syncReader, std::shared_ptr<IGitSyncWriter> syncWriter,
    std::shared_ptr<IBranchReader> branchReader, std::shared_ptr<IStashReader> stashReader, DefectSink defects)
    : state_(std::make_shared<WorkspaceState>())
    , attachment_(std::make_shared<WatcherAttachment>(std::move(watcher), state_))
    , opener_(reader, state_, attachment_)
    , changes_(reader, state_, attachment_)
    , fileDiffReader_(std::move(fileDiffReader))
    , writes_(writeService(std::move(writer), reader, state_, std::move(defects)))
    , historyReader_(std::move(historyReader))
    , guard_(state_)
    , branchReader_(std::move(branchReader))
    , stashReader_(std::move(stashReader))
    , syncReader_(std::move(syncReader))
    , syncWriter_(std::move(syncWriter))
{
}

QCoro::Task<RepositoryWorkspace::Snapshot> RepositoryWorkspace::openAsync(QString folder, CancellationToken token)
{
    return opener_.openAsync(std::move(folder), std::move(token));
}

QCoro::Task<RepositoryWorkspace::Snapshot> RepositoryWorkspace::refreshAsync(CancellationToken token)
{
    return opener_.refreshAsync(std::move(token));
}

QCoro::Task<> RepositoryWorkspace::closeAsync()
{
    return opener_.closeAsync();
}

QCoro::AsyncGenerator<RepositoryUpdate> RepositoryWorkspace::watchAsync(CancellationToken token)
{
    return changes_.watchAsync(std::move(token));
}

bool RepositoryWorkspace::holds(const Snapshot& snapshot) const
{
    return state_->holds(snapshot);
}

// Takes no snapshot from the caller: the root comes from the working read that state_ hands out.
// None means that there is no diff reader, that state_ admitted no read, or that the read itself
// gave none.
QCoro::Task<std::optional<Domain::FileDiff>> RepositoryWorkspace::readDiffAsync(
    Domain::FileStatus file, bool staged, bool preview, CancellationToken token)
{
    if (!fileDiffReader_)
        co_return std::nullopt;
    // Kept as a local of the coroutine so that it lives in the frame until the awaited read below
    // has ended.
    std::optional<WorkingDiffRead> working = state_->beginWorkingRead();
    if (!working)
        co_return std::nullopt;
    // The lambda holds its own share of the reader, and passes its captured file on without moving
    // it, so the function object would give the same answer if it were called again.
    std::function<QCoro::Task<Domain::FileDiff>(QString, CancellationToken)> read =
        [reader = fileDiffReader_, file = std::move(file), staged, preview](QString root, CancellationToken readToken) {
            return reader->readAsync(std::move(root), file, staged, preview, std::move(readToken));
        };
    co_return co_await working->readAsync<Domain::FileDiff>(std::move(read), std::move(token));
}

// Follows the same path as readDiffAsync, with the same cases that give none.
QCoro::Task<std::optional<Domain::ConflictText>> RepositoryWorkspace::readConflictAsync(
    Domain::FileStatus file, CancellationToken token)
{
    if (!fileDiffReader_)
        co_return std::nullopt;
    // Admission is asked for only once a reader is known to exist, so a workspace without one
    // never begins a read it cannot carry out.
    std::optional<WorkingDiffRead> working = state_->beginWorkingRead();
    if (!working)
        co_return std::nullopt;
    std::function<QCoro::Task<Domain::ConflictText>(QString, CancellationToken)> read
        = [reader = fileDiffReader_, file = std::move(file)](QString root, CancellationToken readToken) {
              return reader->readConflictAsync(std::move(root), file, std::move(readToken));
          };
    co_return co_await working->readAsync<Domain::ConflictText>(std::move(read), std::move(token));
}

// A missing writer is answered before any waiting. The wait for quiet fetches does not look at the
// token, so a stop asked for during it takes effect only once the request and token reach the
// write service.
QCoro::Task<Domain::GitWriteResult> RepositoryWorkspace::writeAsync(
    Domain::GitWriteRequest request, CancellationToken token)
{
    if (!writes_)
        co_return Domain::GitWriteResult::rejected(writingUnavailable);
    // Whatever became of the fetches, the write goes on; one begun while these were awaited is awaited too.
    while (quietFetches_ > 0) {
        // The local copy matters: fetchQuietlyAsync replaces the member when a new run of fetches
        // starts. If fetch A ends and fetch B begins before this coroutine resumes, the counter is
        // 1 again with a new completion, and the loop waits for that one as well.
        const std::shared_ptr<AsyncCompletion> ended = quietFetchesEnded_;
        co_await ended->waitAsync();
    }
    // QCoro tasks start running when they are called, and the service asks for admission before
    // its first await. Nothing can therefore start a fetch between the last check of the counter
    // and that admission; an await added in between would open such a gap.
    co_return co_await writes_->writeAsync(std::move(request), std::move(token));
}

// Reads one page by its index. The single-branch case is limited to the snapshot's head and its
// upstream; with allBranches the query goes to the reader as the caller filled it in.
QCoro::Task<std::optional<Domain::HistoryPage>> RepositoryWorkspace::readHistoryAsync(
    Snapshot snapshot, Domain::HistoryQuery query, CancellationToken token)
{
    // On an unborn branch the reader is not called: a query for pageIndex 3 is answered with
    // number 3 and hasMore false. The snapshot is dereferenced without a test, here and in the
    // similar lambdas below, so the function may run only for a snapshot that is not null.
    std::function<QCoro::Task<Domain::HistoryPage>(IHistoryReader&, CancellationToken)> read
        = [snapshot, query = std::move(query)](
              IHistoryReader& reader, CancellationToken readToken) -> QCoro::Task<Domain::HistoryPage> {
        // A branch without commits has no history of its own to list.
        if (!query.allBranches && snapshot->isUnborn())
            return answeredAsync(Domain::HistoryPage { .hasMore = false, .number = query.pageIndex });
        // The captured query is const inside the lambda, so the upstream is set on a copy.
        Domain::HistoryQuery asked = query;
        if (!asked.allBranches)
            asked.upstream = snapshot->upstreamHead;
        return reader.readPageAsync(snapshot->root, snapshot->head, std::move(asked), std::move(readToken));
    };
    // The lambda captured its own copy of the snapshot pointer, which is why the parameter can be
    // moved away here. The methods below rely on the same arrangement.
    return guard_.readAsync<IHistoryReader, Domain::HistoryPage>(
        historyReader_, std::move(snapshot), std::move(read), std::move(token));
}

// Opens a sequence of pages that readHistoryPagesAsync then reads one after another. This call is
// synchronous and does not pass the guard; the check against the open repository comes with each
// later page read. Null stands for no reader, no snapshot or an unborn branch listed on its own.
std::shared_ptr<IHistoryPages> RepositoryWorkspace::openHistory(Snapshot snapshot, Domain::HistoryQuery query)
{
    if (!historyReader_ || !snapshot || (!query.allBranches && snapshot->isUnborn()))
        return nullptr;
    // The same upstream rule as in readHistoryAsync, so both ways of listing history cover the
    // same commits. The query is this method's own copy and can be changed in place.
    if (!query.allBranches)
        query.upstream = snapshot->upstreamHead;
    return historyReader_->openPages(snapshot->root, snapshot->head, std::move(query));
}

// The opened pages take the place of the reader in the guard's call, so a null from openHistory is
// passed on just as a missing reader would be.
QCoro::Task<std::optional<Domain::HistoryPage>> RepositoryWorkspace::readHistoryPagesAsync(
    Snapshot snapshot, std::shared_ptr<IHistoryPages> pages, CancellationToken token)
{
    // Captures nothing: the pages were opened with their root and head, and the snapshot serves
    // only the guard.
    std::function<QCoro::Task<Domain::HistoryPage>(IHistoryPages&, CancellationToken)> read
        = [](IHistoryPages& opened, CancellationToken readToken) { return opened.readNextAsync(std::move(readToken)); };
    return guard_.readAsync<IHistoryPages, Domain::HistoryPage>(
        std::move(pages), std::move(snapshot), std::move(read), std::move(token));
}

// Only the root is taken from the snapshot; the commit is named by id and need not be its head.
QCoro::Task<std::optional<Domain::CommitDetails>> RepositoryWorkspace::readCommitAsync(
    Snapshot snapshot, QString id, CancellationToken token)
{
    std::function<QCoro::Task<Domain::CommitDetails>(IHistoryReader&, CancellationToken)> read
        = [snapshot, id = std::move(id)](IHistoryReader& reader, CancellationToken readToken) {
              return reader.readCommitAsync(snapshot->root, id, std::move(readToken));
          };
    return guard_.readAsync<IHistoryReader, Domain::CommitDetails>(
        historyReader_, std::move(snapshot), std::move(read), std::move(token));
}

// Unlike readDiffAsync, this compares committed content, so it goes through the guard and the
// history reader and needs no working read.
QCoro::Task<std::optional<Domain::FileDiff>> RepositoryWorkspace::readCommitDiffAsync(Snapshot snapshot,
    Domain::CommitDetails details, Domain::FileDiffMetadata file, bool preview, CancellationToken token)
{
    std::function<QCoro::Task<Domain::FileDiff>(IHistoryReader&, CancellationToken)> read
        = [snapshot, details = std::move(details), file = std::move(file), preview](
              IHistoryReader& reader, CancellationToken readToken) {
              return reader.readDiffAsync(snapshot->root, details, file, preview, std::move(readToken));
          };
    return guard_.readAsync<IHistoryReader, Domain::FileDiff>(
        historyReader_, std::move(snapshot), std::move(read), std::move(token));
}

// An absent revision is passed on as absent rather than replaced by the snapshot's head, so its
// meaning is left to the reader. The reader takes first after the token, in the same order as this
// method.
QCoro::Task<std::optional<Domain::FileBlame>> RepositoryWorkspace::readBlameAsync(Snapshot snapshot,
    std::optional<QString> revision, QString path, Domain::BlameOptions options, CancellationToken token,
    Domain::BlameFirstLines first)
{
    std::function<QCoro::Task<Domain::FileBlame>(IHistoryReader&, CancellationToken)> read
        = [snapshot, revision = std::move(revision), path = std::move(path), options = std::move(options),
              first = std::move(first)](IHistoryReader& reader, CancellationToken readToken) {
              return reader.readBlameAsync(snapshot->root, revision, path, options, std::move(readToken), first);
          };
    return guard_.readAsync<IHistoryReader, Domain::FileBlame>(
        historyReader_, std::move(snapshot), std::move(read), std::move(token));
}

// Reports failure by throwing into the task, where the guarded reads answer none: the result type
// has no room for an absent value.
QCoro::Task<Domain::SavedFileVersion> RepositoryWorkspace::saveFileAsync(
    Snapshot snapshot, QString revision, Domain::GitPath path, QString destination, CancellationToken token)
{
    // Tested before the other preconditions, so a disposed workspace gives ObjectDisposedException
    // even when the snapshot is null too. The flag is read only at the start; a save already under
    // way is not stopped by it.
    if (disposed_)
        throw Domain::ObjectDisposedException();
    if (!historyReader_ || !snapshot)
        throw Domain::InvalidOperationException();
    // Neither the guard nor state_ is asked, so the save uses the root of the given snapshot
    // whether or not that snapshot is still the open one.
    co_return co_await historyReader_->saveAsync(
        snapshot->root, std::move(revision), std::move(path), std::move(destination), std::move(token));
}

// Asks about the same revision and path that saveFileAsync takes, but as a guarded read, so it may
// answer none where a save would throw.
QCoro::Task<std::optional<Domain::UnkeptWork>> RepositoryWorkspace::readUnkeptWorkAsync(
    Snapshot snapshot, QString revision, Domain::GitPath path, CancellationToken token)
{
    std::function<QCoro::Task<Domain::UnkeptWork>(IHistoryReader&, CancellationToken)> read
        = [snapshot, revision = std::move(revision), path = std::move(path)](
              IHistoryReader& reader, CancellationToken readToken) {
              return reader.readUnkeptWorkAsync(snapshot->root, revision, path, std::move(readToken));
          };
    return guard_.readAsync<IHistoryReader, Domain::UnkeptWork>(
        historyReader_, std::move(snapshot), std::move(read), std::move(token));
}

QCoro::Task<std::optional<QList<Domain::GitIdentity>>> RepositoryWorkspace::readAuthorsAsync(
    Snapshot snapshot, CancellationToken token)
{
    std::function<QCoro::Task<QList<Domain::GitIdentity>>(IHistoryReader&, CancellationToken)> read
        = [snapshot](IHistoryReader& reader, CancellationToken readToken) -> QCoro::Task<QList<Domain::GitIdentity>> {
        // An unborn branch has no commits and so no authors. The empty list is an answer, distinct
        // from none, which says that the read was not carried out or its result no longer applies.
        if (snapshot->isUnborn())
            return answeredAsync(QList<Domain::GitIdentity>());
        return reader.readAuthorsAsync(snapshot->root, std::move(readToken));
    };
    return guard_.readAsync<IHistoryReader, QList<Domain::GitIdentity>>(
        historyReader_, std::move(snapshot), std::move(read), std::move(token));
}

// The unborn and LFS flags come from the snapshot, so the reader is told them and the details
// agree with what the snapshot shows.
QCoro::Task<std::optional<Domain::RepositoryDetails>> RepositoryWorkspace::readDetailsAsync(
    Snapshot snapshot, CancellationToken token)
{
    std::function<QCoro::Task<Domain::RepositoryDetails>(IHistoryReader&, CancellationToken)> read
        = [snapshot](IHistoryReader& reader, CancellationToken readToken) {
              return reader.readDetailsAsync(
                  snapshot->root, snapshot->isUnborn(), snapshot->hasLfsFiles, std::move(readToken));
          };
    return guard_.readAsync<IHistoryReader, Domain::RepositoryDetails>(
        historyReader_, std::move(snapshot), std::move(read), std::move(token));
}

QCoro::Task<std::optional<Domain::BranchSet>> RepositoryWorkspace::readBranchesAsync(
    Snapshot snapshot, CancellationToken token)
{
    std::function<QCoro::Task<Domain::BranchSet>(IBranchReader&, CancellationToken)> read
        = [snapshot](IBranchReader& reader, CancellationToken readToken) {
              // The fetch refspecs the snapshot read with its configuration name the remote branches.
              if (snapshot->fetchRefspecs)
                  return reader.readBranchesAsync(snapshot->root, *snapshot->fetchRefspecs, std::move(readToken));
              // Reached only when the snapshot carries no refspecs at all. The test above is for
              // presence, not content, so refspecs that are present but empty still take the first
              // overload.
              return reader.readBranchesAsync(snapshot->root, std::move(readToken));
          };
    return guard_.readAsync<IBranchReader, Domain::BranchSet>(
        branchReader_, std::move(snapshot), std::move(read), std::move(token));
}

QCoro::Task<std::optional<QList<Domain::TagInfo>>> RepositoryWorkspace::readTagsAsync(
    Snapshot snapshot, CancellationToken token)
{
    std::function<QCoro::Task<QList<Domain::TagInfo>>(IBranchReader&, CancellationToken)> read
        = [snapshot](IBranchReader& reader, CancellationToken readToken) {
              return reader.readTagsAsync(snapshot->root, std::move(readToken));
          };
    return guard_.readAsync<IBranchReader, QList<Domain::TagInfo>>(
        branchReader_, std::move(snapshot), std::move(read), std::move(token));
}

QCoro::Task<std::optional<QList<Domain::StashEntry>>> RepositoryWorkspace::readStashesAsync(
    Snapshot snapshot, CancellationToken token)
{
    std::function<QCoro::Task<QList<Domain::StashEntry>>(IStashReader&, CancellationToken)> read
        = [snapshot](IStashReader& reader, CancellationToken readToken) {
              return reader.readStashesAsync(snapshot->root, std::move(readToken));
          };
    return guard_.readAsync<IStashReader, QList<Domain::StashEntry>>(
        stashReader_, std::move(snapshot), std::move(read), std::move(token));
}

// There are three possible answers. A commit that is not contained arrives as an optional holding
// false, which is itself true in a condition, so callers have to look at the value and not just at
// the optional.
QCoro::Task<std::optional<bool>> RepositoryWorkspace::readContainsAsync(
    Snapshot snapshot, QString commit, CancellationToken token)
{
    std::function<QCoro::Task<bool>(IBranchReader&, CancellationToken)> read
        = [snapshot, commit = std::move(commit)](IBranchReader& reader, CancellationToken readToken) {
              return reader.containsAsync(snapshot->root, commit, std::move(readToken));
          };
    return guard_.readAsync<IBranchReader, bool>(branchReader_, std::move(snapshot), std::move(read), std::move(token));
}

// A distance of 0 is a real answer and differs from none.
QCoro::Task<std::optional<int>> RepositoryWorkspace::readDistanceAsync(
    Snapshot snapshot, QString commit, CancellationToken token)
{
    std::function<QCoro::Task<std::optional<int>>(IBranchReader&, CancellationToken)> read
        = [snapshot, commit = std::move(commit)](IBranchReader& reader, CancellationToken readToken) {
              return reader.distanceAsync(snapshot->root, commit, std::move(readToken));
          };
    // The reader already answers with an optional. readOptionalAsync keeps that as one layer,
    // where readAsync would give an optional inside an optional. The price is that a caller cannot
    // tell the reader's own none from one given by the guard.
    return guard_.readOptionalAsync<IBranchReader, int>(
        branchReader_, std::move(snapshot), std::move(read), std::move(token));
}

// An empty list means the reader found no such path; none means there is no answer to act on. The
// same holds for readIgnoredInTheWayAsync.
QCoro::Task<std::optional<QList<Domain::GitPath>>> RepositoryWorkspace::readNotInIndexAsync(
    Snapshot snapshot, QString commit, CancellationToken token)
{
    std::function<QCoro::Task<QList<Domain::GitPath>>(IBranchReader&, CancellationToken)> read
        = [snapshot, commit = std::move(commit)](IBranchReader& reader, CancellationToken readToken) {
              return reader.readNotInIndexAsync(snapshot->root, commit, std::move(readToken));
          };
    return guard_.readAsync<IBranchReader, QList<Domain::GitPath>>(
        branchReader_, std::move(snapshot), std::move(read), std::move(token));
}

QCoro::Task<std::optional<QList<Domain::GitPath>>> RepositoryWorkspace::readIgnoredInTheWayAsync(
    Snapshot snapshot, QString commit, CancellationToken token)
{
    std::function<QCoro::Task<QList<Domain::GitPath>>(IBranchReader&, CancellationToken)> read
        = [snapshot, commit = std::move(commit)](IBranchReader& reader, CancellationToken readToken) {
              return reader.readIgnoredInTheWayAsync(snapshot->root, commit, std::move(readToken));
          };
    return guard_.readAsync<IBranchReader, QList<Domain::GitPath>>(
        branchReader_, std::move(snapshot), std::move(read), std::move(token));
}

QCoro::Task<std::optional<Domain::RewriteRange>> RepositoryWorkspace::readRewriteAsync(
    Snapshot snapshot, QString commit, CancellationToken token)
{
    std::function<QCoro::Task<std::optional<Domain::RewriteRange>>(IBranchReader&, CancellationToken)> read
        = [snapshot, commit = std::move(commit)](IBranchReader& reader, CancellationToken readToken) {
              return reader.readRewriteAsync(snapshot->root, commit, std::move(readToken));
          };
    // Flattened as in readDistanceAsync: none covers both a reader that found no range and a read
    // the guard did not answer.
    return guard_.readOptionalAsync<IBranchReader, Domain::RewriteRange>(
        branchReader_, std::move(snapshot), std::move(read), std::move(token));
}

QCoro::Task<std::optional<QString>> RepositoryWorkspace::readRemoteUrlAsync(
    Snapshot snapshot, QString remote, CancellationToken token)
{
    std::function<QCoro::Task<std::optional<QString>>(IBranchReader&, CancellationToken)> read
        = [snapshot, remote = std::move(remote)](IBranchReader& reader, CancellationToken readToken) {
              return reader.remoteUrlAsync(snapshot->root, remote, std::move(readToken));
          };
    return guard_.readOptionalAsync<IBranchReader, QString>(
        branchReader_, std::move(snapshot), std::move(read), std::move(token));
}

// Both names are plain strings, so the compiler does not notice if they are swapped. The order is
// into before from, here and in the reader's call.
QCoro::Task<std::optional<Domain::MergePreview>> RepositoryWorkspace::readMergePreviewAsync(
    Snapshot snapshot, QString into, QString from, CancellationToken token)
{
    std::function<QCoro::Task<Domain::MergePreview>(IBranchReader&, CancellationToken)> read =
        [snapshot, into = std::move(into), from = std::move(from)](IBranchReader& reader, CancellationToken readToken) {
            return reader.previewMergeAsync(snapshot->root, into, from, std::move(readToken));
        };
    return guard_.readAsync<IBranchReader, Domain::MergePreview>(
        branchReader_, std::move(snapshot), std::move(read), std::move(token));
}

QCoro::Task<std::optional<Domain::RebasePreview>> RepositoryWorkspace::readRebasePreviewAsync(
    Snapshot snapshot, QString onto, CancellationToken token)
{
    std::function<QCoro::Task<Domain::RebasePreview>(IBranchReader&, CancellationToken)> read
        = [snapshot, onto = std::move(onto)](IBranchReader& reader, CancellationToken readToken) {
              return reader.previewRebaseAsync(snapshot->root, onto, std::move(readToken));
          };
    return guard_.readAsync<IBranchReader, Domain::RebasePreview>(
        branchReader_, std::move(snapshot), std::move(read), std::move(token));
}

QCoro::Task<std::optional<Domain::RepositorySyncState>> RepositoryWorkspace::readSyncAsync(
    Snapshot snapshot, QString remoteName, std::optional<QString> upstream, CancellationToken token)
{
    // The sync reader takes the snapshot itself, not its root.
    std::function<QCoro::Task<Domain::RepositorySyncState>(IGitSyncReader&, CancellationToken)> read
        = [snapshot, remoteName = std::move(remoteName), upstream = std::move(upstream)](
              IGitSyncReader& reader, CancellationToken readToken) {
              return reader.readAsync(*snapshot, remoteName, upstream, std::move(readToken));
          };
    return guard_.readAsync<IGitSyncReader, Domain::RepositorySyncState>(
        syncReader_, std::move(snapshot), std::move(read), std::move(token));
}

// Starts from a state the caller already has, where readSyncAsync starts from a remote name and an
// upstream. Both give the same type, so the result can take the place of the state passed in.
QCoro::Task<std::optional<Domain::RepositorySyncState>> RepositoryWorkspace::recountSyncAsync(
    Snapshot snapshot, Domain::RepositorySyncState state, CancellationToken token)
{
    std::function<QCoro::Task<Domain::RepositorySyncState>(IGitSyncReader&, CancellationToken)> read
        = [snapshot, state = std::move(state)](IGitSyncReader& reader, CancellationToken readToken) {
              return reader.recountAsync(*snapshot, state, std::move(readToken));
          };
    return guard_.readAsync<IGitSyncReader, Domain::RepositorySyncState>(
        syncReader_, std::move(snapshot), std::move(read), std::move(token));
}

// Runs a fetch outside the write service: the request goes straight to syncWriter_, without write
// admission or verification. It is admitted as a history read, and writeAsync waits for it through
// the counter.
QCoro::Task<std::optional<Domain::GitWriteResult>> RepositoryWorkspace::fetchQuietlyAsync(
    Snapshot snapshot, Domain::RepositorySyncState sync, std::optional<QString> accountId, CancellationToken token)
{
    if (!syncWriter_)
        co_return std::nullopt;
    // Both early returns come before the counter is raised, so they have nothing to undo. The
    // snapshot is passed without a move because the request below still needs it.
    std::optional<WorkspaceState::HistoryRead> admitted = state_->tryBeginHistoryRead(snapshot, token);
    if (!admitted)
        co_return std::nullopt;
    // The fetch listens to this source's token and not to the caller's directly, so the source is
    // held in the coroutine frame until the fetch has ended.
    const std::unique_ptr<Domain::CancellationSource> linked = std::move(admitted->linked);
    Domain::GitWriteRequest request = Domain::SyncRequest { .common = { .expected = std::move(snapshot) },
        .sync = std::move(sync),
        .action = Domain::SyncAction::Fetch,
        .accountId = std::move(accountId) };
    // Counted before it is awaited, so that a write asked meanwhile waits for it (and for any other fetch running
    // alongside). The fetch is a read: it takes no write marker, and its result is given whatever the repository
    // stores afterwards.
    if (quietFetches_++ == 0)
        quietFetchesEnded_ = std::make_shared<AsyncCompletion>();
    // The outcome is stored instead of returned or thrown at once, so that success and failure
    // both pass the code that lowers the counter.
    std::optional<Domain::GitWriteResult> result;
    std::exception_ptr failure;
    try {
        result = co_await syncWriter_->executeAsync(std::move(request), linked->token());
    } catch (...) {
        failure = std::current_exception();
    }
    // Only the last fetch to end wakes the waiting writes. With two overlapping, the counter goes
    // from 2 to 1 without a signal and then from 1 to 0, which completes the completion they
    // share.
    if (--quietFetches_ == 0)
        quietFetchesEnded_->complete();
    // Rethrown only after the counter is lowered; otherwise one failed fetch would leave it above
    // zero and later writes would wait without end.
    if (failure)
        std::rethrow_exception(failure);
    co_return result;
}

// Waits for a write but not for quiet fetches. Those still touch the counter when they end, so the
// workspace must not be destroyed before they have.
QCoro::Task<> RepositoryWorkspace::disposeAsync()
{
    // Set before the first await, so saveFileAsync refuses from this moment and not only once the
    // close is done.
    disposed_ = true;
    // Null when there is no write to wait for. The close comes after the wait, so that a running
    // write and its verification finish while their repository is still open.
    if (const std::shared_ptr<AsyncCompletion> write = state_->beginDispose())
        co_await write->waitAsync();
    co_await opener_.closeAsync();
}

} // namespace Orvo::Application
