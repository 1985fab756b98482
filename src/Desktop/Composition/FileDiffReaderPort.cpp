/*
 * Runs the blocking working-file reads, a diff or a conflict's text, on the thread pool, with each
 * task owning its arguments and a share of the reader.
 */
#include "Desktop/Composition/FileDiffReaderPort.h"

#include "Desktop/Composition/ThreadPoolTask.h"

namespace Orvo::Desktop {

FileDiffReaderPort::FileDiffReaderPort(std::shared_ptr<const Infrastructure::CliFileDiffReader> reader)
    : reader_(std::move(reader))
{
}

QCoro::Task<Domain::FileDiff> FileDiffReaderPort::readAsync(
    QString root, Domain::FileStatus row, bool staged, bool preview, Domain::CancellationToken token)
{
    // staged and preview are neighbouring bools, so a swap would still compile; their order must
    // match the reader's read.
    return onThreadPool<Domain::FileDiff>(
        [reader = reader_, root = std::move(root), row = std::move(row), staged, preview, token = std::move(token)] {
            return reader->read(root, row, staged, preview, token);
        });
}

QCoro::Task<Domain::ConflictText> FileDiffReaderPort::readConflictAsync(
    QString root, Domain::FileStatus row, Domain::CancellationToken token)
{
    return onThreadPool<Domain::ConflictText>(
        [reader = reader_, root = std::move(root), row = std::move(row), token = std::move(token)] {
            return reader->readConflict(root, row, token);
        });
}

} // namespace Orvo::Desktop
