/*
 * Keeps the two selections and the folder-picker flag itself, while the busy states and the
 * message are read from the catalog on each call, with the catalog's change signals forwarded as
 * its own. Its own values change before their signals go out, and setting an equal value emits
 * nothing. Folder questions run through pickFolderAsync, whose flag lets callers see that a picker
 * is already open.
 */
#include "ViewModels/Repositories/CatalogState.h"

#include <exception>

namespace Orvo::ViewModels {

CatalogState::CatalogState(Application::CatalogModel& catalog, QObject* parent)
    : QObject(parent)
    , catalog_(&catalog)
{
    connect(&catalog, &Application::CatalogModel::isBusyChanged, this, &CatalogState::isBusyChanged);
    connect(&catalog, &Application::CatalogModel::messageChanged, this, &CatalogState::messageChanged);
    connect(&catalog.cloning(), &Application::Operation::isBusyChanged, this, &CatalogState::isCloningChanged);
}

void CatalogState::setSelectedLocal(LocalRepositoryRow* row)
{
    if (selectedLocal_ == row)
        return;
    selectedLocal_ = row;
    emit selectedLocalChanged();
    emit hasSelectedLocalChanged();
    emit hasSelectionChanged();
}

void CatalogState::setSelectedRemote(QObject* row)
{
    if (selectedRemote_ == row)
        return;
    selectedRemote_ = row;
    emit selectedRemoteChanged();
    emit hasSelectedRemoteChanged();
    emit hasSelectionChanged();
}

bool CatalogState::isBusy() const
{
    return catalog_ && catalog_->isBusy();
}

bool CatalogState::isCloning() const
{
    return catalog_ && catalog_->cloning().isBusy();
}

QString CatalogState::message() const
{
    return catalog_ ? catalog_->message() : QString();
}

void CatalogState::setMessage(const QString& message)
{
    if (catalog_)
        catalog_->setMessage(message);
}

void CatalogState::setIsChoosingFolder(bool choosing)
{
    if (isChoosingFolder_ == choosing)
        return;
    isChoosingFolder_ = choosing;
    emit isChoosingFolderChanged();
}

QCoro::Task<> CatalogState::pickFolderAsync(Application::FolderPick::Picker picker, AfterPick then)
{
    const QPointer<CatalogState> self(this);
    setIsChoosingFolder(true);
    std::exception_ptr failure;
    // A throw from the picker or from the continuation is held back until the flag has been
    // cleared, and only then passed on to the caller.
    try {
        QCoro::Task<Application::FolderPick> asking = Application::FolderPick::askAsync(std::move(picker));
        Application::FolderPick pick = co_await std::move(asking);
        QCoro::Task<> continuing = then(std::move(pick));
        co_await std::move(continuing);
    } catch (...) {
        failure = std::current_exception();
    }
    // This object may have been destroyed during either wait, so the flag is touched only while it
    // lives; a failure reaches the caller in both cases.
    if (self)
        setIsChoosingFolder(false);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace Orvo::ViewModels
