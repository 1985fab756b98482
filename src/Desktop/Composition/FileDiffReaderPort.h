#pragma once

#include "Application/Ports/Git/IFileDiffReader.h"
#include "Infrastructure/Git/Diff/CliFileDiffReader.h"

#include <memory>

namespace Orvo::Desktop {

// Offers the blocking working-file diff reader to the application: each call runs on the thread pool and
// resumes the caller on its own thread with the result or the read's exception.
class FileDiffReaderPort final : public Application::IFileDiffReader {
public:
    explicit FileDiffReaderPort(std::shared_ptr<const Infrastructure::CliFileDiffReader> reader);

    QCoro::Task<Domain::FileDiff> readAsync(
        QString root, Domain::FileStatus row, bool staged, bool preview, Domain::CancellationToken token) override;
    QCoro::Task<Domain::ConflictText> readConflictAsync(
        QString root, Domain::FileStatus row, Domain::CancellationToken token) override;

private:
    std::shared_ptr<const Infrastructure::CliFileDiffReader> reader_;
};

} // namespace Orvo::Desktop
