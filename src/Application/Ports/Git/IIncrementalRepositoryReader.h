#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>
#include <QStringList>

#include <memory>

namespace Orvo::Application {

// Re-reads only what changed. Offered by the same object as IRepositoryReader when it can; used by
// the live change stream.
class IIncrementalRepositoryReader {
public:
    virtual ~IIncrementalRepositoryReader() = default;

    // A new snapshot in which only the status rows of the changed paths (relative to the root, "/"
    // separated) were read again, or a full snapshot when a partial re-read could be wrong. Fails
    // like IRepositoryReader::readAsync.
    virtual QCoro::Task<std::shared_ptr<const Domain::RepositorySnapshot>> readPathsAsync(
        std::shared_ptr<const Domain::RepositorySnapshot> last, QStringList changedPaths,
        Domain::CancellationToken token)
        = 0;
};

} // namespace Orvo::Application
