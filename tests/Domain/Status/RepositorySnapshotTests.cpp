#include "Domain/Status/OperationTimeLimit.h"
#include "Domain/Status/RepositoryOperations.h"
#include "Domain/Status/RepositorySnapshot.h"

#include "Support/ObjectIds.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::sampleHeadId;
using Orvo::Tests::sampleOtherId;

namespace {

const QChar nul(u'\0');

RepositorySnapshot onBranch()
{
    return RepositorySnapshot { .root = QStringLiteral("/repo"),
        .gitVersion = QStringLiteral("2.47.3"),
        .branch = QStringLiteral("main"),
        .head = sampleHeadId,
        .operation = RepositoryOperation::None };
}

RepositoryRebase rebaseWithLimitation(std::optional<QString> limitation)
{
    return RepositoryRebase { .branch = QStringLiteral("topic"),
        .onto = sampleOtherId,
        .origHead = sampleHeadId,
        .linesDone = 1,
        .fingerprint = QStringLiteral("F"),
        .limitation = std::move(limitation) };
}

FileStatus submoduleRow(const char* path, char16_t index, char16_t worktree)
{
    auto copy = FileStatus { .path = GitPath(QByteArray(path)), .index = QChar(index), .worktree = QChar(worktree) };
    copy.isSubmodule = true;
    return copy;
}

RebaseCommit step(const char* id)
{
    return RebaseCommit {
        .action = QStringLiteral("pick"), .id = QString::fromLatin1(id), .subject = QStringLiteral("s")
    };
}

} // namespace

TEST(RepositorySnapshotTest, DefaultsOfTheMembersSetByCopying)
{
    const RepositorySnapshot s = onBranch();
    EXPECT_FALSE(s.gitDirectory);
    EXPECT_TRUE(s.indexFingerprint.isEmpty());
    EXPECT_EQ(s.signing, CommitSigning::None);
    EXPECT_EQ(s.signingKey, CommitSigning::None);
    EXPECT_EQ(s.resolutions, MergeResolutions::empty());
    EXPECT_EQ(s.detachedCommits, 0);
    EXPECT_FALSE(s.isUnborn());
    EXPECT_TRUE(s.canStartOperation());
    EXPECT_FALSE(s.hasUnsupportedState());
    EXPECT_TRUE(s.needsPublish());
    EXPECT_FALSE(s.theirs());
}

TEST(RepositorySnapshotTest, CopyWithChangesOneMemberOnly)
{
    const RepositorySnapshot s = onBranch();
    const RepositorySnapshot changed = [&] {
        auto copy = s;
        copy.indexFingerprint = QStringLiteral("ABC");
        return copy;
    }();
    EXPECT_EQ(changed.indexFingerprint, QStringLiteral("ABC"));
    EXPECT_EQ(([&] {
        auto copy = changed;
        copy.indexFingerprint = QString();
        return copy;
    }()),
        s);
    EXPECT_NE(changed, s);
    EXPECT_EQ(([&] {
        auto copy = s;
        copy.files = { submoduleRow("m", u'.', u'M') };
        return copy;
    }())
                  .files.size(),
        1);
    EXPECT_TRUE(s.files.isEmpty());
}

TEST(RepositorySnapshotTest, DetachedStates)
{
    const RepositorySnapshot detached = [&] {
        auto copy = onBranch();
        copy.branch = std::nullopt;
        copy.detachedCommits = 3;
        return copy;
    }();
    EXPECT_TRUE(detached.isDetached());
    EXPECT_TRUE(detached.isDetachedAtCommit());
    EXPECT_TRUE(detached.leavesCommitsBehind());
    EXPECT_TRUE(detached.hasUnsupportedState());
    EXPECT_FALSE(detached.canStartOperation());
    EXPECT_FALSE(detached.needsPublish());

    const RepositorySnapshot rebasing = [&] {
        auto copy = detached;
        copy.operation = RepositoryOperation::Rebase;
        return copy;
    }();
    EXPECT_FALSE(rebasing.isDetachedAtCommit());
    EXPECT_FALSE(rebasing.leavesCommitsBehind());
    EXPECT_FALSE(([&] {
        auto copy = detached;
        copy.detachedCommits = 0;
        return copy;
    }())
                     .leavesCommitsBehind());
}

