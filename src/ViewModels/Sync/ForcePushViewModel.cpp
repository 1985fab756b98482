/*
 * Offers a force push behind a question and follows the remotes model for what the question says.
 * When the overview changes or a snapshot is applied, refresh() takes the new summary, closes a
 * question that no longer applies and invalidates the requery. The action given to the
 * Confirmation starts the push through the remotes model.
 */
#include "ViewModels/Sync/ForcePushViewModel.h"

#include "Application/Live/Repository.h"
#include "Application/Sync/RemotesModel.h"
#include "ViewModels/Navigation/Navigator.h"

namespace Orvo::ViewModels {

// The text is built on the first call and lives until the process ends, so the returned reference
// stays valid.
const QString& ForcePushViewModel::pushStartFailed()
{
    static const QString text = QStringLiteral("The push could not start. Refresh and try again.");
    return text;
}

ForcePushViewModel::ForcePushViewModel(Application::RemotesModel& remotes, Navigator* navigator, QObject* parent)
    : QObject(parent)
    , remotes_(&remotes)
    , repository_(&remotes.repository())
    , navigator_(navigator)
    , replace_(new Confirmation<Domain::ForcePushSummary>(
          remotes.repository(),
          [this](Domain::ForcePushSummary) -> QCoro::Task<std::optional<Domain::GitWriteResult>> {
              QPointer<Application::RemotesModel> model = remotes_;
              if (!model)
                  co_return std::nullopt;
              // canForcePush() is read when the action runs, not when the question was opened.
              co_return co_await model->synchronizeAsync(Domain::SyncAction::ForcePush, model->canForcePush());
          },
          [](const Domain::ForcePushSummary& summary) { return summary.confirmText(); }, pushStartFailed(), {}, this))
{
    connect(&remotes, &Application::RemotesModel::overviewChanged, this, &ForcePushViewModel::refresh);
    connect(repository_, &Application::Repository::snapshotApplied, this, &ForcePushViewModel::refresh);
    // Calling the getter creates the command, so the destructor has a pointer to remove.
    repository_->requery().add({ requestForcePushCommand() });
}

ForcePushViewModel::~ForcePushViewModel()
{
    // The command is a child of this object and is deleted with it, so it is taken out of the
    // requery first. The repository may already be gone by then.
    if (repository_)
        repository_->requery().remove(requestForcePushCommand_);
}

void ForcePushViewModel::refresh()
{
    if (!remotes_)
        return;
    Domain::ForcePushSummary summary = remotes_->forcePush();
    if (!(summary == summary_)) {
        summary_ = std::move(summary);
        emit summaryChanged();
    }
    if (!summary_.shows())
        replace_->close();
    // Done even when the summary is unchanged, because the command's condition also depends on
    // canForcePush().
    if (repository_)
        repository_->requery().invalidate();
}

RelayCommand* ForcePushViewModel::requestForcePushCommand()
{
    // Both lambdas read summary_ when they run, so the question gets the summary of the latest
    // refresh rather than the one from when the command was made.
    if (!requestForcePushCommand_)
        requestForcePushCommand_ = new RelayCommand([this] { replace_->request(summary_); },
            [this] { return summary_.shows() && remotes_ && remotes_->canForcePush(); }, this);
    return requestForcePushCommand_;
}

RelayCommand* ForcePushViewModel::showHistoryCommand()
{
    if (!showHistoryCommand_)
        showHistoryCommand_ = new RelayCommand(
            [this] {
                if (navigator_)
                    navigator_->showHistory();
            },
            {}, this);
    return showHistoryCommand_;
}

} // namespace Orvo::ViewModels
