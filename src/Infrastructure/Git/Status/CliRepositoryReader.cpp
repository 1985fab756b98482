/*
 * Forwards full reads to the snapshot reader and re-reads to the incremental reader, both built on
 * the same process runner.
 */
#include "Infrastructure/Git/Status/CliRepositoryReader.h"

#include "Infrastructure/Git/Processes/LocalGitPreset.h"

namespace Orvo::Infrastructure {

// snapshots_ has to be constructed before incremental_, which receives it for its full reads; the
// order of the member declarations ensures this.
CliRepositoryReader::CliRepositoryReader(std::shared_ptr<const GitProcessRunner> runner)
    : snapshots_(runner)
    , incremental_(PresetGitRunner(runner, LocalGitPreset::plain()), snapshots_)
{
}

Domain::RepositorySnapshot CliRepositoryReader::read(const QString& folder, const Domain::CancellationToken& token)
{
    return snapshots_.read(folder, token);
}

Domain::RepositorySnapshot CliRepositoryReader::reread(
    const Domain::RepositorySnapshot& last, const QStringList& changedPaths, const Domain::CancellationToken& token)
{
    return incremental_.readPaths(last, changedPaths, token);
}

} // namespace Orvo::Infrastructure
