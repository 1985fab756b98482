/*
 * Puts typed load and save calls over the JSON file stores, with memory variants for the last
 * repository and the repository list. The file-backed classes hand their codec and byte limit to a
 * JsonFileStore in the constructor, and their later calls go through it. Both catalog classes pass
 * entries through RepositoryEntrySanitizer, so callers receive a sanitized list from either. The
 * memory classes guard their one value with a mutex and give out copies.
 */
#include "Infrastructure/Settings/SettingsStores.h"

#include "Infrastructure/Settings/RepositoryEntrySanitizer.h"

namespace Orvo::Infrastructure {

using Domain::CancellationToken;

LastRepositoryStore::LastRepositoryStore(QString path)
    : store_(std::move(path), StorageJsonContext::lastRepository(), StorageJsonContext::lastRepositoryLimit)
{
}

std::optional<QString> LastRepositoryStore::load(const CancellationToken& cancellation)
{
    const std::optional<Domain::LastRepositorySettings> settings = store_.load(cancellation);
    // No document, a null member and blank text all end as none. Trimming serves this test alone:
    // a path such as "/a " is returned with its space, which may belong to the folder's name.
    if (!settings || !settings->lastRepository || settings->lastRepository->trimmed().isEmpty())
        return std::nullopt;
    return settings->lastRepository;
}

void LastRepositoryStore::save(const std::optional<QString>& path, const CancellationToken& cancellation)
{
    // None is saved as a document too, with its member unset, so the previous path does not stay
    // behind to be loaded again.
    store_.save(Domain::LastRepositorySettings { .lastRepository = path }, cancellation);
}

std::optional<QString> MemoryLastRepositoryStore::load(const CancellationToken&)
{
    const std::lock_guard lock(gate_);
    return path_;
}

void MemoryLastRepositoryStore::save(const std::optional<QString>& path, const CancellationToken&)
{
    const std::lock_guard lock(gate_);
    path_ = path;
}

LayoutStore::LayoutStore(QString path)
    : store_(std::move(path), StorageJsonContext::layout(), StorageJsonContext::layoutLimit)
{
}

Domain::SavedLayout LayoutStore::load(const CancellationToken& cancellation)
{
    return store_.load(cancellation).value_or(Domain::SavedLayout::defaults());
}

void LayoutStore::save(const Domain::SavedLayout& layout, const CancellationToken& cancellation)
{
    store_.save(layout, cancellation);
}

GitChoiceStore::GitChoiceStore(QString path)
    : store_(std::move(path), StorageJsonContext::gitChoice(), StorageJsonContext::gitChoiceLimit)
{
}

std::optional<QString> GitChoiceStore::load(const CancellationToken& cancellation)
{
    const std::optional<Domain::GitChoiceSettings> settings = store_.load(cancellation);
    // Blank text is not filtered here, unlike in the last repository's load, so a caller must be
    // ready for an empty string as well as none.
    return settings ? settings->executable : std::nullopt;
}

void GitChoiceStore::save(const std::optional<QString>& path, const CancellationToken& cancellation)
{
    store_.save(Domain::GitChoiceSettings { .executable = path }, cancellation);
}

RepositoryCatalogStore::RepositoryCatalogStore(QString path)
    : store_(std::move(path), StorageJsonContext::catalog(), StorageJsonContext::catalogLimit)
{
}

RepositoryCatalogStore::Entries RepositoryCatalogStore::load(const CancellationToken& cancellation)
{
    const std::optional<Domain::RepositoryCatalogDocument> document = store_.load(cancellation);
    // Cleaning here changes only the returned list; load writes nothing back to the file.
    return RepositoryEntrySanitizer::sanitize(document ? document->repositories.value_or(Entries()) : Entries());
}

RepositoryCatalogStore::Entries RepositoryCatalogStore::update(
    const Change& change, const CancellationToken& cancellation)
{
    // The change works on the list the store passes in, not on one loaded earlier, so it does not
    // overwrite newer entries with a stale copy. Its result is sanitized again because a change
    // may add anything.
    const Domain::RepositoryCatalogDocument stored = store_.update(
        [&](const std::optional<Domain::RepositoryCatalogDocument>& current) {
            const Entries clean
                = RepositoryEntrySanitizer::sanitize(current ? current->repositories.value_or(Entries()) : Entries());
            return Domain::RepositoryCatalogDocument { .repositories
                = RepositoryEntrySanitizer::sanitize(change(clean)) };
        },
        cancellation);
    // Dereferenced without a test because the callback above sets the list in every case, even
    // when it is empty.
    return *stored.repositories;
}

MemoryRepositoryCatalogStore::Entries MemoryRepositoryCatalogStore::load(const CancellationToken&)
{
    const std::lock_guard lock(gate_);
    return entries_;
}

MemoryRepositoryCatalogStore::Entries MemoryRepositoryCatalogStore::update(
    const Change& change, const CancellationToken& cancellation)
{
    cancellation.throwIfCancellationRequested();
    const std::lock_guard lock(gate_);
    // The mutex is not recursive, so the change must not call load or update on this store. If the
    // change throws, the assignment is not reached and the old list stays. The input needs no
    // cleaning: entries_ starts empty and is set only here.
    entries_ = RepositoryEntrySanitizer::sanitize(change(entries_));
    return entries_;
}

} // namespace Orvo::Infrastructure
