/*
 * Rebuilds the state a write relies on from a copy of the expected snapshot, replacing the members
 * that are read again. HEAD is read first, then the root refs, which feed the operation detection
 * as well as the merge and rebase readers; the index fingerprint is taken last. readState() runs
 * the same steps and drops the separate index result.
 */
#include "Infrastructure/Git/State/WriteStateReader.h"

#include "Domain/Status/RepositoryOperations.h"
#include "Infrastructure/Git/State/IndexFingerprint.h"
#include "Infrastructure/Git/State/MergeMetadataReader.h"
#include "Infrastructure/Git/State/RebaseMetadataReader.h"
#include "Infrastructure/Git/State/RepositoryOperationDetector.h"

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::FileStatus;
using Domain::RepositoryRebase;
using Domain::RepositorySnapshot;

WriteStateReader::WriteStateReader(HeadReader headReader, GitIdentityReader identityReader, PresetGitRunner runner)
    : headReader_(std::move(headReader))
    , identityReader_(std::move(identityReader))
    , runner_(std::move(runner))
{
}

RepositorySnapshot WriteStateReader::readState(const RepositorySnapshot& expected, const QList<FileStatus>& files,
    const CancellationToken& token, const std::optional<IndexFingerprint::Taken>& index) const
{
    return readStateAndIndex(expected, files, token, index).state;
}

WriteStateReader::StateAndIndex WriteStateReader::readStateAndIndex(const RepositorySnapshot& expected,
    const QList<FileStatus>& files, const CancellationToken& token,
    const std::optional<IndexFingerprint::Taken>& index) const
{
    // Without a git directory nothing is read, and the given status rows are not applied either.
    if (!expected.gitDirectory)
        return { .state = expected, .index = {} };
    token.throwIfCancellationRequested();
    const QString& gitDirectory = *expected.gitDirectory;

    // The files answer without a git run when they say what the expected snapshot says; any other
    // answer, or any doubt, is left to git.
    std::optional<HeadPair> head = HeadReader::fromFiles(gitDirectory, expected.commonDirectory.value_or(gitDirectory));
    if (!head || head->head != expected.head || head->branch != expected.branch)
        head = headReader_.read(expected.root, token);
    const RootRefs rootRefs = headReader_.readRootRefs(expected, token);
    // The operation takes the status rows into account as well as what the git directory and the
    // root refs show.
    const Domain::RepositoryOperation operation
        = Domain::RepositoryOperations::with(RepositoryOperationDetector::detect(gitDirectory, rootRefs), files);
    RepositorySnapshot state = expected;
    state.head = head->head;
    state.branch = head->branch;
    state.operation = operation;
    state.files = files;

    state.merge = MergeMetadataReader::read(gitDirectory, rootRefs, token);

    std::optional<RepositoryRebase> rebase = RebaseMetadataReader::read(gitDirectory, rootRefs, token);
    // ontoName is carried over from the expected snapshot and is cleared when that held no rebase.
    // stoppedForEdit can only be raised here: a fresh false with an expected true stays true, and
    // a fresh true is kept whatever was expected.
    if (rebase) {
        const std::optional<RepositoryRebase>& before = expected.rebase;
        rebase->ontoName = before ? before->ontoName : std::nullopt;
        rebase->stoppedForEdit = rebase->stoppedForEdit || (before && before->stoppedForEdit);
    }
    state.rebase = std::move(rebase);

    IndexFingerprint::Taken taken = index ? IndexFingerprint::takeAgain(gitDirectory, *index, token)
                                          : IndexFingerprint::take(gitDirectory, token);
    // The fingerprint is copied into the snapshot before the next line moves taken into the
    // result, so both carry the same value.
    state.indexFingerprint = taken.fingerprint;
    return { .state = std::move(state), .index = std::move(taken) };
}

} // namespace Orvo::Infrastructure