TEST(RepositorySnapshotTest, UnbornBranchCannotStartOrFinishAnything)
{
    const RepositorySnapshot unborn = [&] {
        auto copy = onBranch();
        copy.head = std::nullopt;
        return copy;
    }();
    EXPECT_TRUE(unborn.isUnborn());
    EXPECT_FALSE(unborn.canStartOperation());
    const RepositoryMerge merge { .incomingHead = sampleOtherId, .limitation = QString() };
    EXPECT_FALSE(([&] {
        auto copy = unborn;
        copy.operation = RepositoryOperation::Merge;
        copy.merge = merge;
        return copy;
    }())
                     .hasSupportedMerge());
}

TEST(RepositorySnapshotTest, SupportedMergeNeedsAnEmptyLimitationAndTheOriginalHead)
{
    const RepositorySnapshot merging = [&] {
        auto copy = onBranch();
        copy.operation = RepositoryOperation::Merge;
        return copy;
    }();
    const RepositoryMerge merge { .incomingHead = sampleOtherId,
        .originalHead = sampleHeadId,
        .message = QStringLiteral("Merge"),
        .fingerprint = QStringLiteral("F"),
        .limitation = QString("") };
    EXPECT_TRUE(([&] {
        auto copy = merging;
        copy.merge = merge;
        return copy;
    }())
                    .hasSupportedMerge());
    EXPECT_TRUE(([&] {
        auto copy = merging;
        copy.merge = merge;
        return copy;
    }())
                    .hasSupportedResolution());
    EXPECT_FALSE(([&] {
        auto edited = merging;
        edited.merge = ([&] {
            auto copy = merge;
            copy.limitation = std::nullopt;
            return copy;
        }());
        return edited;
    }())
                     .hasSupportedMerge());
    EXPECT_FALSE(([&] {
        auto edited = merging;
        edited.merge = ([&] {
            auto copy = merge;
            copy.limitation = QStringLiteral("No.");
            return copy;
        }());
        return edited;
    }())
                     .hasSupportedMerge());
    EXPECT_FALSE(([&] {
        auto edited = merging;
        edited.merge = ([&] {
            auto copy = merge;
            copy.originalHead = sampleOtherId;
            return copy;
        }());
        return edited;
    }())
                     .hasSupportedMerge());
    EXPECT_FALSE(([&] {
        auto edited = merging;
        edited.merge = ([&] {
            auto copy = merge;
            copy.incomingHead = std::nullopt;
            return copy;
        }());
        return edited;
    }())
                     .hasSupportedMerge());
    EXPECT_FALSE(([&] {
        auto copy = merging;
        copy.merge = merge;
        copy.limitations = { QStringLiteral("Sparse.") };
        return copy;
    }())
                     .hasSupportedMerge());
    EXPECT_FALSE(merging.hasSupportedMerge());
    EXPECT_EQ(([&] {
        auto copy = merging;
        copy.merge = merge;
        return copy;
    }())
                  .theirs(),
        sampleOtherId);
}

