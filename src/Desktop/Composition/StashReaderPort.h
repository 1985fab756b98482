#pragma once

#include "Application/Ports/Git/IStashReader.h"
#include "Infrastructure/Git/Stash/CliStashReader.h"

#include <memory>

namespace Orvo::Desktop {

// Offers the blocking stash reader to the application: each call runs on the thread pool and
// resumes the caller on its own thread with the list or the read's exception.
class StashReaderPort final : public Application::IStashReader {
public:
    explicit StashReaderPort(std::shared_ptr<const Infrastructure::CliStashReader> reader);

    QCoro::Task<QList<Domain::StashEntry>> readStashesAsync(QString root, Domain::CancellationToken token) override;

private:
    std::shared_ptr<const Infrastructure::CliStashReader> reader_;
};

} // namespace Orvo::Desktop
