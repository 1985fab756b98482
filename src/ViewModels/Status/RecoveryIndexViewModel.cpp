/*
 * Offers to keep or discard recovery indexes and tracks when the notice about them should show.
 * Its state is computed from the repository's status model and compared with cached values after a
 * snapshot is applied, so views are told only of real changes. Keeping writes at once, while
 * discarding goes through a confirmation that does the write.
 */
#include "ViewModels/Status/RecoveryIndexViewModel.h"

#include "Domain/Presentation/Text/RecoveryIndexText.h"

namespace Orvo::ViewModels {

RecoveryIndexViewModel::RecoveryIndexViewModel(Application::Repository& repository, QObject* parent)
    : QObject(parent)
    , repository_(&repository)
    , discard_(new Confirmation<QStringList>(
          repository,
          [&repository](QStringList names) {
              // These callbacks refer to the repository itself and not to the weak pointer, so
              // they may run only while it lives. The names confirmed in the question are the ones
              // handed to the write.
              return repository.status().setAsideRecoveryIndexesAsync(
                  Domain::RecoveryIndexAction::Discard, std::move(names));
          },
          [&repository](const QStringList& names) {
              return Domain::RecoveryIndexText::discardQuestion(names, repository.status().hasStaleIndexLock());
          },
          discardFailed, [&repository] { return repository.status().canSetAsideRecoveryIndexes(); }, this))
{
    shows_ = shows();
    removesLock_ = removesLock();
    connect(&repository, &Application::Repository::snapshotApplied, this, [this] {
        const bool now = shows();
        const bool lock = removesLock();
        // Both values share one signal, so both are compared. When the last recovery index goes
        // but a stale lock stays, shows() remains true while removesLock() turns from false to
        // true, and the views must still be told.
        if (now == shows_ && lock == removesLock_)
            return;
        shows_ = now;
        removesLock_ = lock;
        emit showsChanged();
    });
    // The getters create both commands here, which gives the destructor valid pointers to remove.
    repository.requery().add({ keepCommand(), discardCommand() });
}

RecoveryIndexViewModel::~RecoveryIndexViewModel()
{
    if (!repository_)
        return;
    repository_->requery().remove(keepCommand_);
    repository_->requery().remove(discardCommand_);
}

bool RecoveryIndexViewModel::shows() const
{
    return repository_
        && (!repository_->status().recoveryIndexes().isEmpty() || repository_->status().hasStaleIndexLock());
}

bool RecoveryIndexViewModel::removesLock() const
{
    // True only for a stale lock on its own; with one recovery index beside the lock this is
    // false, though shows() is true.
    return repository_ && repository_->status().recoveryIndexes().isEmpty()
        && repository_->status().hasStaleIndexLock();
}

QCoro::Task<> RecoveryIndexViewModel::keepAsync()
{
    // A lone stale lock leaves nothing to keep, so an empty list ends here, in line with the
    // command's predicate.
    if (!repository_ || !repository_->status().canSetAsideRecoveryIndexes()
        || repository_->status().recoveryIndexes().isEmpty())
        co_return;
    Application::StatusModel& status = repository_->status();
    QCoro::Task<std::optional<Domain::GitWriteResult>> writing
        = status.setAsideRecoveryIndexesAsync(Domain::RecoveryIndexAction::Keep, status.recoveryIndexes());
    co_await std::move(writing);
}

void RecoveryIndexViewModel::requestDiscard()
{
    if (!repository_ || !repository_->status().canSetAsideRecoveryIndexes())
        return;
    // The list may be empty when only a stale lock is present. Unlike keeping, discarding accepts
    // that, and the question's text receives the lock state along with the names.
    discard_->request(repository_->status().recoveryIndexes());
}

AsyncCommand* RecoveryIndexViewModel::keepCommand()
{
    if (!keepCommand_)
        keepCommand_ = new AsyncCommand([this]() -> QCoro::Task<> { co_await keepAsync(); },
            [this] {
                return repository_ && repository_->status().canSetAsideRecoveryIndexes()
                    && !repository_->status().recoveryIndexes().isEmpty();
            },
            AsyncCommand::Overlap::Refused, this);
    return keepCommand_;
}

RelayCommand* RecoveryIndexViewModel::discardCommand()
{
    if (!discardCommand_)
        discardCommand_ = new RelayCommand([this] { requestDiscard(); },
            [this] { return repository_ && repository_->status().canSetAsideRecoveryIndexes(); }, this);
    return discardCommand_;
}

} // namespace Orvo::ViewModels
