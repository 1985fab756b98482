/*
 * Holds what a stopped merge and a stopped rebase share: the edited message and the abort
 * question. Derived classes call restart() when git moves on. Both that path and the user's edits
 * go through setMessage(), which makes the derived class's messageCommand() check again whether it
 * can run.
 */
#include "ViewModels/Merge/OperationViewModel.h"

#include "Domain/Presentation/Text/Failures.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "ViewModels/Commands/Command.h"

namespace Orvo::ViewModels {

OperationViewModel::OperationViewModel(Application::Repository& repository, Abort abort, QObject* parent)
    : QObject(parent)
    , repository_(&repository)
    , abort_(new Confirmation<QString>(
          repository, std::move(abort.write), [text = std::move(abort.text)](const QString&) { return text; },
          Domain::Failures::operationNotAborted(), abort.canRun, this))
    , requestAbort_(new RelayCommand(
          [this, identity = abort.identity] {
              if (!repository_ || !repository_->snapshot())
                  return;
              // The member pointer selects which identity is read from the current snapshot; when
              // it yields none, no question is asked.
              if (std::optional<QString> stop = (*repository_->snapshot().*identity)())
                  abort_->request(std::move(*stop));
          },
          [this, canRun = abort.canRun] { return repository_ && canRun(); }, this))
{
    repository.requery().add({ requestAbort_ });
}

OperationViewModel::~OperationViewModel()
{
    if (repository_)
        repository_->requery().remove(requestAbort_);
}

void OperationViewModel::restart(const QString& message)
{
    setMessage(message);
    abort_->close();
}

void OperationViewModel::setMessage(const QString& message)
{
    // A bound editor that writes back the text it was just given ends here, without another
    // signal.
    if (message_ == message)
        return;
    message_ = message;
    emit messageChanged();
    messageCommand()->notifyCanExecuteChanged();
}

} // namespace Orvo::ViewModels
