#pragma once

#include "Domain/History/HistoryPage.h"
#include "Domain/History/HistoryQuery.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace Orvo::Application {

// Reads the repository's history for the history and search pages.
class IHistoryReader {
public:
    virtual ~IHistoryReader() = default;

    // The pages the query asks for, in root (the working-tree folder). head is the HEAD commit of the
    // caller's snapshot, or nothing for a repository without commits, which may only list all
    // branches. Fails with FormatException "Invalid object ID." or ArgumentException "Invalid history
    // query." before git runs, GitCommandException, a format error, RepositoryException
    // ChangedDuringRead when HEAD moved meanwhile, a time-out after two minutes, or the caller's
    // cancellation.
    virtual QCoro::Task<Domain::HistoryPage> readPageAsync(
        QString root, std::optional<QString> head, Domain::HistoryQuery query, Domain::CancellationToken token)
        = 0;
};

} // namespace Orvo::Application
