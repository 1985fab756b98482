/*
 * Pins how readState brings an earlier snapshot up to date: head, branch, operation, file rows,
 * merge, rebase and index fingerprint are replaced, and the other members are carried over. The
 * tests build the earlier snapshot from the bare locations, fill in recognisable or stale values,
 * and compare the whole result. Merge and rebase details are checked against their own readers,
 * run on the same git directory.
 */
#include "Infrastructure/Git/State/WriteStateReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Status/CommitSigning.h"
#include "Infrastructure/Git/State/IndexFingerprint.h"
#include "Infrastructure/Git/State/MergeMetadataReader.h"
#include "Infrastructure/Git/State/RebaseMetadataReader.h"
#include "Support/Edited.h"
#include "Support/RealWriteStateReader.h"
#include "Support/TestRepository.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::CommitSigning;
using Orvo::Domain::FileStatus;
using Orvo::Domain::GitIdentity;
using Orvo::Domain::GitPath;
using Orvo::Domain::RepositoryOperation;
using Orvo::Domain::RepositoryRebase;
using Orvo::Domain::RepositoryRemote;
using Orvo::Domain::RepositorySnapshot;
using Orvo::Tests::edited;
using Orvo::Tests::realWriteStateReader;
using Orvo::Tests::TestRepository;

namespace {

// The smallest snapshot that readState can work from. The git directory also serves as the common
// one because these repositories have no linked worktrees.
RepositorySnapshot located(const TestRepository& repository)
{
    return RepositorySnapshot {
        .root = repository.root(), .gitDirectory = repository.gitDir(), .commonDirectory = repository.gitDir()
    };
}

// Every member that the write state does not read again, set to something recognisable.
RepositorySnapshot withEverythingElse(const RepositorySnapshot& snapshot)
{
    // A member that is carried over belongs in this list. Left at its default, its loss would not
    // show when snapshots are compared.
    auto copy = snapshot;
    copy.gitVersion = "2.47.3";
    copy.upstream = QString("origin/main");
    copy.trackingRemote = QString("origin");
    copy.remotes = { RepositoryRemote {
        .name = "origin", .fetchAddress = "https://host/o/r.git", .pushAddress = "https://host/o/r.git" } };
    copy.limitations = { "Sparse checkout: repository writes are not supported yet." };
    copy.superproject = QString("/elsewhere");
    copy.submodulesToUpdate = { "lib" };
    copy.lfsInstalled = true;
    copy.hasLfsFiles = true;
    copy.upstreamBranchRef = QString("refs/heads/main");
    copy.author = GitIdentity { .name = "A", .email = "a@example.com" };
    copy.committer = GitIdentity { .name = "C", .email = "c@example.com" };
    copy.signing = CommitSigning::Ssh;
    copy.signsTags = true;
    copy.signingKey = CommitSigning::Ssh;
    copy.pickHead = QString(40, u'c');
    copy.detachedCommits = 3;
    copy.stashHead = QString(40, u'd');
    copy.remoteRefs = "R";
    copy.localRefs = "L";
    copy.tagRefs = "T";
    copy.upstreamHead = QString(40, u'e');
    return copy;
}

TEST(WriteStateReaderTest, ASnapshotWithoutAGitDirectoryComesBackUnchanged)
{
    QString vanished;
    {
        QTemporaryDir folder;
        vanished = folder.path();
    }
    // Only the root is set here, and it no longer exists. The invented head must survive, as there
    // is no git directory to read another one from.
    const RepositorySnapshot expected
        = edited(withEverythingElse(RepositorySnapshot { .root = vanished }), [&](auto& copy) {
              copy.head = QString(40, u'a');
              copy.indexFingerprint = "";
          });
    EXPECT_EQ(realWriteStateReader().readState(expected, {}, {}), expected);
}

TEST(WriteStateReaderTest, ReplacesOnlyTheWriteStateMembers)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "base");
    // Stale values for the members that are read again, so that one left over from the old
    // snapshot makes the comparison fail.
    const RepositorySnapshot expected = edited(withEverythingElse(located(repository)), [&](auto& copy) {
        copy.head = QString(40, u'f');
        copy.branch = QString("old");
        copy.operation = RepositoryOperation::Bisect;
        copy.files = { FileStatus { .path = GitPath(QByteArray("old")), .index = u'M', .worktree = u'.' } };
        copy.indexFingerprint = "OLD";
    });
    // No file new.txt exists in the repository, so this row can reach the result only through the
    // argument.
    const QList<FileStatus> files { FileStatus {
        .path = GitPath(QByteArray("new.txt")), .index = u'?', .worktree = u'?' } };

    const RepositorySnapshot state = realWriteStateReader().readState(expected, files, {});
    // The expected result starts from the old snapshot and changes just the replaced members, so
    // an unwanted change to another member fails too.
    EXPECT_EQ(state, edited(expected, [&](auto& copy) {
        copy.head = repository.head();
        copy.branch = QString("main");
        copy.operation = RepositoryOperation::None;
        copy.files = files;
        copy.merge = std::nullopt;
        copy.rebase = std::nullopt;
        copy.indexFingerprint = IndexFingerprint::read(repository.gitDir(), {});
    }));
}

