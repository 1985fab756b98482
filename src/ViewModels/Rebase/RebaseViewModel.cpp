/*
 * Follows the repository's rebase and offers continuing, skipping and aborting it. Each applied
 * snapshot leads to follow(), which restarts the message if the stop has changed and then passes
 * the new overview to setOverview(). That refreshes the step rows before it announces the change.
 * The two commands made here are created on first use and stay registered with the repository's
 * requery until the destructor.
 */
#include "ViewModels/Rebase/RebaseViewModel.h"

#include "Application/Rebase/RebaseModel.h"

namespace Orvo::ViewModels {

const QString& RebaseViewModel::abortText()
{
    static const QString text = QStringLiteral(
        "Git puts the branch back where it was before the rebase. The commits replayed so far and the resolutions "
        "of this commit are dropped; the branch's own commits stay as they were.");
    return text;
}

// The abort's lambdas hold the repository by reference, so it has to outlive them.
RebaseViewModel::RebaseViewModel(Application::Repository& repository, QObject* parent)
    : OperationViewModel(repository,
        { .write = [&repository](QString) { return repository.rebase().abortAsync(); },
            .text = abortText(),
            .canRun = [&repository] { return repository.canRebase(); },
            .identity = &Domain::RepositorySnapshot::rebaseStopIdentity },
        parent)
    , overview_(Domain::RebaseOverview::empty())
    , steps_(new ValueRowsOf<RebaseStepRow>(
          [](const RebaseStepRow& row) { return QString::number(row.line.number); }, this))
{
    repository.requery().add({ continueRebaseCommand(), skipCommitCommand() });
    connect(&repository, &Application::Repository::snapshotApplied, this, &RebaseViewModel::follow);
    // A snapshot applied before the connection was made sends no further signal, so its state is
    // taken at once.
    if (repository.snapshot())
        follow();
}

RebaseViewModel::~RebaseViewModel()
{
    if (repository_) {
        // Uses the fields rather than the accessors, which could create a command during
        // destruction.
        repository_->requery().remove(continueRebaseCommand_);
        repository_->requery().remove(skipCommitCommand_);
    }
}

void RebaseViewModel::follow()
{
    Application::RebaseModel& model = repository_->rebase();
    // Restarting on every snapshot would overwrite what the user has typed while the rebase still
    // waits at the same stop.
    if (model.stopChanged())
        restart(model.message());
    setOverview(model.overview());
}

void RebaseViewModel::setOverview(Domain::RebaseOverview overview)
{
    if (overview_ == overview)
        return;
    overview_ = std::move(overview);
    QList<RebaseStepRow> steps;
    for (Domain::RebaseStepLine& line : overview_.steps())
        steps.append(RebaseStepRow { .line = std::move(line) });
    // The rows are replaced before the signal, so a handler of overviewChanged already finds the
    // steps that belong to the new overview.
    steps_->setRows(steps);
    emit overviewChanged();
    continueRebaseCommand()->notifyCanExecuteChanged();
}

AsyncCommand* RebaseViewModel::continueRebaseCommand()
{
    if (!continueRebaseCommand_)
        continueRebaseCommand_ = new AsyncCommand(
            [this]() -> QCoro::Task<> {
                // The pointer is checked here as well as in the guard, so a run without a
                // repository ends without doing anything. The message is read when the command
                // runs and so includes the latest edits.
                if (repository_)
                    co_await repository_->rebase().continueAsync(message());
            },
            [this] { return repository_ && repository_->rebase().canContinue(message()); },
            AsyncCommand::Overlap::Refused, this);
    return continueRebaseCommand_;
}

AsyncCommand* RebaseViewModel::skipCommitCommand()
{
    if (!skipCommitCommand_)
        skipCommitCommand_ = new AsyncCommand(
            [this]() -> QCoro::Task<> {
                if (repository_)
                    co_await repository_->rebase().skipAsync();
            },
            [this] { return repository_ && repository_->canRebase(); }, AsyncCommand::Overlap::Refused, this);
    return skipCommitCommand_;
}

} // namespace Orvo::ViewModels
