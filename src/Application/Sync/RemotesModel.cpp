/*
 * Keeps the sync overview in step with the snapshot and the chosen remote, and runs the fetches,
 * pulls, pushes and publishes that depend on it. A snapshot or a choice updates target_, then
 * begin() starts a load whose value or message reaches setOverview(). Reads and writes take turns:
 * a starting write interrupts the load, and its end begins a new one. Operations copy what they
 * need from the overview before waiting, and check a guarded pointer before they touch the model
 * again.
 */
#include "Application/Sync/RemotesModel.h"

#include "Application/Live/Repository.h"
#include "Application/Live/StatusBarState.h"
#include "Application/Sync/ConfirmedPublish.h"
#include "Domain/Catalog/RepositoryEntry.h"
#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"
#include "Domain/Presentation/Text/Failures.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/WriteRequests.h"

#include <QPointer>

#include <exception>
#include <utility>

namespace Orvo::Application {

namespace {

// An account failure is worded by its own sentence; any other failure by the loader's failed text.
std::optional<QString> accountFailureText(std::exception_ptr failure)
{
    // An exception_ptr does not show what it holds, so the type is found by throwing it again and
    // catching it.
    try {
        std::rethrow_exception(failure);
    } catch (const Domain::AccountException& account) {
        return account.message();
    } catch (...) {
        return std::nullopt;
    }
}

bool hasCurrentBranch(const Domain::RepositorySnapshot& snapshot)
{
    return snapshot.branch.has_value();
}

// The sync state read for before holds for after but for its counts: the same branch of the same repository with the
// same remotes and upstream settings, and the remote-tracking refs as after's read found them before; only the head
// moved (a commit, an amend, a reset).
bool countsAlone(const std::shared_ptr<const Domain::RepositorySnapshot>& before,
    const std::shared_ptr<const Domain::RepositorySnapshot>& after)
{
    // A commit that moves the head while the refs stay equal passes; a fetch that moves a
    // remote-tracking ref does not, and leads to a full read. An empty list of remote refs fails
    // too, so two empty lists do not pass as equal.
    return before && after && before->root == after->root && before->branch == after->branch
        && before->head != after->head && before->remotes == after->remotes
        && before->trackingRemote == after->trackingRemote && before->upstreamBranchRef == after->upstreamBranchRef
        && before->upstreamHead == after->upstreamHead && !after->remoteRefs.isEmpty()
        && before->remoteRefs == after->remoteRefs;
}

} // namespace

const QString& RemotesModel::changedMessage()
{
    static const QString text = QStringLiteral("Repository changed. Refresh to read the current sync target.");
    return text;
}

const QString& RemotesModel::canceledMessage()
{
    static const QString text = QStringLiteral("Reading sync information canceled. Press F5 to retry.");
    return text;
}

const QString& RemotesModel::failedMessage()
{
    static const QString text
        = QStringLiteral("Sync information could not be read. Check the remote configuration and refresh.");
    return text;
}

// overview_ takes its first value from loader_, so loader_ has to be initialised before it.
RemotesModel::RemotesModel(Repository& repository, std::shared_ptr<ISyncWorkspace> workspace,
    std::shared_ptr<StatusBarState> statusBar, QObject* parent)
    : QObject(parent)
    , repository_(repository)
    , workspace_(std::move(workspace))
    , statusBar_(std::move(statusBar))
    , loader_(SyncOverview::empty(), &repository.cancelRegistry())
    , overview_(loader_.value())
{
    loader_.setChangedMessage(changedMessage());
    loader_.setCanceledMessage(canceledMessage());
    loader_.setFailedMessage(failedMessage());
    loader_.setDescribeFailure(accountFailureText);
    // The first overview does not pass through setOverview(), so its account selection is
    // connected here; from then on setOverview() moves the connection to each new selection.
    accountsConnection_ = connect(
        overview_.accounts.get(), &SyncAccountSelection::selectedChanged, this, &RemotesModel::invalidateRequery);

    connect(&repository, &Repository::snapshotApplied, this,
        [this](const Snapshot& snapshot, const Snapshot&) { applySnapshot(snapshot); });
    connect(&repository, &Repository::isWritingChanged, this, &RemotesModel::followWriting);
    connect(&loader_, &LoaderBase::valueChanged, this, [this] { setOverview(loader_.value()); });
    // A message replaces the overview with an empty one for the same remote, so that old counts do
    // not stand beside it. An empty message only means that the previous one was cleared.
    connect(&loader_, &LoaderBase::messageChanged, this, [this] {
        if (loader_.message().isEmpty())
            return;
        SyncOverview shown = SyncOverview::empty(target_.remote());
        shown.message = loader_.message();
        setOverview(std::move(shown));
    });
    // While a snapshot is being applied, the reads it starts or interrupts leave the requery
    // alone; the change of isReading is still announced.
    connect(&loader_, &LoaderBase::isBusyChanged, this, [this] {
        emit isReadingChanged();
        if (!applying_)
            invalidateRequery();
    });
}

RemotesModel::~RemotesModel() = default;

bool RemotesModel::canChooseTarget() const noexcept
{
    return repository_.snapshot() && !repository_.isReading() && !repository_.isWriting();
}

bool RemotesModel::canSynchronize() const
{
    const Snapshot& snapshot = repository_.snapshot();
    // A true answer implies a snapshot with a current branch, which is why canPull(), canPush()
    // and canForcePush() dereference the snapshot after it without a check of their own.
    return repository_.isWritable() && !isReading() && snapshot && hasCurrentBranch(*snapshot)
        && !snapshot->hasUnsupportedWriteState() && overview_.canSynchronize();
}

bool RemotesModel::canPull() const
{
    return canSynchronize() && overview_.state && overview_.state->canPull(*repository_.snapshot());
}

bool RemotesModel::canPush() const
{
    return canSynchronize() && overview_.state && overview_.state->canTransfer(*repository_.snapshot());
}

bool RemotesModel::canForcePush() const
{
    return canSynchronize() && overview_.state && overview_.state->canForcePush(*repository_.snapshot());
}

bool RemotesModel::canSaveAccount() const
{
    return workspace_ && canChooseTarget() && !isReading() && overview_.accounts && overview_.accounts->canSave();
}

bool RemotesModel::canFetchQuietly() const
{
    const Snapshot& snapshot = repository_.snapshot();
    // Unlike canSynchronize(), this does not ask whether a read is running. The order matters: the
    // overview has to answer canSynchronize() before its state is dereferenced.
    return workspace_ && repository_.isWritable() && !repository_.isWriting() && snapshot && hasCurrentBranch(*snapshot)
        && !snapshot->hasUnsupportedWriteState() && overview_.canSynchronize() && overview_.state->hasUpstream()
        && overview_.state->canTransfer(*snapshot);
}

Domain::ForcePushSummary RemotesModel::forcePush() const
{
    return Domain::ForcePushSummary { .state = overview_.state, .snapshot = repository_.snapshot() };
}

Domain::PublishContext RemotesModel::publishContext() const
{
    const Snapshot& snapshot = repository_.snapshot();
    if (!snapshot)
        return Domain::PublishContext::empty();
    return Domain::PublishContext { .snapshot = *snapshot,
        .repositoryName = Domain::RepositoryEntry::displayName(snapshot->root) };
}

// The times are kept by remote name outside the overview, so they survive its replacement. A
// remote that recordFetch() has not recorded gives none.
std::optional<QDateTime> RemotesModel::lastFetchOf(const QString& remoteName) const
{
    const auto found = lastFetches_.constFind(remoteName);
    if (found == lastFetches_.constEnd())
        return std::nullopt;
    return *found;
}

void RemotesModel::fetchFailed(const QString& message, const QString& details)
{
    // The empty string stands for no failure, so a failure that comes without a message gets a
    // general text instead of looking like none.
    setFetchFailure(message.isEmpty() ? Domain::Failures::fetchNotStarted() : message);
    if (statusBar_ && !details.isEmpty())
        statusBar_->setSyncDetails(details);
}

void RemotesModel::setFetchFailure(const QString& message)
{
    if (fetchFailure_ == message)
        return;
    fetchFailure_ = message;
    emit fetchFailureChanged();
}

// Moves the target to a new snapshot and picks the cheapest refresh: nothing, a reread that leaves
// the overview in place, a recount of the known state, or a full read. The comparisons use the old
// target_, so they come before it is replaced.
void RemotesModel::applySnapshot(const Snapshot& snapshot)
{
    Domain::SyncTargetSelection next = target_.withSnapshot(snapshot);
    bool needsRead = true;
    // Another remote needs a read in any case; only for the same remote does the old target
    // decide.
    if (target_.remote() == next.remote())
        needsRead = target_.needsRead(snapshot);
    const bool moved = !needsRead && target_.remotesMoved(snapshot);
    readScheduled_ = needsRead || moved;
    // A state whose counts alone the new head changes is counted again once the overview was emptied.
    std::optional<SyncOverview> recount;
    // Copied here because startRead() empties the overview before begin() looks for a state to
    // recount. After a commit on the same branch, the old state goes along and only its counts are
    // taken again.
    if (needsRead && target_.remote() == next.remote() && target_.keepsBranches(next) && overview_.state
        && countsAlone(overview_.readFor, snapshot))
        recount = overview_;
    // Holds back the requery invalidation in setOverview() and in the busy handler until the
    // snapshot is applied. The catch resets it, since a flag left set would suppress those
    // invalidations from then on.
    applying_ = true;
    try {
        // Emptied before targetFollowed goes out, so listeners do not receive the branches of the
        // previous target.
        if (!target_.keepsBranches(next))
            branchChoice_ = Domain::SyncBranchChoice::empty();
        target_ = std::move(next);
        emit targetFollowed(branchChoice_);
        // Assigned even when none, so that a recount left over from an earlier snapshot is not
        // used for this one.
        recountFrom_ = std::move(recount);
        // A needed read empties the overview first. When only the remotes moved, the present
        // overview stays in place, and a load already running is left to finish.
        if (needsRead)
            startRead();
        else if (moved && !loader_.isBusy())
            begin();
    } catch (...) {
        applying_ = false;
        throw;
    }
    applying_ = false;
}

// The end of a write starts a read even if no snapshot has arrived, since the write's start
// interrupted the load that was running. begin() refuses while a write runs, so no load starts
// beside one.
void RemotesModel::followWriting()
{
    if (!repository_.isWriting()) {
        begin();
        return;
    }
    loader_.interrupt();
}

// The old load is interrupted first, so that it cannot fill the overview just emptied. begin()
// comes last because it passes the loader a value made from the emptied overview.
void RemotesModel::startRead()
{
    loader_.interrupt();
    setOverview(SyncOverview::empty(target_.remote()));
    begin();
}

void RemotesModel::choose(const QString& remoteName, std::optional<Domain::SyncBranch> branch)
{
    // Within the same remote the listed branches stay and only the chosen one changes. Another
    // remote starts with an empty choice, which readOverviewAsync() fills.
    if (target_.remoteName() == remoteName) {
        Domain::SyncBranchChoice choice = branchChoice_;
        choice.chosen = std::move(branch);
        branchChoice_ = std::move(choice);
    } else {
        branchChoice_ = Domain::SyncBranchChoice::empty();
    }
    // The shown failure belongs to the previous remote. This has to be tested before target_ is
    // replaced below.
    if (target_.remoteName() != remoteName)
        setFetchFailure(QString());
    // A recount would reuse the state of the earlier choice, where the newly chosen branch needs a
    // full read.
    recountFrom_.reset();
    target_ = Domain::SyncTargetSelection(target_.snapshot(), remoteName);
    emit choiceChanged(branchChoice_);
    startRead();
}

// Starts a load for the present target, or does nothing without a workspace, a snapshot or a
// remote, or during a write. A call refused because of a write is made up for by followWriting()
// when the write ends.
void RemotesModel::begin()
{
    if (!workspace_ || !target_.snapshot() || !target_.remoteName() || repository_.isWriting())
        return;
    std::optional<QString> chosenRef;
    if (branchChoice_.chosen)
        chosenRef = branchChoice_.chosen->sourceRef;
    // The loader calls the load at once, while this model is alive; the read checks again after each wait.
    Loader<SyncOverview>::Load load;
    // Taken out so that it serves one load only. The return above leaves it in place for a later
    // begin(), so the snapshot it was read for is compared once more with the present target.
    const std::optional<SyncOverview> recount = std::exchange(recountFrom_, std::nullopt);
    if (recount && recount->state && countsAlone(recount->readFor, target_.snapshot())) {
        load = [this, snapshot = target_.snapshot(), remote = *target_.remoteName(), state = *recount->state](
                   Domain::CancellationToken token) { return recountOverviewAsync(snapshot, remote, state, token); };
    } else {
        load = [this, snapshot = target_.snapshot(), remote = *target_.remoteName(), chosenRef](
                   Domain::CancellationToken token) {
            return readOverviewAsync(snapshot, remote, chosenRef, std::move(token));
        };
    }
    loader_.loadAsync(std::move(load), overview_.reading());
}

// Takes only the counts again for a state already known. The branch choice is left as it is,
// unlike in a full read.
QCoro::Task<std::optional<SyncOverview>> RemotesModel::recountOverviewAsync(
    Snapshot snapshot, QString remoteName, Domain::RepositorySyncState state, Domain::CancellationToken token)
{
    const QPointer<RemotesModel> self(this);
    const std::shared_ptr<ISyncWorkspace> workspace = workspace_;
    QCoro::Task<std::optional<Domain::RepositorySyncState>> counting
        = workspace->recountSyncAsync(snapshot, std::move(state), token);
    std::optional<Domain::RepositorySyncState> counted = co_await std::move(counting);
    if (!counted)
        co_return std::nullopt;
    token.throwIfCancellationRequested();
    if (!self)
        co_return std::nullopt;
    // The last fetch is looked up after the wait, so a fetch recorded while the counting ran is
    // included.
    SyncOverview overview
        = SyncOverview::from(*snapshot, *counted, lastFetchOf(remoteName), repository_.time()->utcNow());
    // Records which snapshot the counts belong to, for countsAlone() to compare with the next one.
    // The snapshot is moved only now because the overview was built from it.
    overview.readFor = std::move(snapshot);
    co_return overview;
}

QCoro::Task<std::optional<SyncOverview>> RemotesModel::readOverviewAsync(
    Snapshot snapshot, QString remoteName, std::optional<QString> chosenRef, Domain::CancellationToken token)
{
    const QPointer<RemotesModel> self(this);
    // The local pointer keeps the workspace alive through the wait, even if the model goes
    // meanwhile.
    const std::shared_ptr<ISyncWorkspace> workspace = workspace_;
    QCoro::Task<std::optional<Domain::RepositorySyncState>> reading
        = workspace->readSyncAsync(snapshot, remoteName, chosenRef, token);
    std::optional<Domain::RepositorySyncState> state = co_await std::move(reading);
    if (!state)
        co_return std::nullopt;
    // Checked before branchChoice_ is touched: an interrupted read of an earlier target would
    // otherwise put its branches over those of the newer one.
    token.throwIfCancellationRequested();
    if (!self)
        co_return std::nullopt;
    // The chosen branch is the one the read settled on. With no ref asked for, this is how the
    // choice gets its first value.
    branchChoice_ = Domain::SyncBranchChoice { .branches = state->choices(), .chosen = state->branch };
    emit choiceChanged(branchChoice_);
    SyncOverview overview
        = SyncOverview::from(*snapshot, *state, lastFetchOf(remoteName), repository_.time()->utcNow());
    overview.readFor = std::move(snapshot);
    co_return overview;
}

// The loader is cleared first, so that a running read cannot fill the overview again. The recorded
// fetch times stay, and a remote of the same name would show them again.
void RemotesModel::clear()
{
    loader_.clear();
    recountFrom_.reset();
    target_ = Domain::SyncTargetSelection::empty();
    branchChoice_ = Domain::SyncBranchChoice::empty();
    emit targetFollowed(branchChoice_);
    setOverview(SyncOverview::empty());
    if (statusBar_) {
        statusBar_->setSyncOperationText(QString());
        statusBar_->setSyncDetails(QString());
    }
}

void RemotesModel::setOverview(SyncOverview overview)
{
    // An equal overview changes nothing, so the connection to the present account selection stays
    // too.
    if (overview_ == overview)
        return;
    // The old selection may live on in copies of the overview, and without this it would go on
    // invalidating the requery.
    disconnect(accountsConnection_);
    accountsConnection_ = {};
    overview_ = std::move(overview);
    if (overview_.accounts)
        accountsConnection_ = connect(
            overview_.accounts.get(), &SyncAccountSelection::selectedChanged, this, &RemotesModel::invalidateRequery);
    emit overviewChanged();
    if (!applying_)
        invalidateRequery();
}

void RemotesModel::invalidateRequery()
{
    repository_.requery().invalidate();
}

std::optional<QString> RemotesModel::selectedAccountId() const
{
    if (overview_.accounts && overview_.accounts->selected())
        return overview_.accounts->selected()->id;
    return std::nullopt;
}

void RemotesModel::recordFetch(const QString& remoteName)
{
    // One instant serves the table, the overview and the signal, so the three agree.
    const QDateTime now = repository_.time()->utcNow();
    lastFetches_.insert(remoteName, now);
    setFetchFailure(QString());
    // Another remote may have been chosen while the fetch ran. The overview then stays as it is,
    // and the time waits in the table for the next read of the fetched remote.
    if (overview_.state && overview_.state->remote.name == remoteName)
        setOverview(overview_.fetched(now));
    emit fetched(now);
}

// Runs one fetch, pull or push of the shown state through the writer. The caller passes its own
// permission check as allowed; a refusal gives none and starts nothing.
RemotesModel::WriteTask RemotesModel::synchronizeAsync(Domain::SyncAction action, bool allowed)
{
    if (!allowed || !overview_.state)
        co_return std::nullopt;
    const QPointer<RemotesModel> self(this);
    // Copied before the wait, because the write interrupts reads and its end starts a new one,
    // either of which can replace the overview.
    const Domain::RepositorySyncState state = *overview_.state;
    const std::optional<QString> accountId = selectedAccountId();
    // The writer supplies the snapshot current when the write runs, while the state, action and
    // account stay those of the moment of the request.
    RepositoryWriter::RequestBuilder build = [state, action, accountId](const Snapshot& current) {
        return Domain::GitWriteRequest(Domain::SyncRequest {
            .common = { .expected = current }, .sync = state, .action = action, .accountId = accountId });
    };
    WriteTask writing = repository_.writer().runBuiltAsync(std::move(build));
    std::optional<Domain::GitWriteResult> result = co_await std::move(writing);
    const bool bringsCommits = action == Domain::SyncAction::Fetch || action == Domain::SyncAction::Pull;
    // What counts is that the write started, not that it succeeded: a pull that started and then
    // failed still records a fetch. A result that did not start sets the failure text, and a
    // result of none does neither.
    if (self && bringsCommits && result && result->started())
        self->recordFetch(state.remote.name);
    else if (self && bringsCommits && result)
        self->fetchFailed(result->message);
    // Not after a force push whose lease the remote refused: its question stays open with the failure, over the
    // remote as the last fetch saw it, and the person fetches to review what was pushed meanwhile.
    if (self && action == Domain::SyncAction::Push)
        co_await self->afterPushAsync(result);
    co_return result;
}

// Takes the result of a push, none included. A successful push, a refused sign-in or a missing
// repository returns at once; another rejection leads to one quiet fetch and then a new read of
// the counts.
QCoro::Task<> RemotesModel::afterPushAsync(std::optional<Domain::GitWriteResult> result)
{
    // A push the remote refused has seen the remote's branch where the last fetch had not: the counts follow what it
    // saw once the remote's commits are fetched, as the automatic fetch would fetch them.
    if (!result || result->outcome != Domain::GitWriteOutcome::Rejected || result->refusedCredentials
        || result->missingRepository || !canFetchQuietly())
        co_return;
    const QPointer<RemotesModel> self(this);
    WriteTask fetching = fetchQuietlyAsync({});
    const std::optional<Domain::GitWriteResult> fetched = co_await std::move(fetching);
    // The quiet fetch bypasses the writer, so no end of a write would trigger this read. If a
    // write has started meanwhile, its own end does.
    if (self && fetched && fetched->outcome == Domain::GitWriteOutcome::Succeeded && !repository_.isWriting())
        begin();
}

RemotesModel::WriteTask RemotesModel::pushAsync()
{
    if (!canPush())
        co_return std::nullopt;
    const Domain::RepositorySyncState& state = *overview_.state;
    const Snapshot snapshot = repository_.snapshot();
    // A branch the remote does not have yet goes out as a publish to the existing remote, under
    // the name the chosen branch displays. Other pushes take the ordinary way through
    // synchronizeAsync().
    if (state.branch && state.branch->isNew && target_.remoteName() && snapshot->branch) {
        Domain::PublishRequest request { .common = { .expected = snapshot },
            .publish = Domain::PublishOperation { .kind = Domain::PublishKind::ExistingRemote,
                .remoteName = *target_.remoteName(),
                .branch = snapshot->branch,
                .push = true,
                .remoteUrl = std::nullopt,
                .accountId = std::nullopt,
                .ownerId = std::nullopt,
                .repositoryName = std::nullopt,
                .isPrivate = true,
                .remoteBranch = state.branch->display() } };
        // The request is fixed to the snapshot taken above, not built from the one current when
        // the writer runs it.
        WriteTask publishing = repository_.writer().runAsync(Domain::GitWriteRequest(std::move(request)));
        co_return co_await std::move(publishing);
    }
    // The permission was checked at the top of this method, hence true.
    WriteTask pushing = synchronizeAsync(Domain::SyncAction::Push, true);
    co_return co_await std::move(pushing);
}

RemotesModel::WriteTask RemotesModel::fetchQuietlyAsync(Domain::CancellationToken token)
{
    if (!canFetchQuietly())
        co_return std::nullopt;
    const QPointer<RemotesModel> self(this);
    const Domain::RepositorySyncState state = *overview_.state;
    const std::shared_ptr<ISyncWorkspace> workspace = workspace_;
    // Calls the workspace directly and not the repository's writer, so the fetch takes no write
    // slot and does not interrupt reads through followWriting().
    QCoro::Task<std::optional<Domain::GitWriteResult>> fetching
        = workspace->fetchQuietlyAsync(repository_.snapshot(), state, selectedAccountId(), std::move(token));
    std::optional<Domain::GitWriteResult> result = co_await std::move(fetching);
    // Only a success is recorded. A failure goes back to the caller without setting the shown
    // fetch failure, so the automatic fetch can handle it in its own way.
    if (self && result && result->outcome == Domain::GitWriteOutcome::Succeeded)
        self->recordFetch(state.remote.name);
    co_return result;
}

// Fetches a remote by name, whether or not it is the one shown. Its state is therefore read afresh
// and not taken from the overview, which stays untouched.
RemotesModel::WriteTask RemotesModel::fetchRemoteAsync(QString remoteName)
{
    const Snapshot snapshot = repository_.snapshot();
    if (!workspace_ || !snapshot)
        co_return std::nullopt;
    const QPointer<RemotesModel> self(this);
    const std::shared_ptr<ISyncWorkspace> workspace = workspace_;
    std::optional<Domain::RepositorySyncState> state;
    try {
        QCoro::Task<std::optional<Domain::RepositorySyncState>> reading
            = workspace->readSyncAsync(snapshot, remoteName, std::nullopt, {});
        state = co_await std::move(reading);
    } catch (...) {
        // A failed read becomes a rejected result, so the caller has a text to show; none means
        // there was nothing to start.
        co_return Domain::GitWriteResult::rejected(Domain::Failures::fetchNotStarted());
    }
    // The model is checked as well, because the writer is reached through it next.
    if (!self || !state || !state->canSynchronize())
        co_return std::nullopt;
    RepositoryWriter::RequestBuilder build = [state = *state](const Snapshot& current) {
        return Domain::GitWriteRequest(Domain::SyncRequest {
            .common = { .expected = current }, .sync = state, .action = Domain::SyncAction::Fetch });
    };
    WriteTask fetching = self->repository_.writer().runBuiltAsync(std::move(build));
    co_return co_await std::move(fetching);
}

// Reads the state of the current branch's own upstream, even while another remote or branch is
// chosen. It leaves the overview and the branch choice alone, and gives none when the branch has
// no upstream or the state does not allow a transfer.
QCoro::Task<std::optional<Domain::RepositorySyncState>> RemotesModel::readTrackedAsync()
{
    const Snapshot snapshot = repository_.snapshot();
    if (!workspace_ || !snapshot || !snapshot->trackingRemote || !snapshot->upstreamBranchRef)
        co_return std::nullopt;
    const std::shared_ptr<ISyncWorkspace> workspace = workspace_;
    QCoro::Task<std::optional<Domain::RepositorySyncState>> reading
        = workspace->readSyncAsync(snapshot, *snapshot->trackingRemote, snapshot->upstreamBranchRef, {});
    std::optional<Domain::RepositorySyncState> state = co_await std::move(reading);
    // Judged against the snapshot the state was read for, not against one that arrived during the
    // wait.
    if (!state || !state->hasUpstream() || !state->canTransfer(*snapshot))
        co_return std::nullopt;
    co_return state;
}

// Pushes the state it is given, such as one from readTrackedAsync(), and not the shown one. A
// rejection is followed up as after an ordinary push.
RemotesModel::WriteTask RemotesModel::pushToAsync(Domain::RepositorySyncState state)
{
    const QPointer<RemotesModel> self(this);
    WriteTask pushing = repository_.writer().runBuiltAsync([state = std::move(state)](const Snapshot& current) {
        return Domain::GitWriteRequest(Domain::SyncRequest {
            .common = { .expected = current }, .sync = state, .action = Domain::SyncAction::Push });
    });
    std::optional<Domain::GitWriteResult> result = co_await std::move(pushing);
    if (self)
        co_await self->afterPushAsync(result);
    co_return result;
}

std::unique_ptr<ConfirmedPublish> RemotesModel::confirmPublish(
    const Domain::PublishInput& input, std::optional<QString> accountId, std::optional<QString> ownerId)
{
    const Snapshot& snapshot = repository_.snapshot();
    // A publish needs a current branch to send; null tells the caller that there is nothing to
    // confirm.
    if (!snapshot || !snapshot->branch)
        return nullptr;
    Domain::PublishOperation operation;
    try {
        operation = Domain::PublishInput::toOperation(input, snapshot->branch, accountId, ownerId);
    } catch (const Domain::InvalidOperationException&) {
        // An existing remote was wanted but none was chosen: there is nothing to confirm.
        return nullptr;
    }
    // The request expects the snapshot of the moment of confirmation, unlike the writes built from
    // the snapshot current when they run.
    Domain::PublishRequest request { .common = { .expected = snapshot }, .publish = std::move(operation) };
    // The caller owns the result, which holds only a guarded pointer to this model and may outlive
    // it.
    return std::make_unique<ConfirmedPublish>(*this, std::move(request));
}

void RemotesModel::cancelPublish()
{
    // Goes straight to the writer; cancelling the publishing operation ends in the same call
    // through the registration in writePublish().
    repository_.writer().cancel();
}

} // namespace Orvo::Application
