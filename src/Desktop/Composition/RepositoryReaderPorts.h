#pragma once

#include "Application/Ports/Git/IIncrementalRepositoryReader.h"
#include "Application/Ports/Git/IRepositoryReader.h"
#include "Infrastructure/Git/Status/CliRepositoryReader.h"

#include <memory>

namespace Orvo::Desktop {

// Offers the blocking repository reader to the application as its two reading ports: each call
// runs the read on the thread pool (a write's proof on the write threads) and resumes the caller on its own thread
// with the snapshot or the read's exception.
class RepositoryReaderPorts final : public Application::IRepositoryReader,
                                    public Application::IIncrementalRepositoryReader {
public:
    explicit RepositoryReaderPorts(std::shared_ptr<Infrastructure::CliRepositoryReader> reader);

    QCoro::Task<std::shared_ptr<const Domain::RepositorySnapshot>> readAsync(
        QString folder, Domain::CancellationToken token) override;
    QCoro::Task<std::shared_ptr<const Domain::RepositorySnapshot>> readAfterWriteAsync(
        QString folder, Domain::CancellationToken token) override;
    QCoro::Task<std::shared_ptr<const Domain::RepositorySnapshot>> readPathsAsync(
        std::shared_ptr<const Domain::RepositorySnapshot> last, QStringList changedPaths,
        Domain::CancellationToken token) override;

private:
    std::shared_ptr<Infrastructure::CliRepositoryReader> reader_;
};

} // namespace Orvo::Desktop
