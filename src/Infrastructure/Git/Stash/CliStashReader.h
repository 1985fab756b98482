#pragma once

#include "Domain/Stash/StashEntry.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QList>
#include <QString>

#include <chrono>
#include <memory>

namespace Orvo::Infrastructure {

// Lists a repository's stashes. Created once by the composition root; blocking; calls may run at
// once on different threads.
class CliStashReader {
public:
    static constexpr std::chrono::milliseconds timeLimit { 30000 };

    explicit CliStashReader(std::shared_ptr<const GitProcessRunner> runner);

    // The stashes, newest first. Throws GitCommandException when git fails, the format errors of
    // StashListParser, TimeoutException after 30 seconds.
    QList<Domain::StashEntry> readStashes(const QString& root, const Domain::CancellationToken& token) const;

private:
    PresetGitRunner preset_;
};

} // namespace Orvo::Infrastructure
