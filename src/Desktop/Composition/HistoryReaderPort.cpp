#include "Desktop/Composition/HistoryReaderPort.h"

#include "Desktop/Composition/ThreadPoolTask.h"

namespace Orvo::Desktop {

HistoryReaderPort::HistoryReaderPort(std::shared_ptr<const Infrastructure::CliHistoryReader> reader)
    : reader_(std::move(reader))
{
}

QCoro::Task<Domain::HistoryPage> HistoryReaderPort::readPageAsync(
    QString root, std::optional<QString> head, Domain::HistoryQuery query, Domain::CancellationToken token)
{
    return onThreadPool<Domain::HistoryPage>(
        [reader = reader_, root = std::move(root), head = std::move(head), query = std::move(query),
            token = std::move(token)] { return reader->readPage(root, head, query, token); });
}

} // namespace Orvo::Desktop
