/*
 * Joins the repository's merge model to the page of a merge in progress. Each applied snapshot
 * runs follow(), which first restarts the message if the model reports a changed merge and then
 * stores the new overview. Finishing hands the edited message to the merge model, while aborting
 * is described to the base class as a set of callbacks and the identity to ask about.
 */
#include "ViewModels/Merge/MergeViewModel.h"

#include "Application/Merge/MergeModel.h"

namespace Orvo::ViewModels {

const QString& MergeViewModel::abortText()
{
    static const QString text = QStringLiteral(
        "Git will try to restore the pre-merge state. Uncommitted edits can be discarded. Save any content you want "
        "to keep elsewhere before continuing. If Git cannot abort, Orvo will show the remaining state for review.");
    return text;
}

MergeViewModel::MergeViewModel(Application::Repository& repository, QObject* parent)
    : OperationViewModel(repository,
        { .write = [&repository](QString) { return repository.merge().abortAsync(); },
            .text = abortText(),
            .canRun = [&repository] { return repository.canMerge(); },
            .identity = &Domain::RepositorySnapshot::mergeIdentity },
        parent)
    , overview_(Domain::MergeOverview::empty())
{
    // The getter creates the command here, so finishMergeCommand_ is already set when the
    // destructor removes it.
    repository.requery().add({ finishMergeCommand() });
    connect(&repository, &Application::Repository::snapshotApplied, this, &MergeViewModel::follow);
    // A snapshot applied before the connection above raised its signal unheard, so its state is
    // taken over by hand.
    if (repository.snapshot())
        follow();
}

MergeViewModel::~MergeViewModel()
{
    if (repository_)
        repository_->requery().remove(finishMergeCommand_);
}

void MergeViewModel::follow()
{
    Application::MergeModel& model = repository_->merge();
    if (model.mergeChanged())
        restart(model.message());
    setOverview(model.overview());
}

void MergeViewModel::setOverview(Domain::MergeOverview overview)
{
    // An equal overview ends here, so a snapshot that leaves the merge unchanged causes no signal.
    if (overview_ == overview)
        return;
    overview_ = std::move(overview);
    emit overviewChanged();
    finishMergeCommand()->notifyCanExecuteChanged();
}

AsyncCommand* MergeViewModel::finishMergeCommand()
{
    if (!finishMergeCommand_)
        finishMergeCommand_ = new AsyncCommand(
            [this]() -> QCoro::Task<> {
                if (repository_)
                    co_await repository_->merge().finishAsync(message());
            },
            [this] { return repository_ && repository_->merge().canFinish(message()); }, AsyncCommand::Overlap::Refused,
            this);
    return finishMergeCommand_;
}

} // namespace Orvo::ViewModels
