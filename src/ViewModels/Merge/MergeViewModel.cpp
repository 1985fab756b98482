#include "ViewModels/Merge/MergeViewModel.h"

#include "Application/Merge/MergeModel.h"
#include "Domain/Presentation/Text/Failures.h"

namespace Orvo::ViewModels {

const QString& MergeViewModel::abortText()
{
    static const QString text = QStringLiteral(
        "Git will try to restore the pre-merge state. Uncommitted edits can be discarded. Save any content you want "
        "to keep elsewhere before continuing. If Git cannot abort, Orvo will show the remaining state for review.");
    return text;
}

MergeViewModel::MergeViewModel(Application::Repository& repository, QObject* parent)
    : QObject(parent)
    , repository_(&repository)
    , overview_(Domain::MergeOverview::empty())
    , abort_(new Confirmation<QString>(
          repository, [&repository](QString) { return repository.merge().abortAsync(); },
          [](const QString&) { return abortText(); }, Domain::Failures::operationNotAborted(),
          [&repository] { return repository.canMerge(); }, this))
{
    repository.requery().add({ finishMergeCommand(), requestAbortMergeCommand() });
    connect(&repository, &Application::Repository::snapshotApplied, this, &MergeViewModel::follow);
    if (repository.snapshot())
        follow();
}

MergeViewModel::~MergeViewModel()
{
    if (repository_) {
        repository_->requery().remove(finishMergeCommand_);
        repository_->requery().remove(requestAbortMergeCommand_);
    }
}

void MergeViewModel::follow()
{
    Application::MergeModel& model = repository_->merge();
    if (model.mergeChanged()) {
        setMessage(model.message());
        abort_->close();
    }
    setOverview(model.overview());
}

void MergeViewModel::setOverview(Domain::MergeOverview overview)
{
    if (overview_ == overview)
        return;
    overview_ = std::move(overview);
    emit overviewChanged();
    finishMergeCommand()->notifyCanExecuteChanged();
}

void MergeViewModel::setMessage(const QString& message)
{
    if (message_ == message)
        return;
    message_ = message;
    emit messageChanged();
    finishMergeCommand()->notifyCanExecuteChanged();
}

AsyncCommand* MergeViewModel::finishMergeCommand()
{
    if (!finishMergeCommand_)
        finishMergeCommand_ = new AsyncCommand(
            [this]() -> QCoro::Task<> {
                if (repository_)
                    co_await repository_->merge().finishAsync(message_);
            },
            [this] { return repository_ && repository_->merge().canFinish(message_); }, AsyncCommand::Overlap::Refused,
            this);
    return finishMergeCommand_;
}

RelayCommand* MergeViewModel::requestAbortMergeCommand()
{
    if (!requestAbortMergeCommand_)
        requestAbortMergeCommand_ = new RelayCommand(
            [this] {
                if (!repository_ || !repository_->snapshot())
                    return;
                if (std::optional<QString> identity = repository_->snapshot()->mergeIdentity())
                    abort_->request(std::move(*identity));
            },
            [this] { return repository_ && repository_->canMerge(); }, this);
    return requestAbortMergeCommand_;
}

} // namespace Orvo::ViewModels
