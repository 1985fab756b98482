#pragma once

#include "Domain/History/HistoryPage.h"
#include "Domain/History/HistoryQuery.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace Orvo::Infrastructure {

// Reads pages of the history list (the current branch with its upstream, all branches, a search or
// one file's history) from a streaming run of git's log, with each commit's ref decorations.
// Blocking; holds only the shared runner, so calls may run at once.
class HistoryPageReader {
public:
    static constexpr std::chrono::milliseconds timeLimit { 120000 };

    explicit HistoryPageReader(PresetGitRunner runner);

    // The pages of the query. head is the HEAD commit the caller's snapshot holds, or nothing for a
    // repository without commits (then only all branches may be asked for). Throws FormatException
    // "Invalid object ID." for a bad head or upstream and ArgumentException "Invalid history query."
    // for a bad query, both before git runs; GitCommandException when git fails; the format errors
    // of the history records; RepositoryException ChangedDuringRead when HEAD moved during the read;
    // TimeoutException after two minutes.
    Domain::HistoryPage readPage(const QString& root, const std::optional<QString>& head,
        const Domain::HistoryQuery& query, const Domain::CancellationToken& token) const;

    // git's arguments for the query (after the preset's own).
    static QStringList arguments(const std::optional<QString>& head, const Domain::HistoryQuery& query);

private:
    Domain::HistoryPage read(const QString& root, const std::optional<QString>& head, const Domain::HistoryQuery& query,
        const Domain::CancellationToken& token) const;

    PresetGitRunner runner_;
};

} // namespace Orvo::Infrastructure
