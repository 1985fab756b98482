#pragma once

#include "Application/Ports/Git/IHistoryReader.h"
#include "Infrastructure/Git/Read/CliHistoryReader.h"

#include <memory>

namespace Orvo::Desktop {

// Offers the blocking history reader to the application: each call runs on the thread pool and
// resumes the caller on its own thread with the result or the read's exception.
class HistoryReaderPort final : public Application::IHistoryReader {
public:
    explicit HistoryReaderPort(std::shared_ptr<const Infrastructure::CliHistoryReader> reader);

    QCoro::Task<Domain::HistoryPage> readPageAsync(QString root, std::optional<QString> head,
        Domain::HistoryQuery query, Domain::CancellationToken token) override;

private:
    std::shared_ptr<const Infrastructure::CliHistoryReader> reader_;
};

} // namespace Orvo::Desktop
