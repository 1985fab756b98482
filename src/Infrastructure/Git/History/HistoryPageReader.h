#pragma once

#include "Domain/History/HistoryCommit.h"
#include "Domain/History/HistoryPage.h"
#include "Domain/History/HistoryQuery.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace Orvo::Infrastructure {

class GitRecordStream;

// Reads pages of the history list (the current branch with its upstream, all branches, a search or
// one file's history) from a streaming run of git's log, with each commit's ref decorations.
// Blocking; holds only the shared runner, so calls may run at once.
class HistoryPageReader {
public:
    static constexpr std::chrono::milliseconds timeLimit { 120000 };
    // The most rows a read reserves room for at once, however many it may take.
    static constexpr int reservedCommits = 10 * Domain::HistoryQuery::pageSize;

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
    // The same arguments without a commit limit, for a run read page after page (HistoryPageStream): a plain
    // listing still lets git skip the pages before the first one asked for.
    static QStringList unboundedArguments(const std::optional<QString>& head, const Domain::HistoryQuery& query);

    // The checks made before git runs (see readPage).
    static void validate(const std::optional<QString>& head, const Domain::HistoryQuery& query);
    // Whether the query lists without a search text or a path, so that git itself skips and counts.
    static bool isPlain(const Domain::HistoryQuery& query);
    // Reads the file entry "--name-status" printed after a record of a file history into the commit: its path,
    // and the path before for a copy or rename. Throws FormatException "Incomplete Git record." for a missing field.
    static void readFileEntry(
        GitRecordStream& records, const Domain::CancellationToken& token, std::optional<Domain::HistoryCommit>& commit);

private:
    Domain::HistoryPage read(const QString& root, const std::optional<QString>& head, const Domain::HistoryQuery& query,
        const Domain::CancellationToken& token) const;

    PresetGitRunner runner_;
};

} // namespace Orvo::Infrastructure
