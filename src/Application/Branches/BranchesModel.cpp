/*
 * Branch choices become closures here: a move is planned from the loaded catalog, wrapped as a
 * MoveRun and either run at once or parked in asking_. A parked move is later taken up by
 * keepThenLeaveAsync or leaveBehindAsync, which first compare the repository with the root and
 * head stored beside it. Writes hand the writer a builder instead of a finished request, so the
 * expected snapshot is the one the writer passes in. The coroutines that use the model after a
 * co_await hold a QPointer to it and test that first, because the model can be destroyed while
 * they are suspended.
 */
#include "Application/Branches/BranchesModel.h"

#include "Application/Live/Repository.h"
#include "Application/Live/StatusBarState.h"
#include "Domain/Branches/BranchMoves.h"
#include "Domain/Branches/GoToCommit.h"
#include "Domain/Naming/BranchNames.h"
#include "Domain/Presentation/Text/Failures.h"
#include "Domain/Views/BranchText.h"
#include "Domain/Writes/BranchDeletes.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/WriteRequests.h"

#include <QPointer>
#include <QVariant>

#include <utility>

namespace Orvo::Application {

namespace {

using CatalogRead = Loader<Domain::BranchCatalog>::Read;

const QString& repositoryChanged()
{
    static const QString text = QStringLiteral("Repository changed. Cancel and choose the branch again.");
    return text;
}

const QString& alreadyOnCommit()
{
    static const QString text = QStringLiteral("You are already on this commit.");
    return text;
}

const QString& changedWhileRead()
{
    static const QString text
        = QStringLiteral("The repository changed while its branches were read. Double-click the commit again.");
    return text;
}

const QString& lfsNotDownloaded()
{
    static const QString text = QStringLiteral("Git LFS could not download the content of the branch's files, so you "
                                               "stay on the current branch. Git LFS's details are below.");
    return text;
}

// A free coroutine with by-value parameters, so the workspace and the snapshot live in its own
// frame until the read ends, whatever happens to the model. The snapshot is passed on as a copy
// because the catalog is built from it afterwards. Without a branch set or a snapshot there is no
// catalog.
QCoro::Task<std::optional<Domain::BranchCatalog>> readCatalog(
    std::shared_ptr<IBranchWorkspace> workspace, Repository::Snapshot snapshot, Domain::CancellationToken token)
{
    QCoro::Task<std::optional<Domain::BranchSet>> reading = workspace->readBranchesAsync(snapshot, std::move(token));
    const std::optional<Domain::BranchSet> set = co_await std::move(reading);
    if (!set || !snapshot)
        co_return std::nullopt;
    co_return Domain::BranchCatalog::create(*set, *snapshot);
}

// A task that has no result to wait for, so that functions which are not coroutines themselves can
// still return a WriteTask when they write nothing.
BranchesModel::WriteTask nothingWritten()
{
    co_return std::nullopt;
}

} // namespace

BranchesModel::BranchesModel(Repository& repository, std::shared_ptr<IBranchWorkspace> workspace,
    std::shared_ptr<StatusBarState> statusBar, QObject* parent)
    : QObject(parent)
    , repository_(repository)
    , statusBar_(std::move(statusBar))
    , branches_(std::make_unique<Loader<Domain::BranchCatalog>>(Domain::BranchCatalog::empty()))
{
    branches_->setFailedMessage(Domain::Failures::branchesNotRead());
    // Without a workspace no read is set, and the catalog stays the empty one given to the loader
    // above.
    if (workspace) {
        CatalogRead read = [workspace](Snapshot snapshot, Domain::CancellationToken token) {
            return readCatalog(workspace, std::move(snapshot), std::move(token));
        };
        branches_->setRead(std::move(read));
    }
    // The key is taken from the snapshot's branchesKey alone, so two snapshots that differ
    // elsewhere have equal keys. A null snapshot gives an invalid QVariant.
    branches_->setKey(
        [](const Snapshot& snapshot) { return snapshot ? QVariant::fromValue(snapshot->branchesKey()) : QVariant(); });
    branches_->setSource(&repository);
}

BranchesModel::~BranchesModel() = default;

void BranchesModel::setAsking(std::optional<DetachedMove> move)
{
    // The value is stored before the signal, so listeners that read isAsking or keptName in
    // reaction see the new question.
    asking_ = std::move(move);
    emit askingChanged();
}

QString BranchesModel::keptName() const
{
    if (!asking_ || !asking_->head)
        return QString();
    return Domain::BranchNames::suggestKept(*asking_->head, branches_->value().localNames());
}

// Only root and head are compared, so a new branch on the same commit does not make the question
// stale. keepAsync depends on that: it checks once before creating its branch and again after.
bool BranchesModel::stillFits(const DetachedMove& move) const
{
    const Snapshot& snapshot = repository_.snapshot();
    return snapshot && snapshot->root == move.root && snapshot->head == move.head;
}

BranchesModel::WriteTask BranchesModel::switchToAsync(Domain::BranchInfo branch)
{
    // The plan is made from the catalog as loaded now; no plan means the branch is already the
    // current one, which is only reported in the status bar.
    std::optional<Domain::BranchMove> move = Domain::BranchMoves::switchTo(branch, branches_->value());
    if (!move) {
        if (statusBar_)
            statusBar_->setStatus(Domain::BranchText::alreadyOn(branch.localName()));
        return nothingWritten();
    }
    // The closure may sit in asking_ and run much later, so it owns copies of the branch and the
    // move and reaches the model through a QPointer.
    MoveRun run = [self = QPointer<BranchesModel>(this), branch = std::move(branch), move = std::move(*move)] {
        return self ? self->moveAsync(branch, move) : nothingWritten();
    };
    return leaveDetachedThenAsync(std::move(run));
}

BranchesModel::WriteTask BranchesModel::moveAsync(Domain::BranchInfo branch, Domain::BranchMove move)
{
    const QPointer<BranchesModel> self(this);
    // Only a new branch made from a remote one needs the download, which asks for the content of
    // the remote branch's head commit. It comes before the branch is created, so a failed download
    // leaves HEAD and the branches as they were.
    if (move.action == Domain::BranchAction::Create && branch.remote) {
        RepositoryWriter::RequestBuilder build
            = [remote = *branch.remote, commit = branch.head](const Snapshot& current) {
                  return Domain::GitWriteRequest(Domain::LfsDownloadRequest { .common = { .expected = current },
                      .remote = remote,
                      .commit = commit,
                      .notDownloaded = lfsNotDownloaded() });
              };
        WriteTask downloading = repository_.writer().runBuiltAsync(std::move(build));
        std::optional<Domain::GitWriteResult> downloaded = co_await std::move(downloading);
        // Anything but a success ends the move here, and the download's result is returned as the
        // result of the whole move. The test of self comes first because writeAsync below uses the
        // model.
        if (!self || !downloaded || downloaded->outcome != Domain::GitWriteOutcome::Succeeded)
            co_return downloaded;
    }
    WriteTask writing = writeAsync(move.action, std::move(move.operation));
    co_return co_await std::move(writing);
}

BranchesModel::WriteTask BranchesModel::writeAsync(Domain::BranchAction action, Domain::BranchOperation operation)
{
    return repository_.writer().runBuiltAsync([action, operation = std::move(operation)](const Snapshot& current) {
        return Domain::GitWriteRequest(
            Domain::BranchRequest { .common = { .expected = current }, .branch = operation, .action = action });
    });
}

BranchesModel::WriteTask BranchesModel::renameAsync(Domain::BranchInfo branch, QString newName)
{
    // The new name loses white space at both ends before it is captured: "  topic " is requested
    // as "topic". White space inside the name is kept.
    return repository_.writer().runBuiltAsync(
        [name = branch.name, newName = newName.trimmed()](const Snapshot& current) {
            return Domain::GitWriteRequest(
                Domain::BranchRenameRequest { .common = { .expected = current }, .name = name, .newName = newName });
        });
}

BranchesModel::WriteTask BranchesModel::deleteAsync(Domain::BranchInfo branch, bool force)
{
    return repository_.writer().runBuiltAsync([branch = std::move(branch), force](const Snapshot& current) {
        return Domain::BranchMoves::deleteBranch(current, branch, force);
    });
}

// The result says whether the caller still has to ask the user. For a local branch the unforced
// delete is tried first, and only NeedsResolution gives true; a success, another failure or a
// missing result gives false.
QCoro::Task<bool> BranchesModel::requestDeleteAsync(Domain::BranchInfo branch)
{
    if (branch.isRemote)
        co_return true;
    WriteTask deleting = deleteAsync(std::move(branch), false);
    const std::optional<Domain::GitWriteResult> deleted = co_await std::move(deleting);
    co_return deleted && deleted->outcome == Domain::GitWriteOutcome::NeedsResolution;
}

// When the move is held back the returned task ends with no result, which a caller sees as nothing
// written. The move then waits in asking_, replacing a question that was already there.
BranchesModel::WriteTask BranchesModel::leaveDetachedThenAsync(MoveRun run)
{
    const Snapshot& snapshot = repository_.snapshot();
    if (snapshot && snapshot->leavesCommitsBehind() && snapshot->head) {
        setAsking(DetachedMove {
            .root = snapshot->root, .head = snapshot->head, .run = std::make_shared<const MoveRun>(std::move(run)) });
        return nothingWritten();
    }
    return run();
}

BranchesModel::WriteTask BranchesModel::createAsync(Domain::BranchOperation operation, MoveRun run)
{
    // Both parts are needed to move HEAD elsewhere. With a start point but no switch HEAD stays
    // put, and with a switch but no start point the new branch begins at HEAD and so holds its
    // commits.
    if (operation.startPoint && operation.switchTo)
        return leaveDetachedThenAsync(std::move(run));
    return run();
}

// The work runs inside busy_, which adds a second optional around the sentence: the outer one is
// empty when the operation gave no value, the inner one when there is nothing to tell. Both are
// flattened to none.
QCoro::Task<std::optional<QString>> BranchesModel::keepThenLeaveAsync(QString name)
{
    std::function<QCoro::Task<std::optional<QString>>(Domain::CancellationToken)> work
        = [self = QPointer<BranchesModel>(this), name = std::move(name)](Domain::CancellationToken) {
              return self ? self->keepAsync(name)
                          : []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; }();
          };
    QCoro::Task<std::optional<std::optional<QString>>> running
        = busy_.runValueAsync<std::optional<QString>>(std::move(work));
    const std::optional<std::optional<QString>> sentence = co_await std::move(running);
    co_return sentence ? *sentence : std::nullopt;
}

