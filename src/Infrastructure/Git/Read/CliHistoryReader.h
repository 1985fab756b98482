#pragma once

#include "Domain/History/HistoryPage.h"
#include "Domain/History/HistoryQuery.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"
#include "Infrastructure/Git/Read/HistoryPageReader.h"

#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Infrastructure {

// The history reader the application receives: it bundles the history readers over one preset
// runner (fsmonitor off, no network) and forwards each operation unchanged. Created once by the
// composition root; blocking; calls may run at once on different threads.
class CliHistoryReader {
public:
    explicit CliHistoryReader(std::shared_ptr<const GitProcessRunner> runner);

    CliHistoryReader(const CliHistoryReader&) = delete;
    CliHistoryReader& operator=(const CliHistoryReader&) = delete;

    // HistoryPageReader::readPage.
    Domain::HistoryPage readPage(const QString& root, const std::optional<QString>& head,
        const Domain::HistoryQuery& query, const Domain::CancellationToken& token) const;

    const PresetGitRunner& presetRunner() const noexcept { return preset_; }
    const HistoryPageReader& pageReader() const noexcept { return pages_; }

private:
    PresetGitRunner preset_;
    HistoryPageReader pages_;
};

} // namespace Orvo::Infrastructure
