/*
 * Reads the repository's state anew for one write request, starting from the snapshot the request
 * expects. A commit also gets its author and committer, added once the state is there.
 */
#include "Infrastructure/Git/Write/RequestWriteStateReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Read/WorkingTreeStatus.h"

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
    // With no git directory the expected snapshot goes back unchanged, and neither status nor
    // identities are read.
    if (!expected->gitDirectory)
        return *expected;

    // A discard is judged on a status read now; other kinds carry over the expected file list
    // without that read.
    const QList<Domain::FileStatus> files = request.is<Domain::DiscardRequest>()
        ? WorkingTreeStatus::read(reader_.runner(), expected->root, token).files
        : expected->files;
    RepositorySnapshot state = reader_.readState(*expected, files, token);
    if (!request.is<Domain::CommitRequest>())
        return state;
    // Other kinds have returned by here, so a commit alone pays for the two identity reads.
    const GitIdentityReader& identities = reader_.identityReader();
    state.author = identities.read(expected->root, QStringLiteral("GIT_AUTHOR_IDENT"), token);
    state.committer = identities.read(expected->root, QStringLiteral("GIT_COMMITTER_IDENT"), token);
    return state;
}

} // namespace Orvo::Infrastructure