QCoro::Task<std::optional<QString>> BranchesModel::keepAsync(QString name)
{
    const QPointer<BranchesModel> self(this);
    // A copy, because asking_ is cleared further down while the move is still needed; its shared
    // pointer keeps the closure alive while it runs.
    const std::optional<DetachedMove> question = asking_;
    if (!question || !stillFits(*question))
        co_return repositoryChanged();
    // No start point and no switch: the branch is put on the detached HEAD commit and HEAD does
    // not move, so the question can still fit afterwards.
    Domain::BranchOperation keeping { .name = name, .startPoint = std::nullopt, .switchTo = false };
    WriteTask creating = writeAsync(Domain::BranchAction::Create, std::move(keeping));
    const std::optional<Domain::GitWriteResult> created = co_await std::move(creating);
    if (!self)
        co_return std::nullopt;
    if (!created)
        co_return Domain::Failures::branchNotCreated();
    if (created->outcome != Domain::GitWriteOutcome::Succeeded)
        co_return created->message.isEmpty() ? Domain::Failures::branchNotCreated() : created->message;
    // The repository may have moved on during the write. In that case the new branch stays, the
    // question stays open and the move is not performed.
    if (!stillFits(*question))
        co_return repositoryChanged();
    // The question is closed before the move starts, since the move itself changes HEAD and would
    // make it stale.
    setAsking(std::nullopt);
    WriteTask moving = (*question->run)();
    const std::optional<Domain::GitWriteResult> moved = co_await std::move(moving);
    // Written after the move, so that the status line names the kept branch together with the
    // move's own message. A move without a result leaves the status line alone.
    if (self && moved && statusBar_)
        statusBar_->setStatus(
            QStringLiteral("The commits are kept on ") + name + QStringLiteral(". ") + moved->message);
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> BranchesModel::leaveBehindAsync()
{
    // Copied before asking_ is cleared, as the move is reached through it. The model is not used
    // after the co_await, so no QPointer is needed here.
    const std::optional<DetachedMove> question = asking_;
    if (!question || !stillFits(*question))
        co_return repositoryChanged();
    setAsking(std::nullopt);
    WriteTask moving = (*question->run)();
    co_await std::move(moving);
    co_return std::nullopt;
}

// A state that is unsupported for writes blocks going to a commit, except when a merge or a rebase
// is what the repository has. A repository without a snapshot or that is not writable is refused
// in either case.
bool BranchesModel::canGoTo() const
{
    const Snapshot& snapshot = repository_.snapshot();
    return repository_.isWritable() && snapshot
        && (!snapshot->hasUnsupportedWriteState() || repository_.hasMerge() || repository_.hasRebase());
}

QCoro::Task<std::optional<Domain::GoToQuestion>> BranchesModel::goToAsync(Domain::HistoryCommit commit)
{
    if (!canGoTo())
        co_return std::nullopt;
    const QPointer<BranchesModel> self(this);
    // Never null here, because canGoTo has just required a snapshot. Holding the shared pointer
    // keeps the old state for the comparison after the reload.
    const Snapshot kept = repository_.snapshot();
    // Being on the commit counts as arrived only with a branch checked out. With a detached HEAD
    // on the same commit the check goes on, since a branch there may still be offered.
    if (kept->head == commit.id && kept->branch) {
        if (statusBar_)
            statusBar_->setStatus(alreadyOnCommit());
        co_return std::nullopt;
    }
    QCoro::Task<> reading = branches_->reloadAsync();
    co_await std::move(reading);
    if (!self)
        co_return std::nullopt;
    const Snapshot& now = repository_.snapshot();
    // The catalog is only used if root, head and branches key are what they were before the
    // reload; otherwise the question could be built on a mix of two states.
    if (!now || now->root != kept->root || now->head != kept->head || now->branchesKey() != kept->branchesKey()) {
        if (statusBar_)
            statusBar_->setStatus(changedWhileRead());
        co_return std::nullopt;
    }
    const Domain::BranchCatalog& catalog = branches_->value();
    std::optional<Domain::BranchInfo> tip = Domain::GoToCommit::tip(catalog, commit.id);
    // With HEAD detached at commit A, a branch found for A leads to a question, while none ends in
    // the status message below. For a commit other than HEAD there is a question in both cases.
    if (tip || kept->head != commit.id)
        co_return Domain::GoToQuestion { .tip = std::move(tip),
            .suggestedName = Domain::BranchNames::suggestFor(commit.subject, commit.id, catalog.localNames()) };
    if (statusBar_)
        statusBar_->setStatus(alreadyOnCommit());
    co_return std::nullopt;
}

} // namespace Orvo::Application
