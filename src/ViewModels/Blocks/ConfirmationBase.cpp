/*
 * Runs a confirm function for the current subject and turns its answer into a message or a close.
 * The commands are created on first request, and every change of subject or running state makes
 * the confirm command ask canConfirm again.
 */
#include "ViewModels/Blocks/ConfirmationBase.h"

#include "Application/Live/Repository.h"

#include <exception>
#include <utility>

namespace Orvo::ViewModels {

ConfirmationBase::ConfirmationBase(Application::Repository* repository, Guard guard, QObject* parent)
    : QObject(parent)
    , repository_(repository)
    , guard_(std::move(guard))
{
    if (!repository)
        return;
    // Captures a QPointer copy, so the guard answers false once the repository is destroyed
    // instead of following a dangling pointer.
    if (!guard_)
        guard_ = [repository = repository_] { return repository && repository->canWrite(); };
    repository->requery().add({ confirmCommand() });
    // A question may quote repository state: it is announced again with every applied snapshot.
    connect(repository, &Application::Repository::snapshotApplied, this, [this] { emit textChanged(); });
}

ConfirmationBase::~ConfirmationBase()
{
    // repository_ is null here when the repository was destroyed first.
    if (repository_ && confirmCommand_)
        repository_->requery().remove(confirmCommand_);
}

QString ConfirmationBase::text() const
{
    return isOpen() ? subjectText() : QString();
}

void ConfirmationBase::setMessage(const QString& message)
{
    if (message_ == message)
        return;
    message_ = message;
    emit messageChanged();
}

void ConfirmationBase::setIsRunning(bool running)
{
    if (isRunning_ == running)
        return;
    isRunning_ = running;
    emit isRunningChanged();
    confirmCommand()->notifyCanExecuteChanged();
}

AsyncCommand* ConfirmationBase::confirmCommand()
{
    if (!confirmCommand_)
        confirmCommand_ = new AsyncCommand(
            [this] { return confirmAsync(); }, [this] { return canConfirm(); }, AsyncCommand::Overlap::Refused, this);
    return confirmCommand_;
}

RelayCommand* ConfirmationBase::cancelCommand()
{
    if (!cancelCommand_)
        cancelCommand_ = new RelayCommand([this] { cancel(); }, {}, this);
    return cancelCommand_;
}

void ConfirmationBase::announceSubject()
{
    emit subjectChanged();
    emit isOpenChanged();
    emit textChanged();
    confirmCommand()->notifyCanExecuteChanged();
}

void ConfirmationBase::close()
{
    clearSubject();
    setMessage(QString());
}

void ConfirmationBase::cancel()
{
    if (isRunning_)
        return;
    close();
}

bool ConfirmationBase::canConfirm() const
{
    return isOpen() && !isRunning_ && guard_ && guard_();
}

QCoro::Task<> ConfirmationBase::confirmAsync()
{
    // The bound function holds its own copy of the subject and lives in this coroutine's frame, so
    // a subject requested during the wait does not change what this run acts on.
    const std::function<ConfirmTask()> confirm = boundConfirm();
    if (!confirm || !canConfirm())
        co_return;
    setIsRunning(true);
    setMessage(QString());

    // The block may be destroyed during the wait, so members are touched afterwards only through
    // this pointer.
    const QPointer<ConfirmationBase> self(this);
    std::optional<QString> answer;
    // Held until isRunning is false again; rethrowing at once would leave the block refusing both
    // confirm and cancel.
    std::exception_ptr failure;
    try {
        ConfirmTask confirming = confirm();
        answer = co_await std::move(confirming);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        if (!failure) {
            if (answer)
                setMessage(*answer);
            else
                close();
        }
        setIsRunning(false);
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace Orvo::ViewModels
