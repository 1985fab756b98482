/*
 * Runs the dialog shared by writes over one commit, with the callbacks in the action supplying its
 * texts and the write itself. A derived dialog registers its command through offer() and opens the
 * question through ask(); follow() then has the texts and the confirm command read again.
 */
#include "ViewModels/Revert/CommitActionViewModel.h"

#include "Application/Live/HistoryModel.h"

namespace Orvo::ViewModels {

// The question copies or reads action_.failure during construction, so action_ must stay declared
// before question_.
CommitActionViewModel::CommitActionViewModel(Application::Repository& repository, Action action, QObject* parent)
    : QObject(parent)
    , repository_(&repository)
    , history_(repository.history())
    , action_(std::move(action))
    , question_(new Confirmation<Domain::HistoryCommit>(
          repository, [this](Domain::HistoryCommit commit) { return action_.write(std::move(commit)); },
          [this](const Domain::HistoryCommit&) { return action_.question(); }, action_.failure,
          [this] { return action_.canWrite(); }, this))
{
    connect(question_, &ConfirmationBase::subjectChanged, this, &CommitActionViewModel::follow);
    connect(&repository, &Application::Repository::snapshotApplied, this, &CommitActionViewModel::follow);
}

CommitActionViewModel::~CommitActionViewModel()
{
    // request_ is null when no command was offered.
    if (repository_ && request_)
        repository_->requery().remove(request_);
}

void CommitActionViewModel::offer(Command* request)
{
    request_ = request;
    // The command is the connection's context, so the connection ends with it and the captured
    // pointer is not used afterwards.
    connect(&history_, &Application::HistoryModel::selectedChanged, request,
        [request] { request->notifyCanExecuteChanged(); });
    if (repository_)
        repository_->requery().add({ request });
}

QString CommitActionViewModel::title() const
{
    return action_.title();
}

QString CommitActionViewModel::refusal() const
{
    return action_.refusal();
}

void CommitActionViewModel::ask(Domain::HistoryCommit commit)
{
    question_->request(std::move(commit));
    // Called directly too, because asking about the same commit again can leave the subject
    // unchanged.
    follow();
}

void CommitActionViewModel::follow()
{
    emit titleChanged();
    emit refusalChanged();
    emit hasRefusalChanged();
    question_->confirmCommand()->notifyCanExecuteChanged();
}

} // namespace Orvo::ViewModels
