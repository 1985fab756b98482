#pragma once

#include "Application/Ports/Watching/IRepositoryChangeSource.h"
#include "Domain/Status/RepositorySnapshot.h"

#include <memory>

namespace Orvo::Application {

// Starts watching an opened repository.
class IRepositoryWatcher {
public:
    virtual ~IRepositoryWatcher() = default;

    // Blocking; called on the thread pool. Starts watching the snapshot's working tree and git folders at once.
    virtual std::shared_ptr<IRepositoryChangeSource> watch(std::shared_ptr<const Domain::RepositorySnapshot> snapshot)
        = 0;
};

} // namespace Orvo::Application
