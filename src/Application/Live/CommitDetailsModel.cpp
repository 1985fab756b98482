/*
 * Shows one selected commit and hands out the means to read its file diffs. showAsync() replaces
 * the subject, announces it and has the loader read the details through readShownAsync(); diffOf()
 * reads nothing itself but returns a function that does. Both take the snapshot current at the
 * call and keep it for the whole read, so a later snapshot does not alter a read already set up.
 */
#include "Application/Live/CommitDetailsModel.h"

#include "Application/Live/Repository.h"

#include <utility>

namespace Orvo::Application {

namespace {

QCoro::Task<> noCommitRead()
{
    co_return;
}

// Takes its arguments by value: they then live in the coroutine frame and stay valid while it is
// suspended, even if the closure that started it is gone. The same holds for the diff read below.
QCoro::Task<std::optional<Domain::ShownCommit>> readShownAsync(std::shared_ptr<IHistoryWorkspace> workspace,
    Repository::Snapshot snapshot, QString id, Domain::CancellationToken token)
{
    QCoro::Task<std::optional<Domain::CommitDetails>> reading
        = workspace->readCommitAsync(std::move(snapshot), std::move(id), std::move(token));
    const std::optional<Domain::CommitDetails> details = co_await std::move(reading);
    // No details is passed on as no value, which is a different end than a failure or a
    // cancellation.
    if (!details)
        co_return std::nullopt;
    co_return Domain::ShownCommit::of(*details);
}

QCoro::Task<std::optional<Domain::FileDiff>> readCommitFileDiffAsync(std::shared_ptr<IHistoryWorkspace> workspace,
    Repository::Snapshot snapshot, Domain::CommitDetails commit, Domain::FileDiffMetadata file, bool preview,
    Domain::CancellationToken token)
{
    QCoro::Task<std::optional<Domain::FileDiff>> reading = workspace->readCommitDiffAsync(
        std::move(snapshot), std::move(commit), std::move(file), preview, std::move(token));
    co_return co_await std::move(reading);
}

} // namespace

CommitDetailsModel::CommitDetailsModel(
    Repository& repository, std::shared_ptr<IHistoryWorkspace> workspace, QObject* parent)
    : QObject(parent)
    , repository_(repository)
    , workspace_(std::move(workspace))
    , shown_(std::make_unique<Loader<Domain::ShownCommit>>(Domain::ShownCommit::none(), &repository.cancelRegistry()))
{
    shown_->setChangedMessage(QStringLiteral("Repository changed. Select a commit from current history."));
    shown_->setFailedMessage(QStringLiteral("This commit could not be read. Refresh and select it again."));
    shown_->setCanceledMessage(QStringLiteral("Commit loading canceled."));
}

CommitDetailsModel::~CommitDetailsModel() = default;

QCoro::Task<> CommitDetailsModel::showAsync(std::optional<Domain::HistoryCommit> commit)
{
    // The old details go before the new subject is announced, so a listener of subjectChanged()
    // does not find them under the wrong commit.
    shown_->clear();
    subject_ = std::move(commit);
    emit subjectChanged();
    const Repository::Snapshot snapshot = repository_.snapshot();
    // Clearing the selection ends here too, after the signal, so listeners learn of it although
    // nothing is read.
    if (!subject_ || !snapshot || !workspace_)
        return noCommitRead();
    Loader<Domain::ShownCommit>::Load load
        = [workspace = workspace_, snapshot, id = subject_->id](
              Domain::CancellationToken token) { return readShownAsync(workspace, snapshot, id, std::move(token)); };
    return shown_->loadAsync(std::move(load), Domain::ShownCommit::loading());
}

bool CommitDetailsModel::shows(const Domain::HistoryCommit& commit) const
{
    // The subject is set before its details are read, so equal ids alone would also hold during
    // loading or after a failed read.
    return subject_ && subject_->id == commit.id && shown_->value().details.has_value();
}

void CommitDetailsModel::cancel()
{
    // The loader is interrupted first, so listeners of interrupted() find the read already
    // stopped. The signal is sent even if nothing was running.
    shown_->interrupt();
    emit interrupted();
}

std::optional<CommitDetailsModel::DiffRead> CommitDetailsModel::diffOf(
    const Domain::CommitDetails& commit, const Domain::FileDiffMetadata& file) const
{
    const Repository::Snapshot snapshot = repository_.snapshot();
    if (!snapshot || !workspace_)
        return std::nullopt;
    // Captures copies and not `this`, so the function may outlive the model. It can be called
    // repeatedly, say first without and then with preview, and reads the same file in the same
    // snapshot each time.
    return DiffRead([workspace = workspace_, snapshot, commit, file](bool preview, Domain::CancellationToken token) {
        return readCommitFileDiffAsync(workspace, snapshot, commit, file, preview, std::move(token));
    });
}

} // namespace Orvo::Application
