/*
 * Routes every catalog operation through one helper that queues a closure, checks the token and
 * then calls the shared facade. The methods differ only in the facade call and in how the answer
 * is wrapped. Entry lists are turned into documents on the way out, and for an update also on the
 * way in, because the application works with documents and the facade with plain lists.
 */
#include "Desktop/Composition/RepositoryCatalogPort.h"

#include "Desktop/Composition/ThreadPoolTask.h"

namespace Orvo::Desktop {

using Domain::CancellationToken;
using Domain::RepositoryCatalogDocument;
using CatalogFacade = Infrastructure::RepositoryCatalogFacade;

namespace {

// Runs the call on the thread pool once the token is checked.
template <typename T, typename Call>
QCoro::Task<T> onFacade(std::shared_ptr<CatalogFacade> facade, CancellationToken token, Call call)
{
    // The closure owns the facade share, the token and the call, so nothing in it refers to the
    // port or to the caller's frame. Returning the call's result directly also works when T is
    // void, as initializeAsync needs.
    return onThreadPool<T>([facade = std::move(facade), token = std::move(token), call = std::move(call)] {
        token.throwIfCancellationRequested();
        return call(*facade, token);
    });
}

// The repositories field is optional, but a document made here has it set even for an empty list,
// so "no repositories" arrives as a list of zero entries and not as an absent one.
RepositoryCatalogDocument catalogDocument(QList<Domain::RepositoryEntry> entries)
{
    return RepositoryCatalogDocument { .repositories = std::move(entries) };
}

} // namespace

RepositoryCatalogPort::RepositoryCatalogPort(std::shared_ptr<CatalogFacade> facade)
    : facade_(std::move(facade))
{
}

QCoro::Task<RepositoryCatalogDocument> RepositoryCatalogPort::loadAsync(CancellationToken token)
{
    return onFacade<RepositoryCatalogDocument>(facade_, std::move(token),
        [](CatalogFacade& facade, const CancellationToken& token) { return catalogDocument(facade.load(token)); });
}

// The change runs as part of the facade's update on a background thread, not on the caller's, so
// it must not touch objects bound to the UI thread.
QCoro::Task<RepositoryCatalogDocument> RepositoryCatalogPort::updateAsync(Change change, CancellationToken token)
{
    return onFacade<RepositoryCatalogDocument>(
        facade_, std::move(token), [change = std::move(change)](CatalogFacade& facade, const CancellationToken& token) {
            // Adapts the document-based change to the list the facade works with. It borrows
            // change by reference, so it is valid only until this closure returns and must not be
            // kept beyond the update.
            const auto entries = [&change](const QList<Domain::RepositoryEntry>& stored) {
                // A changed document whose list is absent counts as empty: with three stored
                // entries and a result without repositories, the facade is handed zero entries.
                return change(catalogDocument(stored)).repositories.value_or(QList<Domain::RepositoryEntry>());
            };
            // The answer is built from what the facade returns after the update, not from the
            // document the change produced.
            return catalogDocument(facade.update(entries, token));
        });
}

QCoro::Task<Domain::RepositoryProbe> RepositoryCatalogPort::probeAsync(QString folder, CancellationToken token)
{
    return onFacade<Domain::RepositoryProbe>(
        facade_, std::move(token), [folder = std::move(folder)](CatalogFacade& facade, const CancellationToken& token) {
            return facade.probe(folder, token);
        });
}

QCoro::Task<> RepositoryCatalogPort::initializeAsync(QString folder, CancellationToken token)
{
    return onFacade<void>(
        facade_, std::move(token), [folder = std::move(folder)](CatalogFacade& facade, const CancellationToken& token) {
            facade.initialize(folder, token);
        });
}

QCoro::Task<Domain::CloneResult> RepositoryCatalogPort::cloneAsync(
    Domain::CloneRequest request, CancellationToken token)
{
    return onFacade<Domain::CloneResult>(facade_, std::move(token),
        [request = std::move(request)](
            CatalogFacade& facade, const CancellationToken& token) { return facade.clone(request, token); });
}

QCoro::Task<QList<Domain::AccountInfo>> RepositoryCatalogPort::accountsAsync(CancellationToken token)
{
    return onFacade<QList<Domain::AccountInfo>>(facade_, std::move(token),
        [](CatalogFacade& facade, const CancellationToken& token) { return facade.accounts(token); });
}

QCoro::Task<Domain::RemoteRepositoryList> RepositoryCatalogPort::listRemoteAsync(
    QString accountId, CancellationToken token)
{
    return onFacade<Domain::RemoteRepositoryList>(facade_, std::move(token),
        [accountId = std::move(accountId)](
            CatalogFacade& facade, const CancellationToken& token) { return facade.listRemote(accountId, token); });
}

QCoro::Task<QList<Domain::PublishOwner>> RepositoryCatalogPort::ownersAsync(QString accountId, CancellationToken token)
{
    return onFacade<QList<Domain::PublishOwner>>(facade_, std::move(token),
        [accountId = std::move(accountId)](
            CatalogFacade& facade, const CancellationToken& token) { return facade.owners(accountId, token); });
}

} // namespace Orvo::Desktop
