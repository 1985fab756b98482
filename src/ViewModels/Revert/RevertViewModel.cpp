#include "ViewModels/Revert/RevertViewModel.h"

#include "Application/Live/HistoryModel.h"
#include "Application/Revert/RevertModel.h"
#include "Domain/Presentation/Text/Failures.h"

#include <utility>

namespace Orvo::ViewModels {

RevertViewModel::RevertViewModel(Application::Repository& repository, QObject* parent)
    : QObject(parent)
    , repository_(&repository)
    , model_(repository.revert())
    , history_(repository.history())
    , question_(new Confirmation<Domain::HistoryCommit>(
          repository, [this](Domain::HistoryCommit commit) { return model_.revertAsync(std::move(commit)); },
          [this](const Domain::HistoryCommit&) { return model_.question(); }, Domain::Failures::commitNotReverted(),
          [this] { return model_.canRevert(); }, this))
{
    connect(question_, &ConfirmationBase::subjectChanged, this, &RevertViewModel::follow);
    connect(&repository, &Application::Repository::snapshotApplied, this, &RevertViewModel::follow);
    connect(&history_, &Application::HistoryModel::selectedChanged, this,
        [this] { requestRevertCommand()->notifyCanExecuteChanged(); });
    repository.requery().add({ requestRevertCommand() });
}

RevertViewModel::~RevertViewModel()
{
    if (repository_)
        repository_->requery().remove(requestRevertCommand_);
}

QString RevertViewModel::title() const
{
    return model_.title();
}

QString RevertViewModel::refusal() const
{
    return model_.refusal();
}

void RevertViewModel::request(std::optional<Domain::HistoryCommit> commit)
{
    if (!commit)
        return;
    model_.setCommit(commit);
    question_->request(std::move(*commit));
    follow();
}

void RevertViewModel::follow()
{
    emit titleChanged();
    emit refusalChanged();
    emit hasRefusalChanged();
    question_->confirmCommand()->notifyCanExecuteChanged();
}

RelayCommand* RevertViewModel::requestRevertCommand()
{
    if (!requestRevertCommand_)
        requestRevertCommand_ = new RelayCommand(
            [this] { request(history_.selected()); }, [this] { return history_.canActOnSelected(); }, this);
    return requestRevertCommand_;
}

} // namespace Orvo::ViewModels
