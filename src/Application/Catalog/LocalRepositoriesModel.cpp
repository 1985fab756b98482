/*
 * Keeps the row objects in step with the catalog's entries and carries probe results back to them.
 * Removing or recording changes the shared catalog first, then rebuild matches rows to entries by
 * folder key. Initialising only returns an addition, which accept turns into a row. The coroutines
 * copy the catalog pointer, and those that touch the model after an await guard it with a
 * QPointer.
 */
#include "Application/Catalog/LocalRepositoriesModel.h"

#include "Domain/Paths/GitObjectId.h"
#include "Domain/Views/CatalogText.h"

#include <QHash>

namespace Orvo::Application {

using Domain::CatalogAddition;
using Domain::CatalogAdditionOutcome;
using Domain::RepositoryEntry;

LocalRepositoriesModel::LocalRepositoriesModel(
    std::shared_ptr<LocalRepositoryCatalog> catalog, StatusBarState& statusBar, QObject* parent)
    : QObject(parent)
    , catalog_(std::move(catalog))
    , statusBar_(&statusBar)
{
}

void LocalRepositoriesModel::rebuild(const std::optional<QString>& selectedPath)
{
    // Existing rows by folder key; if two share a key, the first one is kept for reuse.
    QHash<QString, LocalRepository*> current;
    for (LocalRepository* row : std::as_const(items_)) {
        const QString key = Domain::LocalPaths::key(row->entry().path);
        if (!current.contains(key))
            current.insert(key, row);
    }
    const std::optional<QString> selectedKey
        = selectedPath ? std::optional(Domain::LocalPaths::key(*selectedPath)) : std::nullopt;
    QList<LocalRepository*> rows;
    for (const RepositoryEntry& entry : RepositoryEntry::inDisplayOrder(catalog_->list().entries())) {
        const QString key = Domain::LocalPaths::key(entry.path);
        // Taking the row out means it serves one entry at most. With rows A and B and entries B
        // and C, B is reused, C gets a new row and A is dropped below.
        LocalRepository* row = current.take(key);
        if (row == nullptr)
            row = new LocalRepository(entry, this);
        // Reused rows get the entry too, since its other fields may have changed while the folder
        // stayed the same.
        row->setEntry(entry);
        // Without a selected folder the optional is empty and equals no key, so no status is
        // touched.
        if (selectedKey == key)
            row->setStatus(Domain::RepositoryLinkStatus::Valid);
        rows.append(row);
    }
    // Rows of entries that left the list go; a probe still holding one sees it vanish.
    for (LocalRepository* row : std::as_const(items_))
        if (!rows.contains(row))
            row->deleteLater();
    // Replaced before the signal so that handlers read the new rows. The dropped ones still exist
    // at this point, because deleteLater waits for the event loop.
    items_ = rows;
    emit itemsChanged();
}

QCoro::Task<> LocalRepositoriesModel::probeAsync(std::function<bool()> stillWanted, Domain::CancellationToken token)
{
    const QPointer<LocalRepositoriesModel> self(this);
    const std::shared_ptr<LocalRepositoryCatalog> catalog = catalog_;
    QList<LocalRepositoryCatalog::ProbeTarget> targets;
    targets.reserve(items_.size());
    for (LocalRepository* item : std::as_const(items_)) {
        // Guarded row by row: a rebuild during the probe can delete one row while the model and
        // the others live on.
        const QPointer<LocalRepository> row(item);
        targets.append(LocalRepositoryCatalog::ProbeTarget {
            .path = item->entry().path,
            .setChecking =
                [row](bool checking) {
                    if (row)
                        row->setChecking(checking);
                },
            .apply = [row, self](const Domain::RepositoryProbe& probe) -> std::optional<RepositoryEntry> {
                if (!row)
                    return std::nullopt;
                // The entry is handed back only when the probe changed it; checked is emitted
                // either way.
                const bool changed = row->apply(probe);
                if (self)
                    emit self->checked();
                return changed ? std::optional(row->entry()) : std::nullopt;
            },
        });
    }
    // The model is tested first, so the caller's test is not run once the model is gone.
    std::function<bool()> wanted = [self, stillWanted = std::move(stillWanted)] { return self && stillWanted(); };
    QCoro::Task<> probing = catalog->probeAllAsync(std::move(targets), std::move(wanted), std::move(token));
    co_await std::move(probing);
}

QCoro::Task<CatalogAddition> LocalRepositoriesModel::initializeAsync(QString path)
{
    const QPointer<LocalRepositoriesModel> self(this);
    const std::shared_ptr<LocalRepositoryCatalog> catalog = catalog_;
    setInitializing(true);
    // The exception is kept rather than passed straight on, so that the flag is cleared after
    // success and failure alike.
    std::exception_ptr failure;
    CatalogAddition addition;
    try {
        QCoro::Task<CatalogAddition> initializing = catalog->initializeAsync(std::move(path), {});
        addition = co_await std::move(initializing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self)
        setInitializing(false);
    if (failure)
        std::rethrow_exception(failure);
    co_return addition;
}

QCoro::Task<bool> LocalRepositoriesModel::removeAsync(LocalRepository* row)
{
    // Once the save is awaited only this copy is used, so the model may go meanwhile. The row must
    // not be used after the rebuild, which schedules it for deletion.
    const std::shared_ptr<LocalRepositoryCatalog> catalog = catalog_;
    catalog->list().remove(row->entry().path);
    rebuild();
    QCoro::Task<bool> saving = catalog->trySaveAsync({});
    co_return co_await std::move(saving);
}

QCoro::Task<> LocalRepositoriesModel::recordOpenedAsync(
    std::shared_ptr<const Domain::RepositorySnapshot> snapshot, Domain::CancellationToken token)
{
    const QPointer<LocalRepositoriesModel> self(this);
    const std::shared_ptr<LocalRepositoryCatalog> catalog = catalog_;
    // The snapshot is copied in, not moved, because its root is read again after the await.
    QCoro::Task<CatalogAddition> recording = catalog->recordOpenedAsync(snapshot, std::move(token));
    const CatalogAddition recorded = co_await std::move(recording);
    if (!self)
        co_return;
    switch (recorded.outcome) {
    case CatalogAdditionOutcome::Failed:
        if (statusBar_)
            statusBar_->setNotice(QStringLiteral("Repository opened, but the repository list could not be updated."));
        break;
    case CatalogAdditionOutcome::Full:
        if (statusBar_)
            statusBar_->setNotice(Domain::CatalogText::openedButFull());
        break;
    // For the remaining outcomes the entry decides: with one, the rows are rebuilt and the opened
    // folder's row is marked valid; without one, they stay as they are.
    default:
        if (recorded.entry)
            rebuild(snapshot->root);
        break;
    }
}

LocalRepository* LocalRepositoriesModel::accept(const CatalogAddition& addition)
{
    if (!addition.entry)
        return nullptr;
    // Must come before the search, as a newly added entry has no row until the rebuild creates it.
    rebuild(addition.entry->path);
    for (LocalRepository* row : std::as_const(items_))
        if (Domain::LocalPaths::same(row->entry().path, addition.entry->path))
            return row;
    return nullptr;
}

Domain::RemoteRepositoryMatcher<LocalRepository*> LocalRepositoriesModel::clones() const
{
    // A row whose entry has no remote address is offered with an empty string.
    return Domain::RemoteRepositoryMatcher<LocalRepository*>(
        items_, [](LocalRepository* const& row) { return row->entry().remoteUrl.value_or(QString()); });
}

void LocalRepositoriesModel::setInitializing(bool initializing)
{
    if (initializing == isInitializing_)
        return;
    isInitializing_ = initializing;
    emit isInitializingChanged();
}

} // namespace Orvo::Application