TEST(RepositorySnapshotTest, SupportedRebasePickAndConflicts)
{
    const RepositorySnapshot rebasing = [&] {
        auto copy = onBranch();
        copy.branch = std::nullopt;
        copy.operation = RepositoryOperation::Rebase;
        return copy;
    }();
    EXPECT_TRUE(([&] {
        auto copy = rebasing;
        copy.rebase = rebaseWithLimitation(QString(""));
        return copy;
    }())
                    .hasSupportedRebase());
    EXPECT_FALSE(([&] {
        auto copy = rebasing;
        copy.rebase = rebaseWithLimitation(std::nullopt);
        return copy;
    }())
                     .hasSupportedRebase());
    EXPECT_FALSE(rebasing.hasSupportedRebase());

    const RepositorySnapshot picking = [&] {
        auto copy = onBranch();
        copy.operation = RepositoryOperation::CherryPick;
        return copy;
    }();
    EXPECT_FALSE(picking.hasSupportedPick());
    EXPECT_TRUE(([&] {
        auto copy = picking;
        copy.pickHead = sampleOtherId;
        return copy;
    }())
                    .hasSupportedPick());
    EXPECT_TRUE(([&] {
        auto copy = picking;
        copy.operation = RepositoryOperation::Revert;
        copy.pickHead = sampleOtherId;
        return copy;
    }())
                    .hasSupportedResolution());

    const RepositorySnapshot conflicted = [&] {
        auto copy = onBranch();
        copy.operation = RepositoryOperation::Conflict;
        return copy;
    }();
    EXPECT_TRUE(conflicted.hasSupportedConflicts());
    EXPECT_TRUE(conflicted.hasSupportedResolution());
    EXPECT_FALSE(([&] {
        auto copy = conflicted;
        copy.limitations = { QStringLiteral("x") };
        return copy;
    }())
                     .hasSupportedResolution());
    EXPECT_FALSE(onBranch().hasSupportedResolution());
}

TEST(RepositorySnapshotTest, ChangedFilesLeavesOutSubmodulesWithOnlyWorkingTreeChanges)
{
    const RepositorySnapshot onlySubmodules = [&] {
        auto copy = onBranch();
        copy.files = { submoduleRow("a", u'.', u'M'), submoduleRow("b", u'.', u'.') };
        return copy;
    }();
    EXPECT_EQ(onlySubmodules.changedFiles(), 0);
    EXPECT_FALSE(onlySubmodules.hasChanges());

    const FileStatus conflict
        = FileStatus { .path = GitPath(QByteArray("c")), .index = u'U', .worktree = u'U', .isConflict = true };
    const RepositorySnapshot mixed = [&] {
        auto copy = onlySubmodules;
        copy.files = { submoduleRow("a", u'M', u'.'),
            FileStatus { .path = GitPath(QByteArray("f")), .index = u'.', .worktree = u'M' }, conflict };
        return copy;
    }();
    EXPECT_EQ(mixed.changedFiles(), 3);
    EXPECT_EQ(mixed.conflicts(), QList<FileStatus> { conflict });
}

TEST(RepositorySnapshotTest, IdentityTextsJoinTheirPartsWithNul)
{
    const RepositoryMerge merge {
        .incomingHead = sampleOtherId, .originalHead = sampleHeadId, .limitation = QString()
    };
    const RepositorySnapshot unbornMerge = [&] {
        auto copy = onBranch();
        copy.head = std::nullopt;
        copy.merge = merge;
        return copy;
    }();
    EXPECT_EQ(unbornMerge.mergeIdentity(), QStringLiteral("/repo") + nul + nul + sampleOtherId);
    EXPECT_FALSE(onBranch().mergeIdentity());

    const RepositorySnapshot rebasing = [&] {
        auto edited = onBranch();
        edited.rebase = [&] {
            auto copy = rebaseWithLimitation(QString());
            copy.stopped = sampleOtherId;
            copy.linesDone = 4;
            return copy;
        }();
        return edited;
    }();
    const QString rebaseIdentity
        = QStringLiteral("/repo") + nul + QStringLiteral("topic") + nul + sampleOtherId + nul + sampleHeadId;
    EXPECT_EQ(rebasing.rebaseIdentity(), rebaseIdentity);
    EXPECT_EQ(rebasing.rebaseStopIdentity(), rebaseIdentity + nul + QStringLiteral("4") + nul + sampleOtherId);
    EXPECT_FALSE(onBranch().rebaseStopIdentity());

    EXPECT_EQ(([&] {
        auto copy = onBranch();
        copy.pickHead = sampleOtherId;
        return copy;
    }())
                  .pickIdentity(),
        QStringLiteral("/repo") + nul + sampleOtherId);
    EXPECT_FALSE(onBranch().pickIdentity());
}

