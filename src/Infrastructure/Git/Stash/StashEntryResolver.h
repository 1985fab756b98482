#pragma once

#include "Domain/Stash/StashEntry.h"
#include "Domain/Stash/StashOperation.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/WriteGate/WriteCommandRunner.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

// Finds the stash entry that holds a commit id now. Positions shift whenever another program touches the stash, so
// the writer addresses an entry by its id and asks here for its current reference just before git runs.
class StashEntryResolver {
public:
    explicit StashEntryResolver(WriteCommandRunner runner);

    // The stash list as git prints it now, newest first; empty when there is no stash. A git that cannot list the
    // stash raises GitCommandException: an entry missing from a list that was never read proves nothing (a drop is
    // not done, a stash is not gone). Throws the format errors of StashListParser.
    QList<Domain::StashEntry> list(const QString& root, const Domain::CancellationToken& token) const;
    // The first entry whose id is exactly the operation's id (trimmed), or nothing.
    std::optional<Domain::StashEntry> resolve(
        const Domain::StashOperation& operation, const QString& root, const Domain::CancellationToken& token) const;

private:
    WriteCommandRunner runner_;
};

} // namespace Orvo::Infrastructure
