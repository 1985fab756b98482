#include "Desktop/Composition/RepositoryReaderPorts.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <functional>
#include <utility>

namespace Orvo::Desktop {

namespace {

// The snapshot of a read, or the exception it ended with; the pool itself passes on only Qt's
// own exception type.
struct Outcome {
    Domain::RepositorySnapshot snapshot;
    std::exception_ptr failure;
};

QCoro::Task<Domain::RepositorySnapshot> onThreadPool(std::function<Domain::RepositorySnapshot()> read)
{
    Outcome outcome = co_await QtConcurrent::run([read = std::move(read)] {
        Outcome result;
        try {
            result.snapshot = read();
        } catch (...) {
            result.failure = std::current_exception();
        }
        return result;
    });
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    co_return std::move(outcome.snapshot);
}

} // namespace

RepositoryReaderPorts::RepositoryReaderPorts(std::shared_ptr<Infrastructure::CliRepositoryReader> reader)
    : reader_(std::move(reader))
{
}

QCoro::Task<Domain::RepositorySnapshot> RepositoryReaderPorts::readAsync(
    QString folder, Domain::CancellationToken token)
{
    co_return co_await onThreadPool([reader = reader_, folder, token] { return reader->read(folder, token); });
}

QCoro::Task<Domain::RepositorySnapshot> RepositoryReaderPorts::readPathsAsync(
    Domain::RepositorySnapshot last, QStringList changedPaths, Domain::CancellationToken token)
{
    co_return co_await onThreadPool(
        [reader = reader_, last, changedPaths, token] { return reader->reread(last, changedPaths, token); });
}

} // namespace Orvo::Desktop