TEST(RepositorySnapshotTest, TheirsFollowsTheOperation)
{
    const RepositorySnapshot reverting = [&] {
        auto copy = onBranch();
        copy.operation = RepositoryOperation::Revert;
        return copy;
    }();
    EXPECT_EQ(([&] {
        auto copy = reverting;
        copy.pickHead = QStringLiteral("C");
        return copy;
    }())
                  .theirs(),
        QStringLiteral("C^"));
    EXPECT_FALSE(reverting.theirs());
    EXPECT_EQ(([&] {
        auto copy = onBranch();
        copy.operation = RepositoryOperation::CherryPick;
        copy.pickHead = sampleOtherId;
        return copy;
    }())
                  .theirs(),
        sampleOtherId);
    EXPECT_EQ(([&] {
        auto edited = onBranch();
        edited.operation = RepositoryOperation::Rebase;
        edited.rebase = ([&] {
            auto copy = rebaseWithLimitation(QString());
            copy.stopped = sampleOtherId;
            return copy;
        }());
        return edited;
    }())
                  .theirs(),
        sampleOtherId);
    EXPECT_FALSE(([&] {
        auto copy = onBranch();
        copy.operation = RepositoryOperation::Bisect;
        copy.pickHead = sampleOtherId;
        return copy;
    }())
                     .theirs());
}

TEST(RepositorySnapshotTest, RemotesAndTheirChoice)
{
    const RepositoryRemote backup { .name = QStringLiteral("backup"),
        .fetchAddress = QStringLiteral("b-fetch"),
        .pushAddress = QStringLiteral("b-push") };
    const RepositoryRemote mirror {
        .name = QStringLiteral("mirror"), .fetchAddress = QStringLiteral("m"), .pushAddress = QStringLiteral("m")
    };
    const RepositoryRemote origin {
        .name = QStringLiteral("origin"), .fetchAddress = QStringLiteral("o"), .pushAddress = QStringLiteral("o-push")
    };

    EXPECT_EQ(([&] {
        auto copy = onBranch();
        copy.remotes = { backup, origin };
        return copy;
    }())
                  .preferredRemote(),
        origin);
    EXPECT_EQ(([&] {
        auto copy = onBranch();
        copy.remotes = { backup, mirror };
        return copy;
    }())
                  .preferredRemote(),
        backup);
    EXPECT_FALSE(onBranch().preferredRemote());
    EXPECT_EQ(([&] {
        auto copy = onBranch();
        copy.remotes = { backup, origin };
        return copy;
    }())
                  .origin(),
        origin);
    EXPECT_FALSE(([&] {
        auto copy = onBranch();
        copy.remotes = { backup };
        return copy;
    }())
                     .origin());
    EXPECT_FALSE(([&] {
        auto copy = onBranch();
        copy.remotes = { backup };
        return copy;
    }())
                     .remote(QStringLiteral("Backup")));

    const RepositorySnapshot s = [&] {
        auto copy = onBranch();
        copy.remotes = { backup, mirror };
        return copy;
    }();
    EXPECT_EQ(s.keepRemote([&] {
        auto copy = mirror;
        copy.fetchAddress = QStringLiteral("old");
        return copy;
    }()),
        mirror);
    EXPECT_EQ(s.keepRemote(origin), backup);
    EXPECT_FALSE(s.keepRemote(std::nullopt));
    EXPECT_FALSE(onBranch().keepRemote(origin));

    EXPECT_TRUE(s.needsPublish()); // the branch tracks no remote yet
    EXPECT_FALSE(([&] {
        auto copy = s;
        copy.trackingRemote = QStringLiteral("backup");
        return copy;
    }())
                     .needsPublish());
    EXPECT_TRUE(([&] {
        auto copy = onBranch();
        copy.trackingRemote = QStringLiteral("backup");
        return copy;
    }())
                    .needsPublish());
}

