/*
 * Takes a reset from the selected commit to the confirmed write. The request command has the reset
 * model read about the commit, then the question opens, and confirming it hands the commit and the
 * current mode back to the model. The texts are not stored here: getters read them from the model,
 * and follow() announces them again after a new subject or snapshot.
 */
#include "ViewModels/Reset/ResetViewModel.h"

#include "Application/Live/HistoryModel.h"
#include "Application/Reset/ResetModel.h"
#include "Domain/Presentation/Text/Failures.h"

#include <utility>

namespace Orvo::ViewModels {

// The write callback reads mode_ when it is called, so a mode chosen while the question is open is
// the one used.
ResetViewModel::ResetViewModel(Application::Repository& repository, QObject* parent)
    : QObject(parent)
    , repository_(&repository)
    , model_(repository.reset())
    , history_(repository.history())
    , question_(new Confirmation<Domain::HistoryCommit>(
          repository, [this](Domain::HistoryCommit commit) { return model_.resetAsync(std::move(commit), mode_); },
          [this](const Domain::HistoryCommit&) { return model_.summary(); }, Domain::Failures::branchNotReset(),
          [this] { return model_.canReset(); }, this))
{
    connect(question_, &ConfirmationBase::subjectChanged, this, &ResetViewModel::follow);
    connect(&repository, &Application::Repository::snapshotApplied, this, &ResetViewModel::follow);
    connect(&history_, &Application::HistoryModel::selectedChanged, this,
        [this] { requestResetCommand()->notifyCanExecuteChanged(); });
    // The getter creates the command on this first call, so the destructor has a pointer to
    // remove.
    repository.requery().add({ requestResetCommand() });
}

ResetViewModel::~ResetViewModel()
{
    // The pointer is null if the repository went first, and there is then no requery list to
    // leave.
    if (repository_)
        repository_->requery().remove(requestResetCommand_);
}

void ResetViewModel::setMode(Domain::ResetMode mode)
{
    if (mode_ == mode)
        return;
    // Stored before the signals, so that handlers reading the flags or the loss text see the new
    // mode.
    mode_ = mode;
    emit modeChanged();
    emit isSoftChanged();
    emit isMixedChanged();
    emit isHardChanged();
    emit lossChanged();
}

void ResetViewModel::setModeValue(int mode)
{
    // Checked before the cast, with Soft and Hard as the ends of the range: 1 becomes Mixed, while
    // -1 and 3 leave the mode alone.
    if (mode < static_cast<int>(Domain::ResetMode::Soft) || mode > static_cast<int>(Domain::ResetMode::Hard))
        return;
    setMode(static_cast<Domain::ResetMode>(mode));
}

void ResetViewModel::setIsSoft(bool chosen)
{
    if (chosen)
        setMode(Domain::ResetMode::Soft);
}

void ResetViewModel::setIsMixed(bool chosen)
{
    if (chosen)
        setMode(Domain::ResetMode::Mixed);
}

void ResetViewModel::setIsHard(bool chosen)
{
    if (chosen)
        setMode(Domain::ResetMode::Hard);
}

QString ResetViewModel::title() const
{
    return question_->isOpen() ? model_.title() : QString();
}

QString ResetViewModel::refusal() const
{
    return question_->isOpen() ? model_.refusal() : QString();
}

QString ResetViewModel::pushedWarning() const
{
    return question_->isOpen() ? model_.pushed() : QString();
}

QString ResetViewModel::loss() const
{
    return isHard() ? model_.loss() : QString();
}

QCoro::Task<> ResetViewModel::requestAsync(std::optional<Domain::HistoryCommit> commit)
{
    if (!commit)
        co_return;
    // The view model may be destroyed while the model reads; the pointer lives in the coroutine,
    // so it can be tested before any member is touched.
    const QPointer<ResetViewModel> self(this);
    QCoro::Task<> asking = model_.askAsync(*commit);
    co_await std::move(asking);
    if (!self)
        co_return;
    // Set after the wait, so a mode picked during the read does not carry into the new question.
    setMode(Domain::ResetMode::Mixed);
    question_->request(std::move(*commit));
    // The same commit asked again keeps the subject: the texts read again all the same.
    follow();
}

void ResetViewModel::follow()
{
    emit titleChanged();
    emit refusalChanged();
    emit hasRefusalChanged();
    emit pushedWarningChanged();
    emit lossChanged();
    question_->confirmCommand()->notifyCanExecuteChanged();
}

AsyncCommand* ResetViewModel::requestResetCommand()
{
    if (!requestResetCommand_)
        requestResetCommand_ = new AsyncCommand([this] { return requestAsync(history_.selected()); },
            [this] { return history_.canActOnSelected(); }, AsyncCommand::Overlap::Refused, this);
    return requestResetCommand_;
}

} // namespace Orvo::ViewModels
