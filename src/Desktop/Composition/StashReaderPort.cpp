/*
 * Moves the blocking stash read to the thread pool behind an awaitable task.
 */
#include "Desktop/Composition/StashReaderPort.h"

#include "Desktop/Composition/ThreadPoolTask.h"

namespace Orvo::Desktop {

StashReaderPort::StashReaderPort(std::shared_ptr<const Infrastructure::CliStashReader> reader)
    : reader_(std::move(reader))
{
}

QCoro::Task<QList<Domain::StashEntry>> StashReaderPort::readStashesAsync(QString root, Domain::CancellationToken token)
{
    // The lambda holds its own reader reference, root and token, so a running read doesn't depend
    // on this port.
    return onThreadPool<QList<Domain::StashEntry>>(
        [reader = reader_, root = std::move(root), token = std::move(token)] {
            return reader->readStashes(root, token);
        });
}

} // namespace Orvo::Desktop
