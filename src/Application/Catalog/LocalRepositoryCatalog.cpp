/*
 * Turns folders and opened repositories into list entries and keeps listed rows up to date. Adding
 * and recording both load the list, start from the listed entry or a new one, and end in
 * listAsync, which checks for room, edits the list and saves it; settled turns their exceptions
 * into outcomes. Initializing creates the repository and then follows the adding path. Probing all
 * rows runs one coroutine per target behind a shared semaphore, edits the list as results arrive,
 * and saves once after the last has ended.
 */
#include "Application/Catalog/LocalRepositoryCatalog.h"

#include "Application/Coordination/AsyncSemaphore.h"
#include "Domain/Errors/OrvoException.h"

#include <vector>

namespace Orvo::Application {

using Domain::CancellationToken;
using Domain::CatalogAddition;
using Domain::CatalogAdditionOutcome;
using Domain::RepositoryEntry;
using Domain::RepositoryLinkStatus;
using Domain::RepositoryProbe;

namespace {

// The work's addition as it is; a cancellation is Canceled and any other failure Failed, both without an entry.
QCoro::Task<CatalogAddition> settled(QCoro::Task<CatalogAddition> work)
{
    // Awaiting inside the try makes the work's exception surface here; handing the task on
    // unawaited would let it escape to the caller.
    try {
        co_return co_await std::move(work);
    } catch (const Domain::OperationCanceledException&) {
        co_return CatalogAddition { .outcome = CatalogAdditionOutcome::Canceled };
    } catch (...) {
        co_return CatalogAddition { .outcome = CatalogAdditionOutcome::Failed };
    }
}

} // namespace

LocalRepositoryCatalog::LocalRepositoryCatalog(std::shared_ptr<IRepositoryCatalogStore> store,
    std::shared_ptr<IRepositoryProber> prober, std::shared_ptr<IRepositoryCreator> creator,
    std::shared_ptr<TimeProvider> clock)
    : list_(std::move(store))
    , prober_(std::move(prober))
    , creator_(std::move(creator))
    , clock_(clock ? std::move(clock) : TimeProvider::system())
{
}

QCoro::Task<CatalogAddition> LocalRepositoryCatalog::addPathAsync(QString path, CancellationToken token)
{
    // Thrown outside settled, so the caller sees this as an exception and not as the outcome
    // Failed.
    if (!prober_)
        throw Domain::InvalidOperationException(QStringLiteral("This catalog cannot check folders."));
    QCoro::Task<CatalogAddition> work = probeAndListAsync(std::move(path), std::move(token));
    co_return co_await settled(std::move(work));
}

QCoro::Task<CatalogAddition> LocalRepositoryCatalog::initializeAsync(QString path, CancellationToken token)
{
    if (!creator_)
        throw Domain::InvalidOperationException(QStringLiteral("This catalog cannot initialize repositories."));
    // Path and token are copied here because the add below needs them again.
    QCoro::Task<CatalogAddition> work = createAsync(path, token);
    const CatalogAddition created = co_await settled(std::move(work));
    // Added from createAsync means just that the repository was created, and it has no entry; the
    // caller's result comes from the add that follows. The creation is not undone when that add is
    // refused or canceled.
    if (created.outcome != CatalogAdditionOutcome::Added)
        co_return created;
    QCoro::Task<CatalogAddition> adding = addPathAsync(std::move(path), std::move(token));
    co_return co_await std::move(adding);
}

QCoro::Task<CatalogAddition> LocalRepositoryCatalog::recordOpenedAsync(
    std::shared_ptr<const Domain::RepositorySnapshot> snapshot, CancellationToken token)
{
    QCoro::Task<CatalogAddition> work = recordAsync(std::move(snapshot), std::move(token));
    co_return co_await settled(std::move(work));
}

QCoro::Task<RepositoryProbe> LocalRepositoryCatalog::probeLinkAsync(QString path, CancellationToken token)
{
    if (!prober_)
        co_return RepositoryProbe {};
    try {
        QCoro::Task<RepositoryProbe> probing = prober_->probeAsync(std::move(path), std::move(token));
        co_return co_await std::move(probing);
    } catch (const Domain::OperationCanceledException&) {
        // Passed on so that probeOneAsync skips apply and the row keeps its earlier status; a
        // default probe would overwrite it.
        throw;
    } catch (...) {
        co_return RepositoryProbe {};
    }
}

QCoro::Task<> LocalRepositoryCatalog::probeAllAsync(
    QList<ProbeTarget> targets, std::function<bool()> stillWanted, CancellationToken token)
{
    if (!prober_ || targets.isEmpty())
        co_return;
    // Shared by the probe coroutines, each of which holds its own reference until it ends.
    const auto places = std::make_shared<AsyncSemaphore>(probesAtOnce);
    // Every probe starts at once and waits for its place; all are gathered before anything else happens.
    std::vector<QCoro::Task<bool>> probes;
    probes.reserve(static_cast<size_t>(targets.size()));
    for (const ProbeTarget& target : targets)
        probes.push_back(probeOneAsync(places, target, stillWanted, token));
    bool anyChanged = false;
    std::exception_ptr failure;
    for (QCoro::Task<bool>& probe : probes) {
        try {
            // The await must stand on the left: with anyChanged first, the || would stop awaiting
            // the remaining probes after the first change.
            anyChanged = (co_await std::move(probe)) || anyChanged;
        } catch (...) {
            // The first failure is kept and the loop goes on, so no probe is still running when it
            // is rethrown. Rethrowing skips the save, but edits from probes that succeeded stay
            // pending in the list for a later one.
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
    // Asked again because the answer may have changed while the probes ran. If the results are no
    // longer wanted, the edits already made stay pending.
    if (anyChanged && stillWanted()) {
        QCoro::Task<> saving = list_.saveAsync(std::move(token));
        co_await std::move(saving);
    }
}

QCoro::Task<bool> LocalRepositoryCatalog::trySaveAsync(CancellationToken token)
{
    // A cancellation also gives false. The unsaved edits stay pending in the list, so the call can
    // be repeated.
    try {
        QCoro::Task<> saving = list_.saveAsync(std::move(token));
        co_await std::move(saving);
        co_return true;
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<CatalogAddition> LocalRepositoryCatalog::probeAndListAsync(QString path, CancellationToken token)
{
    // Loaded before the lookup and the check for room: on an unread list a stored folder would
    // seem new and get a fresh addedAt, and a full list would seem to have space.
    QCoro::Task<> loading = list_.ensureLoadedAsync(token);
    co_await std::move(loading);
    QCoro::Task<RepositoryProbe> probing = prober_->probeAsync(path, token);
    const RepositoryProbe probe = co_await std::move(probing);
    // Refused before any edit, so the list stays as it was and nothing is saved.
    if (probe.status != RepositoryLinkStatus::Valid)
        co_return CatalogAddition::refusedBy(probe.status);
    // A subfolder of a working copy lists the working copy's top folder.
    const QString folder = probe.root.value_or(path);
    // Looked up by the top folder: adding /work/app/src while /work/app is listed updates that
    // entry and makes no second one.
    const std::optional<RepositoryEntry> existing = listed(folder);
    RepositoryEntry entry;
    if (existing) {
        // A listed entry keeps its name and dates; just the remote address and branch below are
        // refreshed.
        entry = *existing;
    } else {
        entry.path = folder;
        entry.name = RepositoryEntry::displayName(folder);
        entry.addedAt = now();
    }
    entry.remoteUrl = probe.remoteUrl;
    entry.branch = probe.branch;
    QCoro::Task<CatalogAddition> listing = listAsync(existing, std::move(entry), std::move(token));
    co_return co_await std::move(listing);
}

QCoro::Task<CatalogAddition> LocalRepositoryCatalog::createAsync(QString path, CancellationToken token)
{
    QCoro::Task<> creating = creator_->initializeAsync(std::move(path), std::move(token));
    co_await std::move(creating);
    co_return CatalogAddition { .outcome = CatalogAdditionOutcome::Added };
}

QCoro::Task<CatalogAddition> LocalRepositoryCatalog::recordAsync(
    std::shared_ptr<const Domain::RepositorySnapshot> snapshot, CancellationToken token)
{
    // The snapshot must not be null; it is read without a check once the list is loaded.
    QCoro::Task<> loading = list_.ensureLoadedAsync(token);
    co_await std::move(loading);
    const std::optional<Domain::RepositoryRemote> origin = snapshot->origin();
    const std::optional<QString> address = origin ? std::optional(origin->fetchAddress) : std::nullopt;
    const std::optional<RepositoryEntry> existing = listed(snapshot->root);
    // Read once, so a new entry gets the same addedAt and lastOpenedAt.
    const Domain::PreciseDateTime opened = now();
    RepositoryEntry entry;
    if (existing) {
        entry = *existing;
        entry.lastOpenedAt = opened;
        entry.branch = snapshot->branch;
        // Without an origin the listed address is kept, unlike in probeAndListAsync, where the
        // probe's address replaces it even when empty.
        if (address)
            entry.remoteUrl = address;
    } else {
        entry = RepositoryEntry { .path = snapshot->root,
            .name = RepositoryEntry::displayName(snapshot->root),
            .addedAt = opened,
            .lastOpenedAt = opened,
            .remoteUrl = address,
            .branch = snapshot->branch };
    }
    QCoro::Task<CatalogAddition> listing = listAsync(existing, std::move(entry), std::move(token));
    co_return co_await std::move(listing);
}

QCoro::Task<CatalogAddition> LocalRepositoryCatalog::listAsync(
    std::optional<RepositoryEntry> existing, RepositoryEntry entry, CancellationToken token)
{
    // Room matters for new entries alone; with the list at its capacity, a listed folder can still
    // be refreshed.
    if (!existing && list_.isFull())
        co_return CatalogAddition { .outcome = CatalogAdditionOutcome::Full };
    // Edited before the save, so when the save fails the entry is still in memory and pending,
    // although the outcome is Failed or Canceled.
    list_.addOrReplace(entry);
    QCoro::Task<> saving = list_.saveAsync(std::move(token));
    co_await std::move(saving);
    co_return CatalogAddition {
        .outcome = existing ? CatalogAdditionOutcome::AlreadyListed : CatalogAdditionOutcome::Added,
        .entry = std::move(entry),
    };
}

QCoro::Task<bool> LocalRepositoryCatalog::probeOneAsync(std::shared_ptr<AsyncSemaphore> places, ProbeTarget target,
    std::function<bool()> stillWanted, CancellationToken token)
{
    // An exception from the wait leaves the coroutine before it holds a place or marks the row, so
    // there is nothing to release or reset.
    QCoro::Task<> waiting = places->waitAsync(token);
    co_await std::move(waiting);
    target.setChecking(true);
    bool changed = false;
    std::exception_ptr failure;
    try {
        QCoro::Task<RepositoryProbe> probing = probeLinkAsync(target.path, token);
        const RepositoryProbe probe = co_await std::move(probing);
        // Checked after the await: a result that arrives too late touches neither the row nor the
        // list.
        if (stillWanted() && !token.isCancellationRequested()) {
            if (const std::optional<RepositoryEntry> entry = target.apply(probe)) {
                // Uses replace and not addOrReplace, so an entry removed while its probe ran is
                // not put back.
                list_.replace(*entry);
                changed = true;
            }
        }
    } catch (...) {
        // Held back until the row is unmarked and the place released. Otherwise the row would stay
        // marked as checking and the place would be lost; after four such losses the waiting
        // probes could not go on.
        failure = std::current_exception();
    }
    target.setChecking(false);
    places->release();
    if (failure)
        std::rethrow_exception(failure);
    co_return changed;
}

Domain::PreciseDateTime LocalRepositoryCatalog::now() const
{
    return Domain::PreciseDateTime(clock_->utcNow());
}

// Gives a copy, which the callers keep while later edits change the list.
std::optional<RepositoryEntry> LocalRepositoryCatalog::listed(const QString& path) const
{
    const qsizetype index = RepositoryCatalogList::indexOf(list_.entries(), path);
    return index < 0 ? std::nullopt : std::optional(list_.entries().at(index));
}

} // namespace Orvo::Application