TEST(RepositorySnapshotTest, BranchesKeyComparesItsFourParts)
{
    const RepositoryRemote origin {
        .name = QStringLiteral("origin"), .fetchAddress = QStringLiteral("f"), .pushAddress = QStringLiteral("p")
    };
    const RepositoryRemote other {
        .name = QStringLiteral("other"), .fetchAddress = QStringLiteral("f"), .pushAddress = QStringLiteral("q")
    };
    const RepositorySnapshot s = [&] {
        auto copy = onBranch();
        copy.remotes = { origin, other };
        copy.localRefs = QStringLiteral("L");
        return copy;
    }();
    EXPECT_EQ(s.branchesKey().remotes, QStringLiteral("origin\tp\nother\tq"));
    EXPECT_EQ(s.branchesKey(),
        ([&] {
            auto copy = s;
            copy.files = { submoduleRow("x", u'M', u'.') };
            return copy;
        }())
            .branchesKey());
    EXPECT_NE(s.branchesKey(),
        ([&] {
            auto copy = s;
            copy.remoteRefs = QStringLiteral("R");
            return copy;
        }())
            .branchesKey());
    EXPECT_NE(s.branchesKey(),
        ([&] {
            auto edited = s;
            edited.remotes = { ([&] {
                                  auto copy = origin;
                                  copy.pushAddress = QStringLiteral("z");
                                  return copy;
                              }()),
                other };
            return edited;
        }())
            .branchesKey());
    EXPECT_EQ(s.branchesKey(),
        ([&] {
            auto edited = s;
            edited.remotes = { ([&] {
                                  auto copy = origin;
                                  copy.fetchAddress = QStringLiteral("z");
                                  return copy;
                              }()),
                other };
            return edited;
        }())
            .branchesKey());
}

TEST(RepositorySnapshotTest, SameHistoryAndIdentity)
{
    const auto shared = std::make_shared<const RepositorySnapshot>(onBranch());
    EXPECT_TRUE(onBranch().hasSameHistory(shared));
    EXPECT_FALSE(onBranch().hasSameHistory(std::shared_ptr<const RepositorySnapshot>()));
    EXPECT_TRUE(onBranch().hasSameHistory([&] {
        auto copy = onBranch();
        copy.indexFingerprint = QStringLiteral("X");
        return copy;
    }()));
    EXPECT_FALSE(onBranch().hasSameHistory([&] {
        auto copy = onBranch();
        copy.head = sampleOtherId;
        return copy;
    }()));
    EXPECT_FALSE(onBranch().hasSameHistory([&] {
        auto copy = onBranch();
        copy.branch = std::nullopt;
        return copy;
    }()));
    EXPECT_FALSE(onBranch().hasSameHistory([&] {
        auto copy = onBranch();
        copy.root = QStringLiteral("/Repo");
        return copy;
    }()));

    EXPECT_FALSE(onBranch().hasCommitIdentity());
    const GitIdentity me { .name = QStringLiteral("Me"), .email = QStringLiteral("me@example.com") };
    EXPECT_TRUE(([&] {
        auto copy = onBranch();
        copy.author = me;
        copy.committer = me;
        return copy;
    }())
                    .hasCommitIdentity());
    EXPECT_TRUE(([&] {
        auto copy = onBranch();
        copy.author = me;
        return copy;
    }())
                    .toString()
                    .contains(QStringLiteral("Author = Me <me@example.com>")));
}

TEST(RepositoryRebaseTest, DerivedStepsAndOntoText)
{
    const RepositoryRebase r = [&] {
        auto copy = rebaseWithLimitation(QString());
        copy.done = { step("a1"), step("a2"), step("a3") };
        copy.todo = { step("b1"), step("b2") };
        return copy;
    }();
    EXPECT_EQ(r.step(), 3);
    EXPECT_EQ(r.applied(), 2);
    EXPECT_EQ(r.current(), step("a3"));
    EXPECT_EQ(r.total(), 5);
    EXPECT_EQ(([&] {
        auto copy = r;
        copy.done = { step("a1") };
        return copy;
    }())
                  .applied(),
        0);
    EXPECT_FALSE(([&] {
        auto copy = r;
        copy.done = {};
        return copy;
    }())
                     .current());

    EXPECT_EQ(([&] {
        auto copy = r;
        copy.foldPutBack = true;
        return copy;
    }())
                  .waiting(),
        QList<RebaseCommit> { step("b2") });
    EXPECT_EQ(([&] {
        auto copy = r;
        copy.foldPutBack = true;
        return copy;
    }())
                  .total(),
        4);
    EXPECT_EQ(([&] {
        auto copy = r;
        copy.foldPutBack = true;
        copy.foldPlanChanged = true;
        return copy;
    }())
                  .waiting(),
        (QList<RebaseCommit> { step("b1"), step("b2") }));
    EXPECT_TRUE(([&] {
        auto copy = r;
        copy.todo = {};
        copy.foldPutBack = true;
        return copy;
    }())
                    .waiting()
                    .isEmpty());

    EXPECT_EQ(r.ontoText(), QStringLiteral("2222222"));
    EXPECT_EQ(([&] {
        auto copy = r;
        copy.ontoName = QStringLiteral("origin/main");
        return copy;
    }())
                  .ontoText(),
        QStringLiteral("origin/main"));
    EXPECT_EQ(([&] {
        auto copy = r;
        copy.onto = QString();
        copy.ontoName = QStringLiteral("x");
        return copy;
    }())
                  .ontoText(),
        QStringLiteral("the start of its history"));
}

