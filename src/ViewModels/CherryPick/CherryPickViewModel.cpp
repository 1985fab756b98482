#include "ViewModels/CherryPick/CherryPickViewModel.h"

#include "Application/CherryPick/CherryPickModel.h"
#include "Application/Live/HistoryModel.h"
#include "Domain/Presentation/Text/Failures.h"

#include <utility>

namespace Orvo::ViewModels {

CherryPickViewModel::CherryPickViewModel(Application::Repository& repository, QObject* parent)
    : QObject(parent)
    , repository_(&repository)
    , model_(repository.cherryPick())
    , history_(repository.history())
    , question_(new Confirmation<Domain::HistoryCommit>(
          repository, [this](Domain::HistoryCommit commit) { return model_.cherryPickAsync(std::move(commit)); },
          [this](const Domain::HistoryCommit&) { return model_.question(); }, Domain::Failures::commitNotCherryPicked(),
          [this] { return model_.canCherryPick(); }, this))
{
    connect(question_, &ConfirmationBase::subjectChanged, this, &CherryPickViewModel::follow);
    connect(&repository, &Application::Repository::snapshotApplied, this, &CherryPickViewModel::follow);
    connect(&history_, &Application::HistoryModel::selectedChanged, this,
        [this] { requestCherryPickCommand()->notifyCanExecuteChanged(); });
    repository.requery().add({ requestCherryPickCommand() });
}

CherryPickViewModel::~CherryPickViewModel()
{
    if (repository_)
        repository_->requery().remove(requestCherryPickCommand_);
}

QString CherryPickViewModel::title() const
{
    return model_.title();
}

QString CherryPickViewModel::refusal() const
{
    return model_.refusal();
}

QCoro::Task<> CherryPickViewModel::requestAsync(std::optional<Domain::HistoryCommit> commit)
{
    if (!commit)
        co_return;
    const QPointer<CherryPickViewModel> self(this);
    QCoro::Task<> asking = model_.askAsync(*commit);
    co_await std::move(asking);
    if (!self)
        co_return;
    question_->request(std::move(*commit));
    follow();
}

void CherryPickViewModel::follow()
{
    emit titleChanged();
    emit refusalChanged();
    emit hasRefusalChanged();
    question_->confirmCommand()->notifyCanExecuteChanged();
}

AsyncCommand* CherryPickViewModel::requestCherryPickCommand()
{
    if (!requestCherryPickCommand_)
        requestCherryPickCommand_ = new AsyncCommand([this] { return requestAsync(history_.selected()); },
            [this] { return history_.canActOnSelected(); }, AsyncCommand::Overlap::Refused, this);
    return requestCherryPickCommand_;
}

} // namespace Orvo::ViewModels
