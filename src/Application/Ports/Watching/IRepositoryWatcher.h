#pragma once

#include "Application/Ports/Watching/IRepositoryChangeSource.h"
#include "Domain/Status/RepositorySnapshot.h"

#include <chrono>
#include <memory>

namespace Orvo::Application {

// Starts watching an opened repository.
class IRepositoryWatcher {
public:
    virtual ~IRepositoryWatcher() = default;

    // Blocking; called on the thread pool. Starts watching the snapshot's working tree and git folders at once.
    virtual std::shared_ptr<IRepositoryChangeSource> watch(std::shared_ptr<const Domain::RepositorySnapshot> snapshot)
        = 0;
    // The same, for a snapshot whose read began at readBegan: the source hands out only the changes made from then
    // on (also those made before its watches started), in place of a first full re-read, and may add its watches
    // after it is given (its settle waits for them). By default its first batch is a full re-read, as watch gives.
    virtual std::shared_ptr<IRepositoryChangeSource> watchSince(
        std::shared_ptr<const Domain::RepositorySnapshot> snapshot, std::chrono::system_clock::time_point readBegan)
    {
        static_cast<void>(readBegan);
        return watch(std::move(snapshot));
    }
};

} // namespace Orvo::Application
