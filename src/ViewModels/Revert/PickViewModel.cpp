/*
 * Connects the pick in progress to QML. Words are read from the repository on each call, while
 * both commands are made on first use and registered for requery. Aborting takes two steps: the
 * request command opens a question about the current pick head, and confirming it runs the abort.
 * Each applied snapshot goes through follow(), which drops an outdated question and announces the
 * words.
 */
#include "ViewModels/Revert/PickViewModel.h"

#include "Application/Revert/PickModel.h"
#include "Domain/Presentation/Text/Failures.h"

namespace Orvo::ViewModels {

PickViewModel::PickViewModel(Application::Repository& repository, QObject* parent)
    : QObject(parent)
    , repository_(&repository)
    , abort_(new Confirmation<QString>(
          repository, [&repository](QString) { return repository.pick().abortAsync(); },
          [this](const QString&) { return words().abortQuestion(); }, Domain::Failures::operationNotAborted(),
          [&repository] { return repository.canFinishPick(); }, this))
{
    // Calling the getters here creates both commands, so the destructor has real pointers to
    // remove.
    repository.requery().add({ finishPickCommand(), requestAbortPickCommand() });
    connect(&repository, &Application::Repository::snapshotApplied, this, &PickViewModel::follow);
}

PickViewModel::~PickViewModel()
{
    // The pointer is null once the repository is destroyed, and then there is no requery list left
    // to leave.
    if (repository_) {
        repository_->requery().remove(finishPickCommand_);
        repository_->requery().remove(requestAbortPickCommand_);
    }
}

Domain::PickWords PickViewModel::words() const
{
    return repository_ ? repository_->pick().words()
                       : Domain::PickWords { .operation = Domain::RepositoryOperation::Revert };
}

void PickViewModel::follow()
{
    const Application::Repository::Snapshot& snapshot = repository_->snapshot();
    const std::optional<QString> head = snapshot ? snapshot->pickHead : std::nullopt;
    // A question about commit A closes when the head becomes B, and also when there is no head or
    // no snapshot.
    if (abort_->subject() && abort_->subject() != head)
        abort_->close();
    emit wordsChanged();
}

AsyncCommand* PickViewModel::finishPickCommand()
{
    if (!finishPickCommand_)
        finishPickCommand_ = new AsyncCommand(
            [this]() -> QCoro::Task<> {
                if (repository_)
                    co_await repository_->pick().finishAsync();
            },
            [this] { return repository_ && repository_->pick().canFinish(); }, AsyncCommand::Overlap::Refused, this);
    return finishPickCommand_;
}

RelayCommand* PickViewModel::requestAbortPickCommand()
{
    if (!requestAbortPickCommand_)
        requestAbortPickCommand_ = new RelayCommand(
            [this] {
                if (!repository_ || !repository_->snapshot())
                    return;
                // The head is read at the click, so the question is bound to the commit being
                // picked at that moment.
                if (const std::optional<QString>& head = repository_->snapshot()->pickHead)
                    abort_->request(*head);
            },
            [this] { return repository_ && repository_->canFinishPick(); }, this);
    return requestAbortPickCommand_;
}

} // namespace Orvo::ViewModels
