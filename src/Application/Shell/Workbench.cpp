/*
 * Connects the long-lived parts of the application to whichever repository the session makes
 * current. Each change of repository goes through present, which moves the signal forwarding,
 * informs the attached view and points the automatic fetch at the new one. Listeners therefore
 * need only the application's cancel registry to learn when canCancel may have a new answer. The
 * start-up is a chain of waits, after each of which the object may be gone. At shut-down stop
 * comes first, then disposeAsync.
 */
#include "Application/Shell/Workbench.h"

#include "Application/Live/Repository.h"
#include "Application/Live/StatusBarState.h"
#include "Application/Sync/RemotesModel.h"

#include <QStringList>

#include <utility>

namespace Orvo::Application {

Workbench::Workbench(RepositoryServices services, std::shared_ptr<ILastRepositoryStore> lastRepository,
    std::shared_ptr<IRemoteRepositoryDirectory> accounts, std::shared_ptr<ILayoutStore> layoutStore,
    CatalogServices catalog, QObject* parent)
    : QObject(parent)
    , services_(std::move(services))
    , statusBar_(services_.statusBar)
    , layout_(std::make_unique<LayoutPreferences>(std::move(layoutStore), statusBar_, services_.time))
    , autoFetch_(std::make_unique<AutoFetchModel>(*layout_, statusBar_, services_.time))
    , accounts_(std::make_unique<AccountsModel>(std::move(accounts)))
{
    // The callback may run before session_ is assigned, since present uses neither session_ nor
    // catalog_.
    session_ = std::make_unique<RepositorySession>(
        services_, std::move(lastRepository), [this](Repository& repository) { present(repository); }, cancelRegistry_);
    catalog_ = std::make_unique<CatalogModel>(std::move(catalog), *accounts_, services_, *session_, cancelRegistry_);
    // The catalog is built from the session, so the session can get its way back to the catalog
    // only now.
    session_->setRecordOpened([catalog = catalog_.get()](std::shared_ptr<const Domain::RepositorySnapshot> snapshot,
                                  Domain::CancellationToken token) {
        return catalog->recordOpenedAsync(std::move(snapshot), std::move(token));
    });
    accountsEdited_ = connect(accounts_.get(), &AccountsModel::edited, this, &Workbench::followAccounts);
}

Workbench::~Workbench()
{
    // cancelRegistry_ is destroyed after session_. Without these lines a repository that changes
    // while the session goes would still notify the registry's listeners, and canCancel would then
    // ask a session in destruction.
    disconnect(presentedCancel_);
    disconnect(presentedBusy_);
}

void Workbench::attach(Present callback)
{
    attached_ = std::move(callback);
    present(session_->current());
}

void Workbench::present(Repository& repository)
{
    // The session's first repository comes before anyone is attached; attach presents it.
    if (!attached_)
        return;
    // On the first call both connections are empty, and disconnecting them does nothing.
    disconnect(presentedCancel_);
    disconnect(presentedBusy_);
    presented_ = &repository;
    presentedCancel_ = connect(
        &repository.cancelRegistry(), &CancelRegistry::changed, &cancelRegistry_, &CancelRegistry::notifyChanged);
    presentedBusy_ = connect(&repository, &Repository::isBusyChanged, &cancelRegistry_, &CancelRegistry::notifyChanged);
    attached_(repository);
    autoFetch_->follow(&repository);
    // The new repository may be idle where the old one was busy without any signal saying so,
    // hence the announcement by hand.
    cancelRegistry_.notifyChanged();
}

QCoro::Task<bool> Workbench::startAsync(Domain::CancellationToken token, StartCheck startCheck)
{
    if (started_)
        co_return false;
    // Set before the first wait, so a second call during the start is refused too. It is not taken
    // back when the start fails.
    started_ = true;
    // The window may close, and the workbench go, while the start waits.
    const QPointer<Workbench> self(this);
    QCoro::Task<> loading = layout_->loadLayoutAsync(token);
    co_await std::move(loading);
    if (!self)
        co_return false;
    const QString layoutNotice = statusBar_->notice();
    if (startCheck) {
        QCoro::Task<bool> checking = startCheck(token);
        // The wait comes first and self is tested after it, because the workbench may go during
        // the check.
        if (!co_await std::move(checking) || !self)
            co_return false;
    }
    QCoro::Task<> restoring = session_->restoreAsync(token);
    co_await std::move(restoring);
    if (!self)
        co_return false;
    // Opening a repository clears the notice: the start-up's own notice goes back in front of the restore's.
    const QString current = statusBar_->notice();
    // With "A" from the layout and "B" from the restore the notice becomes "A B"; if one is empty,
    // the other stands alone. Equal notices are left as they are, so none is shown twice.
    if (current != layoutNotice) {
        QStringList parts;
        for (const QString& part : { layoutNotice, current })
            if (!part.isEmpty())
                parts.append(part);
        statusBar_->setNotice(parts.join(u' '));
    }
    co_return true;
}

void Workbench::followAccounts()
{
    // Another account may now sign in to the current repository's remote: read its sync state again.
    RemotesModel& remotes = session_->current().remotes();
    if (remotes.canReread())
        remotes.begin();
    emit accountsEdited();
}

bool Workbench::canCancel() const
{
    Repository& current = session_->current();
    return current.isBusy() || cancelRegistry_.canCancel() || current.cancelRegistry().canCancel();
}

void Workbench::cancel()
{
    cancelRegistry_.cancelAll();
    session_->current().cancelRegistry().cancelAll();
}

bool Workbench::refusesToClose()
{
    // Only a write holds the window open; a running read does not.
    if (!session_->current().isWriting())
        return false;
    statusBar_->setNotice(writeRunsNotice);
    return true;
}

void Workbench::stop()
{
    // Cut first, so an account edit during shut-down cannot begin another read of the remotes
    // after they are cleared below.
    disconnect(accountsEdited_);
    autoFetch_->stop();
    session_->stop();
    cancel();
    session_->current().remotes().clear();
    catalog_->cancelReads();
}

QCoro::Task<> Workbench::disposeAsync()
{
    QCoro::Task<> disposing = session_->disposeAsync();
    co_await std::move(disposing);
    // Asked for only after the session's disposal, so a layout save begun during it would be
    // awaited as well.
    QCoro::Task<> saving = layout_->pendingSaveAsync();
    co_await std::move(saving);
}

} // namespace Orvo::Application
