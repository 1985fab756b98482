/*
 * Passes a page request unchanged to a page reader built over the same preset runner that the
 * class also exposes.
 */
#include "Infrastructure/Git/Read/CliHistoryReader.h"

#include "Infrastructure/Git/Processes/LocalGitPreset.h"

namespace Orvo::Infrastructure {

// The page reader is built from preset_, so preset_ has to stay declared before pages_.
CliHistoryReader::CliHistoryReader(std::shared_ptr<const GitProcessRunner> runner)
    : preset_(std::move(runner), LocalGitPreset::fsmonitorOff())
    , pages_(preset_)
{
}

Domain::HistoryPage CliHistoryReader::readPage(const QString& root, const std::optional<QString>& head,
    const Domain::HistoryQuery& query, const Domain::CancellationToken& token) const
{
    return pages_.readPage(root, head, query, token);
}

} // namespace Orvo::Infrastructure
