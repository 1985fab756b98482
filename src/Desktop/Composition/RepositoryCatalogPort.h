#pragma once

#include "Application/Ports/Catalog/IRemoteRepositoryDirectory.h"
#include "Application/Ports/Catalog/IRepositoryCatalog.h"
#include "Application/Ports/Catalog/IRepositoryCatalogStore.h"
#include "Application/Ports/Catalog/IRepositoryCreator.h"
#include "Application/Ports/Catalog/IRepositoryProber.h"
#include "Infrastructure/Git/Catalog/RepositoryCatalogFacade.h"

#include <memory>

namespace Orvo::Desktop {

// Offers the catalog facade to the application as the repository list's store, the prober, the creator and the
// remote repository directory. Every call runs on the thread pool and resumes the caller on its own thread with the
// answer or the facade's failure; a token cancelled before the call fails it without touching anything.
class RepositoryCatalogPort final : public Application::IRepositoryCatalog,
                                    public Application::IRepositoryCatalogStore,
                                    public Application::IRepositoryProber,
                                    public Application::IRepositoryCreator,
                                    public Application::IRemoteRepositoryDirectory {
public:
    explicit RepositoryCatalogPort(std::shared_ptr<Infrastructure::RepositoryCatalogFacade> facade);

    QCoro::Task<Domain::RepositoryCatalogDocument> loadAsync(Domain::CancellationToken token) override;
    QCoro::Task<Domain::RepositoryCatalogDocument> updateAsync(Change change, Domain::CancellationToken token) override;

    QCoro::Task<Domain::RepositoryProbe> probeAsync(QString folder, Domain::CancellationToken token) override;

    QCoro::Task<> initializeAsync(QString folder, Domain::CancellationToken token) override;
    QCoro::Task<Domain::CloneResult> cloneAsync(Domain::CloneRequest request, Domain::CancellationToken token) override;

    QCoro::Task<QList<Domain::AccountInfo>> accountsAsync(Domain::CancellationToken token) override;
    QCoro::Task<Domain::RemoteRepositoryList> listRemoteAsync(
        QString accountId, Domain::CancellationToken token) override;
    QCoro::Task<QList<Domain::PublishOwner>> ownersAsync(QString accountId, Domain::CancellationToken token) override;

private:
    std::shared_ptr<Infrastructure::RepositoryCatalogFacade> facade_;
};

} // namespace Orvo::Desktop
