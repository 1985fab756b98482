#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Infrastructure/Git/Status/IncrementalStatusReader.h"
#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace Orvo::Infrastructure {

// The repository reader the application receives: full reads go to the snapshot reader, re-reads
// of changed paths to the incremental reader. One instance serves every repository of a window for
// the life of the application and keeps no per-repository state. Blocking; calls may run at once
// on different threads.
class CliRepositoryReader {
public:
    explicit CliRepositoryReader(std::shared_ptr<const GitProcessRunner> runner);

    CliRepositoryReader(const CliRepositoryReader&) = delete;
    CliRepositoryReader& operator=(const CliRepositoryReader&) = delete;

    // The whole repository that holds the folder (RepositorySnapshotReader::read).
    Domain::RepositorySnapshot read(const QString& folder, const Domain::CancellationToken& token);

    // The last snapshot with the changed paths (relative to the root, "/" separated) read again, or
    // a full read where a partial one could be wrong (IncrementalStatusReader::readPaths).
    Domain::RepositorySnapshot reread(const Domain::RepositorySnapshot& last, const QStringList& changedPaths,
        const Domain::CancellationToken& token);

    RepositorySnapshotReader& snapshotReader() noexcept { return snapshots_; }
    const IncrementalStatusReader& incrementalReader() const noexcept { return incremental_; }

private:
    RepositorySnapshotReader snapshots_;
    IncrementalStatusReader incremental_;
};

} // namespace Orvo::Infrastructure