TEST(WriteStateReaderTest, ConflictedRowsMakeAConflictOnlyWhenNothingRuns)
{
    const TestRepository repository;
    repository.commitFile("a", "1\n", "base");
    // The row is made up: nothing in the repository is in conflict yet, so the operation Conflict
    // below comes from the row alone.
    const QList<FileStatus> conflicted { FileStatus { .path = GitPath(QByteArray("a")),
        .index = u'U',
        .worktree = u'U',
        .originalPath = std::nullopt,
        .isConflict = true } };
    const WriteStateReader reader = realWriteStateReader();
    EXPECT_EQ(reader.readState(located(repository), conflicted, {}).operation, RepositoryOperation::Conflict);
    EXPECT_EQ(reader.readState(located(repository), {}, {}).operation, RepositoryOperation::None);

    repository.git({ "checkout", "-q", "-b", "side" });
    repository.commitFile("a", "side\n", "side");
    repository.git({ "checkout", "-q", "main" });
    repository.commitFile("a", "main\n", "main");
    // Both branches changed the same line, so the merge stops and git records it. The same rows
    // must now give Merge, because a running operation outranks the conflict.
    ASSERT_NE(repository.tryGit({ "merge", "side" }).exitCode, 0);

    const RepositorySnapshot state = reader.readState(located(repository), conflicted, {});
    EXPECT_EQ(state.operation, RepositoryOperation::Merge);
    ASSERT_TRUE(state.merge.has_value());
    EXPECT_EQ(
        state.merge, MergeMetadataReader::read(repository.gitDir(), RootRefs::fromFiles(repository.gitDir()), {}));
    EXPECT_EQ(state.merge->incomingHead, repository.git({ "rev-parse", "side" }).text());
}

TEST(WriteStateReaderTest, ARebaseKeepsTheExpectedOntoNameAndEditStop)
{
    const TestRepository repository;
    repository.commitFile("a", "1\n", "one");
    repository.commitFile("a", "2\n", "two");
    repository.commitFile("a", "3\n", "three");
    repository.git({ "-c", "sequence.editor=sed -i 1s/^pick/edit/", "rebase", "-q", "-i", "HEAD~2" });
    const WriteStateReader reader = realWriteStateReader();

    const RepositorySnapshot withoutRebase = located(repository);
    const RepositorySnapshot state = reader.readState(withoutRebase, {}, {});
    EXPECT_EQ(state.operation, RepositoryOperation::Rebase);
    ASSERT_TRUE(state.rebase.has_value());
    EXPECT_TRUE(state.rebase->stoppedForEdit);
    // The earlier snapshot has no rebase, so there is no name to carry over.
    EXPECT_EQ(state.rebase->ontoName, std::nullopt);

    // Once git's "amend" file is gone, only the expected snapshot still knows about the stop.
    ASSERT_TRUE(QFile::remove(repository.gitDir() + "/rebase-merge/amend"));
    EXPECT_FALSE(reader.readState(withoutRebase, {}, {}).rebase->stoppedForEdit);

    // The name main was not part of the rebase command, so finding it in the result shows that it
    // came from this snapshot.
    const RepositorySnapshot stopped = edited(withoutRebase, [&](auto& copy) {
        copy.rebase = edited(*state.rebase, [&](auto& inner) {
            inner.ontoName = QString("main");
            inner.stoppedForEdit = true;
        });
    });
    const RepositorySnapshot later = reader.readState(stopped, {}, {});
    ASSERT_TRUE(later.rebase.has_value());
    EXPECT_TRUE(later.rebase->stoppedForEdit);
    EXPECT_EQ(later.rebase->ontoName, QString("main"));
    const std::optional<RepositoryRebase> metadata
        = RebaseMetadataReader::read(repository.gitDir(), RootRefs::fromFiles(repository.gitDir()), {});
    // Everything apart from the two carried members must match a fresh read of the metadata.
    EXPECT_EQ(later.rebase, edited(*metadata, [&](auto& copy) {
        copy.ontoName = QString("main");
        copy.stoppedForEdit = true;
    }));

    // A rebase in the earlier snapshot is not enough: with its flag false and the amend file gone,
    // no edit stop may be reported.
    const RepositorySnapshot notStopped = edited(withoutRebase,
        [&](auto& copy) { copy.rebase = edited(*state.rebase, [&](auto& inner) { inner.stoppedForEdit = false; }); });
    EXPECT_FALSE(reader.readState(notStopped, {}, {}).rebase->stoppedForEdit);
}

TEST(WriteStateReaderTest, AnUnbornBranchHasNoHeadAndAnAbsentIndex)
{
    const TestRepository repository;
    // Nothing has been committed or staged, so the branch has a name but no commit, and no index
    // file has been written.
    const RepositorySnapshot state = realWriteStateReader().readState(located(repository), {}, {});
    EXPECT_EQ(state.head, std::nullopt);
    EXPECT_EQ(state.branch, QString("main"));
    EXPECT_EQ(state.indexFingerprint, IndexFingerprint::absent());
}

TEST(WriteStateReaderTest, FailuresAndCancellationPropagate)
{
    // Held by pointer so that the repository can be destroyed in the middle of the test while its
    // paths stay in the snapshot.
    auto folder = std::make_unique<TestRepository>();
    folder->commitFile("a", "1\n", "base");
    const RepositorySnapshot expected = located(*folder);
    const WriteStateReader reader = realWriteStateReader();

    Orvo::Domain::CancellationSource source;
    source.cancel();
    // Checked while the repository still exists, so the failure can only come from the token.
    EXPECT_THROW(reader.readState(expected, {}, source.token()), Orvo::Domain::OperationCanceledException);

    folder.reset();
    // Unlike the snapshot with nothing but a root, this one names a git directory. Its
    // disappearance must be reported, not answered with the old state.
    EXPECT_THROW(reader.readState(expected, {}, {}), Orvo::Domain::OrvoException);
}

} // namespace
