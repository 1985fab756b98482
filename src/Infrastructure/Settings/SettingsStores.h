#pragma once

#include "Domain/Catalog/RepositoryEntry.h"
#include "Domain/Presentation/SavedLayout.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Platform/Storage/JsonFileStore.h"
#include "Infrastructure/Settings/SettingsDocuments.h"

#include <QList>
#include <QString>

#include <functional>
#include <mutex>
#include <optional>

namespace Orvo::Infrastructure {

// The stores of the settings folder, one JSON file each (see StorageJsonContext). They keep nothing between calls:
// every load reads the file. Failures of the file (over its byte limit, malformed, I/O, cancelled) reach the caller.
// The calls block; callers run them on a worker thread. Without a settings folder the composition uses the memory
// stores for the last repository and the list, and keeps no layout and no git choice.

// The repository open when Orvo last closed.
class LastRepositoryStore {
public:
    explicit LastRepositoryStore(QString path);

    // None for no file, or a stored value that is null or blank.
    std::optional<QString> load(const Domain::CancellationToken& cancellation);
    // None when a repository was closed.
    void save(const std::optional<QString>& path, const Domain::CancellationToken& cancellation);

private:
    JsonFileStore<Domain::LastRepositorySettings> store_;
};

class MemoryLastRepositoryStore {
public:
    std::optional<QString> load(const Domain::CancellationToken& cancellation);
    void save(const std::optional<QString>& path, const Domain::CancellationToken& cancellation);

private:
    std::mutex gate_;
    std::optional<QString> path_;
};

// The window layout; the defaults for no file. Values are kept as stored: the application normalises them.
class LayoutStore {
public:
    explicit LayoutStore(QString path);

    Domain::SavedLayout load(const Domain::CancellationToken& cancellation);
    void save(const Domain::SavedLayout& layout, const Domain::CancellationToken& cancellation);

private:
    JsonFileStore<Domain::SavedLayout> store_;
};

// The git program the user chose.
class GitChoiceStore {
public:
    explicit GitChoiceStore(QString path);

    std::optional<QString> load(const Domain::CancellationToken& cancellation);
    void save(const std::optional<QString>& path, const Domain::CancellationToken& cancellation);

private:
    JsonFileStore<Domain::GitChoiceSettings> store_;
};

// The repository list, kept in a file or for this run only.
class RepositoryCatalogStorage {
public:
    using Entries = QList<Domain::RepositoryEntry>;
    using Change = std::function<Entries(const Entries&)>;

    virtual ~RepositoryCatalogStorage() = default;
    virtual Entries load(const Domain::CancellationToken& cancellation) = 0;
    // Applies the change to the current list atomically and gives the stored list.
    virtual Entries update(const Change& change, const Domain::CancellationToken& cancellation) = 0;
};

// The repository list, cleaned on every read and on both sides of every update (RepositoryEntrySanitizer), so a
// change sees a clean list and the file never holds more than 500 entries or an invalid one.
class RepositoryCatalogStore final : public RepositoryCatalogStorage {
public:
    explicit RepositoryCatalogStore(QString path);

    // Empty for no file or no list.
    Entries load(const Domain::CancellationToken& cancellation) override;
    // Under the list's lock file, across processes.
    Entries update(const Change& change, const Domain::CancellationToken& cancellation) override;

private:
    JsonFileStore<Domain::RepositoryCatalogDocument> store_;
};

class MemoryRepositoryCatalogStore final : public RepositoryCatalogStorage {
public:
    Entries load(const Domain::CancellationToken& cancellation) override;
    // Refuses a cancelled token before the change runs.
    Entries update(const Change& change, const Domain::CancellationToken& cancellation) override;

private:
    std::mutex gate_;
    Entries entries_;
};

} // namespace Orvo::Infrastructure
