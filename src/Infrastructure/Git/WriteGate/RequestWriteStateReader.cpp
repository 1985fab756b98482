#include "Infrastructure/Git/WriteGate/RequestWriteStateReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Status/WorkingTreeStatus.h"

#include <future>

namespace Orvo::Infrastructure {

using Domain::RepositorySnapshot;

RequestWriteStateReader::RequestWriteStateReader(WriteStateReader reader)
    : reader_(std::move(reader))
{
}

RepositorySnapshot RequestWriteStateReader::read(
    const Domain::GitWriteRequest& request, const Domain::CancellationToken& token) const
{
    const std::shared_ptr<const RepositorySnapshot>& expected = request.common().expected;
    if (!expected)
        throw Domain::ArgumentException(QStringLiteral("The write request carries no snapshot."));
    if (!expected->gitDirectory)
        return *expected;

    // A commit also needs both identities: they are asked of git while the state is read.
    using IdentityRun = std::future<std::optional<Domain::GitIdentity>>;
    const bool commit = request.is<Domain::CommitRequest>();
    std::optional<IdentityRun> author;
    std::optional<IdentityRun> committer;
    if (commit) {
        const GitIdentityReader& identities = reader_.identityReader();
        const auto identity = [&](const QString& variable) {
            return std::async(std::launch::async, [&identities, &expected, &token, variable] {
                return identities.read(expected->root, variable, token);
            });
        };
        author = identity(QStringLiteral("GIT_AUTHOR_IDENT"));
        committer = identity(QStringLiteral("GIT_COMMITTER_IDENT"));
    }

    const QList<Domain::FileStatus> files = request.is<Domain::DiscardRequest>()
        ? WorkingTreeStatus::read(reader_.runner(), expected->root, token).files
        : expected->files;
    RepositorySnapshot state = reader_.readState(*expected, files, token);
    if (!commit)
        return state;
    state.author = author->get();
    state.committer = committer->get();
    return state;
}

} // namespace Orvo::Infrastructure
