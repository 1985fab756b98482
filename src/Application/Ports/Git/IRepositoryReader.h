#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <utility>

namespace Orvo::Application {

// Reads a whole repository. Used by the repository opener, the live change stream and the
// verification after a write.
class IRepositoryReader {
public:
    virtual ~IRepositoryReader() = default;

    // A complete, consistent snapshot, new each time (callers compare snapshots by identity) of the repository that
    // holds the folder. Fails with RepositoryException (its RepositoryError kind tells why) or the caller's
    // cancellation; has no time limit of its own.
    virtual QCoro::Task<std::shared_ptr<const Domain::RepositorySnapshot>> readAsync(
        QString folder, Domain::CancellationToken token)
        = 0;
    // The same read as the proof of a write: where blocking work runs on threads, it runs where the write ran, never
    // queued behind work that may wait on something outside.
    virtual QCoro::Task<std::shared_ptr<const Domain::RepositorySnapshot>> readAfterWriteAsync(
        QString folder, Domain::CancellationToken token)
    {
        return readAsync(std::move(folder), std::move(token));
    }
};

} // namespace Orvo::Application
