#include "Infrastructure/Git/WriteGate/RequestWriteStateReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Status/KnownGitFacts.h"
#include "Infrastructure/Git/Status/WorkingTreeStatus.h"

#include <future>

namespace Orvo::Infrastructure {

using Domain::RepositorySnapshot;

RequestWriteStateReader::RequestWriteStateReader(WriteStateReader reader, std::shared_ptr<KnownGitFacts> facts)
    : reader_(std::move(reader))
    , facts_(facts ? std::move(facts) : KnownGitFacts::shared())
{
}

RepositorySnapshot RequestWriteStateReader::read(
    const Domain::GitWriteRequest& request, const Domain::CancellationToken& token) const
{
    return readWithIndex(request, token).state;
}

RequestWriteStateReader::WriteState RequestWriteStateReader::readWithIndex(
    const Domain::GitWriteRequest& request, const Domain::CancellationToken& token) const
{
    const std::shared_ptr<const RepositorySnapshot>& expected = request.common().expected;
    if (!expected)
        throw Domain::ArgumentException(QStringLiteral("The write request carries no snapshot."));
    if (!expected->gitDirectory)
        return { .state = *expected, .index = std::nullopt };
    const QString& gitDirectory = *expected->gitDirectory;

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
    const std::optional<IndexFingerprint::Taken> known = facts_->index(gitDirectory);
    WriteStateReader::StateAndIndex read = reader_.readStateAndIndex(*expected, files, token, known);
    if (read.index != known)
        facts_->rememberIndex(gitDirectory, read.index);
    if (commit) {
        read.state.author = author->get();
        read.state.committer = committer->get();
    }
    return { .state = std::move(read.state), .index = std::move(read.index) };
}

} // namespace Orvo::Infrastructure
