/*
 * Presents one account's hosted repositories as row objects and puts the state of their listing
 * into words. The loader's signals drive it: a new value rebuilds the rows, while changes of busy
 * state, message, loaded state or limit refresh the texts that depend on them. Which rows are
 * visible is decided outside and handed in through setVisibleRows(). The hosted list is held
 * weakly, so the methods that read it check the pointer first.
 */
#include "ViewModels/Repositories/AccountGroup.h"

#include "Domain/Views/CatalogText.h"

namespace Orvo::ViewModels {

namespace {

// Copies the pointers one by one because a QList of a derived pointer type doesn't convert to
// QList<QObject*>, the type the QML properties use. Ownership doesn't change.
template <typename Row> QList<QObject*> objectsOfRows(const QList<Row*>& rows)
{
    QList<QObject*> objects;
    objects.reserve(rows.size());
    for (Row* row : rows)
        objects.append(row);
    return objects;
}

// Takes the weak pointer by value, so the coroutine has its own copy and ends at once if the
// hosted list is already gone.
QCoro::Task<> listHosted(QPointer<Application::HostedRepositories> hosted)
{
    if (!hosted)
        co_return;
    QCoro::Task<> loading = hosted->loadAsync();
    co_await std::move(loading);
}

} // namespace

AccountGroup::AccountGroup(
    Application::HostedRepositories& hosted, std::shared_ptr<Application::TimeProvider> clock, QObject* parent)
    : QObject(parent)
    , hosted_(&hosted)
    , account_(hosted.account())
    , clock_(std::move(clock))
    , fold_(new Fold(this))
{
    visibleList_ = new RemoteRepositoryList(this);
    Application::LoaderBase& loader = hosted.repositories();
    connect(&loader, &Application::LoaderBase::valueChanged, this, [this] {
        takeRows();
        announceMessage();
    });
    connect(&loader, &Application::LoaderBase::isBusyChanged, this, [this] {
        emit isLoadingChanged();
        // The command's guard reads the loader's busy state, so its enabled state has to be asked
        // for again here.
        loadCommand()->notifyCanExecuteChanged();
        announceMessage();
    });
    connect(&loader, &Application::LoaderBase::messageChanged, this, &AccountGroup::announceMessage);
    connect(&hosted, &Application::HostedRepositories::isLoadedChanged, this, [this] {
        emit isLoadedChanged();
        emit loadTextChanged();
        announceMessage();
    });
    connect(&hosted, &Application::HostedRepositories::reachedLimitChanged, this, &AccountGroup::announceMessage);
    // A listing that landed before this group was made sends no valueChanged, so its rows are
    // taken now.
    if (!hosted.repositories().value().isEmpty())
        takeRows();
}

QList<QObject*> AccountGroup::rowObjects() const
{
    return objectsOfRows(rows_);
}

QList<QObject*> AccountGroup::visibleRowObjects() const
{
    return objectsOfRows(visibleRows_);
}

void AccountGroup::takeRows()
{
    if (!hosted_)
        return;
    // Keeps the old pointers for the deferred deletion at the end. visibleRows_ still holds them
    // too, so a new visible list has to be set before the event loop deletes them; selectedRow_ is
    // a QPointer and becomes null by itself.
    const Rows old = rows_;
    Rows rows;
    for (const Domain::RemoteRepository& repository : hosted_->repositories().value())
        rows.append(new RemoteRepositoryRow(clock_, repository, account_, this));
    // Assigned before the signals, so a handler that asks for rows or counts gets the new ones.
    rows_ = std::move(rows);
    emit rowsChanged();
    emit countTextChanged();
    emit headerTextChanged();
    // The old rows may still be shown or selected until the page moves on: they go with the next turn.
    for (RemoteRepositoryRow* row : old)
        row->deleteLater();
}

void AccountGroup::announceMessage()
{
    emit messageChanged();
    emit hasMessageChanged();
}

void AccountGroup::setVisibleRows(Rows rows)
{
    // Compares pointers, not repositories: after a new listing the rows are new objects and count
    // as a change even if the repositories are the same.
    if (rows == visibleRows_)
        return;
    visibleRows_ = std::move(rows);
    visibleList_->setRows(visibleRows_);
    emit visibleRowsChanged();
    emit hasVisibleRowsChanged();
}

void AccountGroup::setSelectedRow(RemoteRepositoryRow* row)
{
    if (selectedRow_ == row)
        return;
    selectedRow_ = row;
    emit selectedRowChanged();
}

void AccountGroup::setIsVisible(bool visible)
{
    if (isVisible_ == visible)
        return;
    isVisible_ = visible;
    emit isVisibleChanged();
}

void AccountGroup::setIsFiltered(bool filtered)
{
    if (isFiltered_ == filtered)
        return;
    isFiltered_ = filtered;
    emit isFilteredChanged();
}

QString AccountGroup::providerName() const
{
    // Every provider other than GitLab is shown as GitHub, here and in iconKind(); a third
    // provider would need its own case in both.
    return account_.provider == Domain::AccountProvider::GitLab ? QStringLiteral("GitLab") : QStringLiteral("GitHub");
}

QString AccountGroup::iconKind() const
{
    return account_.provider == Domain::AccountProvider::GitLab ? QStringLiteral("gitlab") : QStringLiteral("github");
}

QString AccountGroup::title() const
{
    return providerName() + QStringLiteral(" · ") + account_.userName;
}

QString AccountGroup::headerText() const
{
    // The count covers all rows, not just the visible ones: with 12 repositories of which the
    // search lets 3 through, the header still ends in "(12)".
    return title() + QStringLiteral(" (") + countText() + u')';
}

bool AccountGroup::isLoading() const
{
    return hosted_ && hosted_->repositories().isBusy();
}

bool AccountGroup::isLoaded() const
{
    return hosted_ && hosted_->isLoaded();
}

QString AccountGroup::loadText() const
{
    return isLoaded() ? QStringLiteral("Reload repositories") : QStringLiteral("Load repositories");
}

QString AccountGroup::message() const
{
    if (!hosted_)
        return {};
    return Domain::CatalogText::groupMessage(
        isLoading(), hosted_->repositories().message(), isLoaded(), !rows_.isEmpty(), hosted_->reachedLimit());
}

AsyncCommand* AccountGroup::loadCommand()
{
    // The guard asks the loader rather than the command, so a listing started elsewhere disables
    // this command too.
    if (!loadCommand_)
        loadCommand_ = new AsyncCommand([this] { return listHosted(hosted_); },
            [this] { return hosted_ && !hosted_->repositories().isBusy(); }, AsyncCommand::Overlap::Refused, this);
    return loadCommand_;
}

} // namespace Orvo::ViewModels
