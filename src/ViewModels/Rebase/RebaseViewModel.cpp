#include "ViewModels/Rebase/RebaseViewModel.h"

#include "Application/Rebase/RebaseModel.h"
#include "Domain/Presentation/Text/Failures.h"

namespace Orvo::ViewModels {

const QString& RebaseViewModel::abortText()
{
    static const QString text = QStringLiteral(
        "Git puts the branch back where it was before the rebase. The commits replayed so far and the resolutions "
        "of this commit are dropped; the branch's own commits stay as they were.");
    return text;
}

RebaseViewModel::RebaseViewModel(Application::Repository& repository, QObject* parent)
    : QObject(parent)
    , repository_(&repository)
    , overview_(Domain::RebaseOverview::empty())
    , abort_(new Confirmation<QString>(
          repository, [&repository](QString) { return repository.rebase().abortAsync(); },
          [](const QString&) { return abortText(); }, Domain::Failures::operationNotAborted(),
          [&repository] { return repository.canRebase(); }, this))
    , steps_(new ValueRowsOf<RebaseStepRow>(
          [](const RebaseStepRow& row) { return QString::number(row.line.number); }, this))
{
    repository.requery().add({ continueRebaseCommand(), skipCommitCommand(), requestAbortRebaseCommand() });
    connect(&repository, &Application::Repository::snapshotApplied, this, &RebaseViewModel::follow);
    if (repository.snapshot())
        follow();
}

RebaseViewModel::~RebaseViewModel()
{
    if (repository_) {
        repository_->requery().remove(continueRebaseCommand_);
        repository_->requery().remove(skipCommitCommand_);
        repository_->requery().remove(requestAbortRebaseCommand_);
    }
}

void RebaseViewModel::follow()
{
    Application::RebaseModel& model = repository_->rebase();
    if (model.stopChanged()) {
        setMessage(model.message());
        abort_->close();
    }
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
    steps_->setRows(steps);
    emit overviewChanged();
    continueRebaseCommand()->notifyCanExecuteChanged();
}

void RebaseViewModel::setMessage(const QString& message)
{
    if (message_ == message)
        return;
    message_ = message;
    emit messageChanged();
    continueRebaseCommand()->notifyCanExecuteChanged();
}

AsyncCommand* RebaseViewModel::continueRebaseCommand()
{
    if (!continueRebaseCommand_)
        continueRebaseCommand_ = new AsyncCommand(
            [this]() -> QCoro::Task<> {
                if (repository_)
                    co_await repository_->rebase().continueAsync(message_);
            },
            [this] { return repository_ && repository_->rebase().canContinue(message_); },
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

RelayCommand* RebaseViewModel::requestAbortRebaseCommand()
{
    if (!requestAbortRebaseCommand_)
        requestAbortRebaseCommand_ = new RelayCommand(
            [this] {
                if (!repository_ || !repository_->snapshot())
                    return;
                if (std::optional<QString> identity = repository_->snapshot()->rebaseStopIdentity())
                    abort_->request(std::move(*identity));
            },
            [this] { return repository_ && repository_->canRebase(); }, this);
    return requestAbortRebaseCommand_;
}

} // namespace Orvo::ViewModels
