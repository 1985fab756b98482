/*
 * Offers reverting the commit selected in the history. The command passes the selection to
 * request(), which stores it in the revert model and opens the question; the base class gets the
 * model's run and permission functions and the failure text.
 */
#include "ViewModels/Revert/RevertViewModel.h"

#include "Application/Live/HistoryModel.h"
#include "Application/Revert/RevertModel.h"
#include "Domain/Presentation/Text/Failures.h"

#include <utility>

namespace Orvo::ViewModels {

RevertViewModel::RevertViewModel(Application::Repository& repository, QObject* parent)
    : CommitActionViewModel(repository,
        of(repository.revert(), &Application::RevertModel::revertAsync, &Application::RevertModel::canRevert,
            Domain::Failures::commitNotReverted()),
        parent)
    , model_(repository.revert())
{
    offer(requestRevertCommand());
}

void RevertViewModel::request(std::optional<Domain::HistoryCommit> commit)
{
    if (!commit)
        return;
    // The model gets its commit before the next line moves the value out of the optional.
    model_.setCommit(commit);
    ask(std::move(*commit));
}

RelayCommand* RevertViewModel::requestRevertCommand()
{
    if (!requestRevertCommand_)
        requestRevertCommand_ = new RelayCommand(
            [this] { request(history().selected()); }, [this] { return history().canActOnSelected(); }, this);
    return requestRevertCommand_;
}

} // namespace Orvo::ViewModels
