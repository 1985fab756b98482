/*
 * Hands the cherry-pick model's action, guard and failure text to the shared commit dialog, and
 * awaits the model's own check before that dialog asks.
 */
#include "ViewModels/CherryPick/CherryPickViewModel.h"

#include "Application/CherryPick/CherryPickModel.h"
#include "Application/Live/HistoryModel.h"
#include "Domain/Presentation/Text/Failures.h"

#include <utility>

namespace Orvo::ViewModels {

CherryPickViewModel::CherryPickViewModel(Application::Repository& repository, QObject* parent)
    : CommitActionViewModel(repository,
        of(repository.cherryPick(), &Application::CherryPickModel::cherryPickAsync,
            &Application::CherryPickModel::canCherryPick, Domain::Failures::commitNotCherryPicked()),
        parent)
    , model_(repository.cherryPick())
{
    offer(requestCherryPickCommand());
}

QCoro::Task<> CherryPickViewModel::requestAsync(std::optional<Domain::HistoryCommit> commit)
{
    if (!commit)
        co_return;
    // The view model may be destroyed while the check is awaited; ask must then not be reached.
    const QPointer<CherryPickViewModel> self(this);
    QCoro::Task<> asking = model_.askAsync(*commit);
    co_await std::move(asking);
    if (!self)
        co_return;
    ask(std::move(*commit));
}

AsyncCommand* CherryPickViewModel::requestCherryPickCommand()
{
    // Both lambdas capture this, so the command is made its child and does not outlive it.
    if (!requestCherryPickCommand_)
        requestCherryPickCommand_ = new AsyncCommand([this] { return requestAsync(history().selected()); },
            [this] { return history().canActOnSelected(); }, AsyncCommand::Overlap::Refused, this);
    return requestCherryPickCommand_;
}

} // namespace Orvo::ViewModels