TEST(RepositoryRebaseTest, RewordsOnlyWhileStoppedForAnEditWithAnotherMessage)
{
    const RepositoryRebase stopped = [&] {
        auto copy = rebaseWithLimitation(QString());
        copy.message = QStringLiteral("Subject\r\n\r\nBody\n");
        copy.stoppedForEdit = true;
        return copy;
    }();
    EXPECT_FALSE(stopped.rewords(QStringLiteral("Subject\r\n\r\nBody  \r\n")));
    EXPECT_TRUE(stopped.rewords(QStringLiteral("Subject\n\nOther body")));
    EXPECT_FALSE(([&] {
        auto copy = stopped;
        copy.stoppedForEdit = false;
        return copy;
    }())
                     .rewords(QStringLiteral("Other")));
    EXPECT_TRUE(([&] {
        auto copy = stopped;
        copy.message = std::nullopt;
        return copy;
    }())
                    .rewords(QStringLiteral("Text")));
    EXPECT_FALSE(([&] {
        auto copy = stopped;
        copy.message = std::nullopt;
        return copy;
    }())
                     .rewords(QStringLiteral(" \n")));
}

TEST(RepositoryOperationsTest, ConflictStandsForConflictedRowsWithoutAnOperation)
{
    const FileStatus conflict
        = FileStatus { .path = GitPath(QByteArray("c")), .index = u'A', .worktree = u'A', .isConflict = true };
    const FileStatus plain { .path = GitPath(QByteArray("p")), .index = u'M', .worktree = u'.' };
    EXPECT_EQ(
        RepositoryOperations::with(RepositoryOperation::None, { plain, conflict }), RepositoryOperation::Conflict);
    EXPECT_EQ(RepositoryOperations::with(RepositoryOperation::None, { plain }), RepositoryOperation::None);
    EXPECT_EQ(RepositoryOperations::with(RepositoryOperation::Merge, { conflict }), RepositoryOperation::Merge);
}

TEST(OperationTimeLimitTest, NoLimitWhereLfsOrSigningMayWaitForTheUser)
{
    using std::chrono::milliseconds;
    const milliseconds limit(120000);
    struct Case {
        bool lfsFiles;
        CommitSigning signing;
        std::optional<milliseconds> expected;
    };
    const Case cases[] = {
        { true, CommitSigning::None, std::nullopt },
        { false, CommitSigning::Ssh, std::nullopt },
        { false, CommitSigning::OpenPgp, std::nullopt },
        { true, CommitSigning::X509, std::nullopt },
        { false, CommitSigning::None, limit },
    };
    for (const Case& c : cases) {
        const RepositorySnapshot s = [&] {
            auto copy = onBranch();
            copy.hasLfsFiles = c.lfsFiles;
            copy.signing = c.signing;
            return copy;
        }();
        EXPECT_EQ(OperationTimeLimit::of(s, limit), c.expected) << c.lfsFiles << static_cast<int>(c.signing);
    }
    // The signing key kind alone does not sign anything.
    EXPECT_EQ(OperationTimeLimit::of(([&] {
        auto copy = onBranch();
        copy.signingKey = CommitSigning::Ssh;
        return copy;
    }()),
                  limit),
        limit);
}
