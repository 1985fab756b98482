/*
 * Both public reads go through readWithIndex, which passes the request's snapshot to the
 * WriteStateReader and changes a few parts of the answer to suit the kind of request. The
 * KnownGitFacts object outlives a single read: it supplies the last known index fingerprint
 * beforehand and takes the new one afterwards.
 */
#include "Infrastructure/Git/WriteGate/RequestWriteStateReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Status/KnownGitFacts.h"
#include "Infrastructure/Git/Status/WorkingTreeStatus.h"
#include "Infrastructure/Git/WriteGate/CommitIdentities.h"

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
    // Without a git directory nothing is read, not even the identities of a commit.
    if (!expected->gitDirectory)
        return { .state = *expected, .index = std::nullopt };
    const QString& gitDirectory = *expected->gitDirectory;

    // A commit also needs both identities: they are read while the state is read.
    const bool commit = request.is<Domain::CommitRequest>();
    std::future<CommitIdentities::Identities> identities;
    // The task borrows this, expected and token. A future from std::async waits in its destructor,
    // so the thread has ended before they go, even when a read below throws.
    if (commit)
        identities = std::async(std::launch::async, [this, &expected, &token] {
            return CommitIdentities::read(reader_.identityReader(), *facts_, expected->root, token);
        });

    // Only a discard pays for a full status here; other requests keep the file list of their
    // snapshot, however old that is.
    const QList<Domain::FileStatus> files = request.is<Domain::DiscardRequest>()
        ? WorkingTreeStatus::read(reader_.runner(), expected->root, token).files
        : expected->files;
    const std::optional<IndexFingerprint::Taken> known = facts_->index(gitDirectory);
    WriteStateReader::StateAndIndex read = reader_.readStateAndIndex(*expected, files, token, known);
    // Stores the fingerprint only when it differs from the known one, so an unchanged index causes
    // no write to the shared facts.
    if (read.index != known)
        facts_->rememberIndex(gitDirectory, read.index);
    if (commit) {
        // Waits for the task and rethrows its error, so a failed identity read fails the whole
        // read.
        const CommitIdentities::Identities now = identities.get();
        read.state.author = now.author;
        read.state.committer = now.committer;
    }
    return { .state = std::move(read.state), .index = std::move(read.index) };
}

} // namespace Orvo::Infrastructure
