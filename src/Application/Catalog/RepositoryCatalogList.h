#pragma once

#include "Application/Ports/Catalog/IRepositoryCatalogStore.h"
#include "Domain/Catalog/RepositoryEntry.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace Orvo::Application {

// The repository list as this process sees it, and the edits made to it since the last save. A save replays those
// edits on the list as stored at that moment (under the store's lock), not the whole list, so what another running
// instance added in between survives. The list is read from the store once; later only saves bring in what others
// wrote. Entries are the same entry when their paths are the same folder (Domain::LocalPaths::same). UI thread; the
// list may be destroyed while a load or a save runs.
class RepositoryCatalogList {
public:
    // One change of a list of entries, made in place.
    using Edit = std::function<void(QList<Domain::RepositoryEntry>&)>;

    // The most entries the list holds before it counts as full.
    static constexpr int capacity = 500;

    // Without a store, the list lives in memory only.
    explicit RepositoryCatalogList(std::shared_ptr<IRepositoryCatalogStore> store);

    // The last list read or written, with the pending edits applied in order.
    const QList<Domain::RepositoryEntry>& entries() const noexcept;
    bool isLoaded() const noexcept;
    bool isFull() const noexcept;
    // Edits not yet written.
    int pendingEdits() const noexcept;

    // Reads the store the first time; a cancelled read leaves the list unread. Edits made meanwhile are not lost.
    QCoro::Task<> ensureLoadedAsync(Domain::CancellationToken token);
    // Replaces the entry of the same folder where it stands, else appends the entry.
    void addOrReplace(const Domain::RepositoryEntry& entry);
    // Removes every entry of the folder.
    void remove(const QString& path);
    // Replaces the entry of the same folder where it stands; nothing when it is not listed.
    void replace(const Domain::RepositoryEntry& entry);
    // Writes the pending edits onto the stored list. A failure fails the task and keeps them pending; edits made
    // while the save runs stay pending for the next one.
    QCoro::Task<> saveAsync(Domain::CancellationToken token);

    // The index of the first entry of the folder, else -1.
    static qsizetype indexOf(const QList<Domain::RepositoryEntry>& entries, const QString& path);
    // A copy of the list with the edits applied in order.
    static QList<Domain::RepositoryEntry> changed(QList<Domain::RepositoryEntry> entries, const QList<Edit>& edits);

    struct State;

private:
    void edit(Edit edit);

    std::shared_ptr<State> state_;
};

} // namespace Orvo::Application
