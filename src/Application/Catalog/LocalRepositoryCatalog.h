#pragma once

#include "Application/Catalog/RepositoryCatalogList.h"
#include "Application/Coordination/AsyncSemaphore.h"
#include "Application/Ports/Catalog/IRepositoryCatalogStore.h"
#include "Application/Ports/Catalog/IRepositoryCreator.h"
#include "Application/Ports/Catalog/IRepositoryProber.h"
#include "Application/Threading/TimeProvider.h"
#include "Domain/Catalog/CatalogAddition.h"
#include "Domain/Catalog/RepositoryProbe.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Orvo::Application {

// The local repositories the user keeps: folders join the list only once a probe shows a usable working copy,
// opened repositories are recorded, new repositories are initialised, and listed folders are probed again, at most
// four at a time. Listing operations never fail: a cancellation is the outcome Canceled and any other failure the
// outcome Failed. UI thread.
class LocalRepositoryCatalog {
public:
    // One listed folder to probe, and how its row takes the result.
    struct ProbeTarget {
        QString path;
        // Told true when the folder's probe starts and false when it ends.
        std::function<void(bool)> setChecking;
        // Takes the probe; gives the entry to store when the row's entry changed, else none.
        std::function<std::optional<Domain::RepositoryEntry>(const Domain::RepositoryProbe&)> apply;
    };

    // The most folder probes that run at once.
    static constexpr int probesAtOnce = 4;

    // Each service may be absent; the clock gives AddedAt and LastOpenedAt (the system clock when none).
    LocalRepositoryCatalog(std::shared_ptr<IRepositoryCatalogStore> store, std::shared_ptr<IRepositoryProber> prober,
        std::shared_ptr<IRepositoryCreator> creator, std::shared_ptr<TimeProvider> clock = nullptr);

    RepositoryCatalogList& list() noexcept { return list_; }
    const RepositoryCatalogList& list() const noexcept { return list_; }

    // Lists the folder's working copy (its top folder) when the probe finds a usable one. Without a prober the task
    // fails with InvalidOperationException.
    QCoro::Task<Domain::CatalogAddition> addPathAsync(QString path, Domain::CancellationToken token);
    // Creates a repository in the folder, then adds it like addPathAsync. Without a creator the task fails with
    // InvalidOperationException.
    QCoro::Task<Domain::CatalogAddition> initializeAsync(QString path, Domain::CancellationToken token);
    // Lists the opened repository, or refreshes its entry, opened now.
    QCoro::Task<Domain::CatalogAddition> recordOpenedAsync(
        std::shared_ptr<const Domain::RepositorySnapshot> snapshot, Domain::CancellationToken token);
    // What the folder is; a probe that fails other than by cancellation is Unknown.
    QCoro::Task<Domain::RepositoryProbe> probeLinkAsync(QString path, Domain::CancellationToken token);
    // Probes every target, at most four at a time, and saves the entries that changed while the results are still
    // wanted. A cancellation leaves the rows still waiting as they were and saves nothing.
    QCoro::Task<> probeAllAsync(
        QList<ProbeTarget> targets, std::function<bool()> stillWanted, Domain::CancellationToken token);
    // Saves the list; false on any failure.
    QCoro::Task<bool> trySaveAsync(Domain::CancellationToken token);

private:
    QCoro::Task<Domain::CatalogAddition> probeAndListAsync(QString path, Domain::CancellationToken token);
    QCoro::Task<Domain::CatalogAddition> createAsync(QString path, Domain::CancellationToken token);
    QCoro::Task<Domain::CatalogAddition> recordAsync(
        std::shared_ptr<const Domain::RepositorySnapshot> snapshot, Domain::CancellationToken token);
    QCoro::Task<Domain::CatalogAddition> listAsync(std::optional<Domain::RepositoryEntry> existing,
        Domain::RepositoryEntry entry, Domain::CancellationToken token);
    QCoro::Task<bool> probeOneAsync(std::shared_ptr<AsyncSemaphore> places, ProbeTarget target,
        std::function<bool()> stillWanted, Domain::CancellationToken token);
    Domain::PreciseDateTime now() const;
    std::optional<Domain::RepositoryEntry> listed(const QString& path) const;

    RepositoryCatalogList list_;
    std::shared_ptr<IRepositoryProber> prober_;
    std::shared_ptr<IRepositoryCreator> creator_;
    std::shared_ptr<TimeProvider> clock_;
};

} // namespace Orvo::Application
