#pragma once

#include "Domain/Paths/GitPath.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Domain/Writes/WriteRequests.h"
#include "Infrastructure/Git/WriteGate/IndexPublisher.h"
#include "Infrastructure/Git/WriteGate/IndexTransaction.h"
#include "Infrastructure/Git/WriteGate/WriteCommandRunner.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace Orvo::Infrastructure {

// Stages or unstages whole files on a transaction's private index and publishes it once git changed it. Paths go
// to git on standard input with literal pathspecs, so names with "*" or "[" mean exactly those files. Staging
// refuses a submodule whose only changes are inside it, files git would send through an LFS filter it does not
// have, and a nested repository that .gitmodules does not list. Stateless after construction.
class IndexStagingWriter {
public:
    IndexStagingWriter(WriteCommandRunner runner, IndexPublisher publisher);

    Domain::GitWriteResult stage(const QList<Domain::GitPath>& paths, bool stage,
        const Domain::RepositorySnapshot& state, IndexTransaction& transaction,
        const Domain::CancellationToken& token) const;

private:
    // "add --all", "restore --staged --source=<head>", or "rm --cached" without a head commit; each reads the
    // paths from standard input.
    static QStringList arguments(bool stage, const std::optional<QString>& headCommit);
    // The escaped display paths of the chosen submodules whose only changes are inside them, when every chosen
    // row is such a submodule; otherwise empty.
    static QStringList ownChangesOnly(const QList<Domain::GitPath>& paths, const Domain::RepositorySnapshot& state);

    std::optional<Domain::GitWriteResult> refuseLfs(const QList<Domain::GitPath>& paths,
        const Domain::RepositorySnapshot& state, const IndexTransaction& transaction,
        const Domain::CancellationToken& token) const;
    std::optional<Domain::GitWriteResult> refuseEmbeddedRepositories(const QList<Domain::GitPath>& paths,
        const Domain::RepositorySnapshot& state, const IndexTransaction& transaction,
        const Domain::CancellationToken& token) const;

    WriteCommandRunner runner_;
    IndexPublisher publisher_;
};

// Stages or unstages a partial patch (a hunk or chosen lines of one file) on the private index, or takes one out
// of the working file. Stateless after construction.
class PatchWriter {
public:
    PatchWriter(WriteCommandRunner runner, IndexPublisher publisher);

    Domain::GitWriteResult apply(const Domain::PatchRequest& request, const Domain::RepositorySnapshot& state,
        IndexTransaction& transaction, const Domain::CancellationToken& token) const;
    // Changes only the working file; runs without a transaction.
    Domain::GitWriteResult discard(const Domain::PatchRequest& request, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token) const;

private:
    WriteCommandRunner runner_;
    IndexPublisher publisher_;
};

} // namespace Orvo::Infrastructure
