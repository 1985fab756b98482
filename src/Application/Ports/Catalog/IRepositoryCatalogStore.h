#pragma once

#include "Domain/Catalog/RepositoryCatalogDocument.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>

#include <functional>

namespace Orvo::Application {

// The stored list of local repositories: at most 500 valid entries. A failure to read or write the list, and the
// caller's cancellation, fail the task.
class IRepositoryCatalogStore {
public:
    virtual ~IRepositoryCatalogStore() = default;

    // From the stored list to the list to store. Runs on a worker thread while the list is locked, also against
    // other running instances; what it throws fails the update and leaves the list as it was.
    using Change = std::function<Domain::RepositoryCatalogDocument(const Domain::RepositoryCatalogDocument&)>;

    // The stored list; an empty one when nothing is stored.
    virtual QCoro::Task<Domain::RepositoryCatalogDocument> loadAsync(Domain::CancellationToken token) = 0;
    // Reads the stored list, applies the change, stores the result and gives the list as stored.
    virtual QCoro::Task<Domain::RepositoryCatalogDocument> updateAsync(Change change, Domain::CancellationToken token)
        = 0;
};

} // namespace Orvo::Application
