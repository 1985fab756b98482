/*
 * Wraps full and partial repository reads as tasks whose result is an immutable snapshot on the
 * heap, which many holders can share without copying. Full reads come in two forms that differ
 * only in the threads they run on. No token check precedes the read here; the token is passed to
 * the reader, which handles cancellation.
 */
#include "Desktop/Composition/RepositoryReaderPorts.h"

#include "Desktop/Composition/ThreadPoolTask.h"

namespace Orvo::Desktop {

RepositoryReaderPorts::RepositoryReaderPorts(std::shared_ptr<Infrastructure::CliRepositoryReader> reader)
    : reader_(std::move(reader))
{
}

QCoro::Task<std::shared_ptr<const Domain::RepositorySnapshot>> RepositoryReaderPorts::readAsync(
    QString folder, Domain::CancellationToken token)
{
    return onThreadPool<std::shared_ptr<const Domain::RepositorySnapshot>>(
        [reader = reader_, folder = std::move(folder), token = std::move(token)] {
            return std::make_shared<const Domain::RepositorySnapshot>(reader->read(folder, token));
        });
}

QCoro::Task<std::shared_ptr<const Domain::RepositorySnapshot>> RepositoryReaderPorts::readAfterWriteAsync(
    QString folder, Domain::CancellationToken token)
{
    // Same read as readAsync, but queued with the writes instead of on the general pool, so
    // ordinary reads waiting there do not delay it.
    return onWriteThreads<std::shared_ptr<const Domain::RepositorySnapshot>>(
        [reader = reader_, folder = std::move(folder), token = std::move(token)] {
            return std::make_shared<const Domain::RepositorySnapshot>(reader->read(folder, token));
        });
}

QCoro::Task<std::shared_ptr<const Domain::RepositorySnapshot>> RepositoryReaderPorts::readPathsAsync(
    std::shared_ptr<const Domain::RepositorySnapshot> last, QStringList changedPaths, Domain::CancellationToken token)
{
    // The closure holds the previous snapshot, so it stays alive until the reread is done even if
    // the caller drops it.
    return onThreadPool<std::shared_ptr<const Domain::RepositorySnapshot>>(
        [reader = reader_, last = std::move(last), changedPaths = std::move(changedPaths), token = std::move(token)] {
            // last is dereferenced without a test, so callers must pass a snapshot. The reread
            // yields a new object, and holders of the old one see no change.
            return std::make_shared<const Domain::RepositorySnapshot>(reader->reread(*last, changedPaths, token));
        });
}

} // namespace Orvo::Desktop
