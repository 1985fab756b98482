#include "Domain/Status/OperationTimeLimit.h"
#include "Domain/Status/RepositoryOperations.h"
#include "Domain/Status/RepositorySnapshot.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

const QString headId = QStringLiteral("1111111111111111111111111111111111111111");
const QString otherId = QStringLiteral("2222222222222222222222222222222222222222");
const QChar nul(u'\0');

RepositorySnapshot onBranch()
{
    return RepositorySnapshot(QStringLiteral("/repo"), QStringLiteral("2.47.3"), QStringLiteral("main"), headId,
        std::nullopt, std::nullopt, {}, RepositoryOperation::None, {}, {});
}

RepositoryRebase rebaseWithLimitation(std::optional<QString> limitation)
{
    return RepositoryRebase { .branch = QStringLiteral("topic"),
        .onto = otherId,
        .origHead = headId,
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
    EXPECT_FALSE(s.gitDirectory());
    EXPECT_TRUE(s.indexFingerprint().isEmpty());
    EXPECT_EQ(s.signing(), CommitSigning::None);
    EXPECT_EQ(s.signingKey(), CommitSigning::None);
    EXPECT_EQ(s.resolutions(), MergeResolutions::empty());
    EXPECT_EQ(s.detachedCommits(), 0);
    EXPECT_FALSE(s.isUnborn());
    EXPECT_TRUE(s.canStartOperation());
    EXPECT_FALSE(s.hasUnsupportedState());
    EXPECT_TRUE(s.needsPublish());
    EXPECT_FALSE(s.theirs());
}

TEST(RepositorySnapshotTest, CopyWithChangesOneMemberOnly)
{
    const RepositorySnapshot s = onBranch();
    const RepositorySnapshot changed = s.withIndexFingerprint(QStringLiteral("ABC"));
    EXPECT_EQ(changed.indexFingerprint(), QStringLiteral("ABC"));
    EXPECT_EQ(changed.withIndexFingerprint(QString()), s);
    EXPECT_NE(changed, s);
    EXPECT_EQ(s.withFiles({ submoduleRow("m", u'.', u'M') }).files().size(), 1);
    EXPECT_TRUE(s.files().isEmpty());
}

TEST(RepositorySnapshotTest, DetachedStates)
{
    const RepositorySnapshot detached = onBranch().withBranch(std::nullopt).withDetachedCommits(3);
    EXPECT_TRUE(detached.isDetached());
    EXPECT_TRUE(detached.isDetachedAtCommit());
    EXPECT_TRUE(detached.leavesCommitsBehind());
    EXPECT_TRUE(detached.hasUnsupportedState());
    EXPECT_FALSE(detached.canStartOperation());
    EXPECT_FALSE(detached.needsPublish());

    const RepositorySnapshot rebasing = detached.withOperation(RepositoryOperation::Rebase);
    EXPECT_FALSE(rebasing.isDetachedAtCommit());
    EXPECT_FALSE(rebasing.leavesCommitsBehind());
    EXPECT_FALSE(detached.withDetachedCommits(0).leavesCommitsBehind());
}

TEST(RepositorySnapshotTest, UnbornBranchCannotStartOrFinishAnything)
{
    const RepositorySnapshot unborn = onBranch().withHead(std::nullopt);
    EXPECT_TRUE(unborn.isUnborn());
    EXPECT_FALSE(unborn.canStartOperation());
    const RepositoryMerge merge(otherId, std::nullopt, std::nullopt, std::nullopt, QString());
    EXPECT_FALSE(unborn.withOperation(RepositoryOperation::Merge).withMerge(merge).hasSupportedMerge());
}

TEST(RepositorySnapshotTest, SupportedMergeNeedsAnEmptyLimitationAndTheOriginalHead)
{
    const RepositorySnapshot merging = onBranch().withOperation(RepositoryOperation::Merge);
    const RepositoryMerge merge(otherId, headId, QStringLiteral("Merge"), QStringLiteral("F"), QString(""));
    EXPECT_TRUE(merging.withMerge(merge).hasSupportedMerge());
    EXPECT_TRUE(merging.withMerge(merge).hasSupportedResolution());
    EXPECT_FALSE(merging
                     .withMerge([&] {
                         auto copy = merge;
                         copy.limitation = std::nullopt;
                         return copy;
                     }())
                     .hasSupportedMerge());
    EXPECT_FALSE(merging
                     .withMerge([&] {
                         auto copy = merge;
                         copy.limitation = QStringLiteral("No.");
                         return copy;
                     }())
                     .hasSupportedMerge());
    EXPECT_FALSE(merging
                     .withMerge([&] {
                         auto copy = merge;
                         copy.originalHead = otherId;
                         return copy;
                     }())
                     .hasSupportedMerge());
    EXPECT_FALSE(merging
                     .withMerge([&] {
                         auto copy = merge;
                         copy.incomingHead = std::nullopt;
                         return copy;
                     }())
                     .hasSupportedMerge());
    EXPECT_FALSE(merging.withMerge(merge).withLimitations({ QStringLiteral("Sparse.") }).hasSupportedMerge());
    EXPECT_FALSE(merging.hasSupportedMerge());
    EXPECT_EQ(merging.withMerge(merge).theirs(), otherId);
}

TEST(RepositorySnapshotTest, SupportedRebasePickAndConflicts)
{
    const RepositorySnapshot rebasing = onBranch().withBranch(std::nullopt).withOperation(RepositoryOperation::Rebase);
    EXPECT_TRUE(rebasing.withRebase(rebaseWithLimitation(QString(""))).hasSupportedRebase());
    EXPECT_FALSE(rebasing.withRebase(rebaseWithLimitation(std::nullopt)).hasSupportedRebase());
    EXPECT_FALSE(rebasing.hasSupportedRebase());

    const RepositorySnapshot picking = onBranch().withOperation(RepositoryOperation::CherryPick);
    EXPECT_FALSE(picking.hasSupportedPick());
    EXPECT_TRUE(picking.withPickHead(otherId).hasSupportedPick());
    EXPECT_TRUE(picking.withOperation(RepositoryOperation::Revert).withPickHead(otherId).hasSupportedResolution());

    const RepositorySnapshot conflicted = onBranch().withOperation(RepositoryOperation::Conflict);
    EXPECT_TRUE(conflicted.hasSupportedConflicts());
    EXPECT_TRUE(conflicted.hasSupportedResolution());
    EXPECT_FALSE(conflicted.withLimitations({ QStringLiteral("x") }).hasSupportedResolution());
    EXPECT_FALSE(onBranch().hasSupportedResolution());
}

TEST(RepositorySnapshotTest, ChangedFilesLeavesOutSubmodulesWithOnlyWorkingTreeChanges)
{
    const RepositorySnapshot onlySubmodules
        = onBranch().withFiles({ submoduleRow("a", u'.', u'M'), submoduleRow("b", u'.', u'.') });
    EXPECT_EQ(onlySubmodules.changedFiles(), 0);
    EXPECT_FALSE(onlySubmodules.hasChanges());

    const FileStatus conflict
        = FileStatus { .path = GitPath(QByteArray("c")), .index = u'U', .worktree = u'U', .isConflict = true };
    const RepositorySnapshot mixed = onlySubmodules.withFiles({ submoduleRow("a", u'M', u'.'),
        FileStatus { .path = GitPath(QByteArray("f")), .index = u'.', .worktree = u'M' }, conflict });
    EXPECT_EQ(mixed.changedFiles(), 3);
    EXPECT_EQ(mixed.conflicts(), QList<FileStatus> { conflict });
}

TEST(RepositorySnapshotTest, IdentityTextsJoinTheirPartsWithNul)
{
    const RepositoryMerge merge(otherId, headId, std::nullopt, std::nullopt, QString());
    const RepositorySnapshot unbornMerge = onBranch().withHead(std::nullopt).withMerge(merge);
    EXPECT_EQ(unbornMerge.mergeIdentity(), QStringLiteral("/repo") + nul + nul + otherId);
    EXPECT_FALSE(onBranch().mergeIdentity());

    const RepositorySnapshot rebasing = onBranch().withRebase([&] {
        auto copy = rebaseWithLimitation(QString());
        copy.stopped = otherId;
        copy.linesDone = 4;
        return copy;
    }());
    const QString rebaseIdentity
        = QStringLiteral("/repo") + nul + QStringLiteral("topic") + nul + otherId + nul + headId;
    EXPECT_EQ(rebasing.rebaseIdentity(), rebaseIdentity);
    EXPECT_EQ(rebasing.rebaseStopIdentity(), rebaseIdentity + nul + QStringLiteral("4") + nul + otherId);
    EXPECT_FALSE(onBranch().rebaseStopIdentity());

    EXPECT_EQ(onBranch().withPickHead(otherId).pickIdentity(), QStringLiteral("/repo") + nul + otherId);
    EXPECT_FALSE(onBranch().pickIdentity());
}

TEST(RepositorySnapshotTest, TheirsFollowsTheOperation)
{
    const RepositorySnapshot reverting = onBranch().withOperation(RepositoryOperation::Revert);
    EXPECT_EQ(reverting.withPickHead(QStringLiteral("C")).theirs(), QStringLiteral("C^"));
    EXPECT_FALSE(reverting.theirs());
    EXPECT_EQ(onBranch().withOperation(RepositoryOperation::CherryPick).withPickHead(otherId).theirs(), otherId);
    EXPECT_EQ(onBranch()
                  .withOperation(RepositoryOperation::Rebase)
                  .withRebase([&] {
                      auto copy = rebaseWithLimitation(QString());
                      copy.stopped = otherId;
                      return copy;
                  }())
                  .theirs(),
        otherId);
    EXPECT_FALSE(onBranch().withOperation(RepositoryOperation::Bisect).withPickHead(otherId).theirs());
}

TEST(RepositorySnapshotTest, RemotesAndTheirChoice)
{
    const RepositoryRemote backup(QStringLiteral("backup"), QStringLiteral("b-fetch"), QStringLiteral("b-push"));
    const RepositoryRemote mirror(QStringLiteral("mirror"), QStringLiteral("m"), QStringLiteral("m"));
    const RepositoryRemote origin(QStringLiteral("origin"), QStringLiteral("o"), QStringLiteral("o-push"));

    EXPECT_EQ(onBranch().withRemotes({ backup, origin }).preferredRemote(), origin);
    EXPECT_EQ(onBranch().withRemotes({ backup, mirror }).preferredRemote(), backup);
    EXPECT_FALSE(onBranch().preferredRemote());
    EXPECT_EQ(onBranch().withRemotes({ backup, origin }).origin(), origin);
    EXPECT_FALSE(onBranch().withRemotes({ backup }).origin());
    EXPECT_FALSE(onBranch().withRemotes({ backup }).remote(QStringLiteral("Backup")));

    const RepositorySnapshot s = onBranch().withRemotes({ backup, mirror });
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
    EXPECT_FALSE(s.withTrackingRemote(QStringLiteral("backup")).needsPublish());
    EXPECT_TRUE(onBranch().withTrackingRemote(QStringLiteral("backup")).needsPublish());
}

TEST(RepositorySnapshotTest, BranchesKeyComparesItsFourParts)
{
    const RepositoryRemote origin(QStringLiteral("origin"), QStringLiteral("f"), QStringLiteral("p"));
    const RepositoryRemote other(QStringLiteral("other"), QStringLiteral("f"), QStringLiteral("q"));
    const RepositorySnapshot s = onBranch().withRemotes({ origin, other }).withLocalRefs(QStringLiteral("L"));
    EXPECT_EQ(s.branchesKey().remotes, QStringLiteral("origin\tp\nother\tq"));
    EXPECT_EQ(s.branchesKey(), s.withFiles({ submoduleRow("x", u'M', u'.') }).branchesKey());
    EXPECT_NE(s.branchesKey(), s.withRemoteRefs(QStringLiteral("R")).branchesKey());
    EXPECT_NE(s.branchesKey(),
        s.withRemotes({ [&] {
                           auto copy = origin;
                           copy.pushAddress = QStringLiteral("z");
                           return copy;
                       }(),
                          other })
            .branchesKey());
    EXPECT_EQ(s.branchesKey(),
        s.withRemotes({ [&] {
                           auto copy = origin;
                           copy.fetchAddress = QStringLiteral("z");
                           return copy;
                       }(),
                          other })
            .branchesKey());
}

TEST(RepositorySnapshotTest, SameHistoryAndIdentity)
{
    const auto shared = std::make_shared<const RepositorySnapshot>(onBranch());
    EXPECT_TRUE(onBranch().hasSameHistory(shared));
    EXPECT_FALSE(onBranch().hasSameHistory(std::shared_ptr<const RepositorySnapshot>()));
    EXPECT_TRUE(onBranch().hasSameHistory(onBranch().withIndexFingerprint(QStringLiteral("X"))));
    EXPECT_FALSE(onBranch().hasSameHistory(onBranch().withHead(otherId)));
    EXPECT_FALSE(onBranch().hasSameHistory(onBranch().withBranch(std::nullopt)));
    EXPECT_FALSE(onBranch().hasSameHistory(onBranch().withRoot(QStringLiteral("/Repo"))));

    EXPECT_FALSE(onBranch().hasCommitIdentity());
    const GitIdentity me { .name = QStringLiteral("Me"), .email = QStringLiteral("me@example.com") };
    EXPECT_TRUE(onBranch().withAuthor(me).withCommitter(me).hasCommitIdentity());
    EXPECT_TRUE(onBranch().withAuthor(me).toString().contains(QStringLiteral("Author = Me <me@example.com>")));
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
    EXPECT_EQ(
        [&] {
            auto copy = r;
            copy.done = { step("a1") };
            return copy;
        }()
            .applied(),
        0);
    EXPECT_FALSE([&] {
        auto copy = r;
        copy.done = {};
        return copy;
    }()
                     .current());

    EXPECT_EQ(
        [&] {
            auto copy = r;
            copy.foldPutBack = true;
            return copy;
        }()
            .waiting(),
        QList<RebaseCommit> { step("b2") });
    EXPECT_EQ(
        [&] {
            auto copy = r;
            copy.foldPutBack = true;
            return copy;
        }()
            .total(),
        4);
    EXPECT_EQ(
        [&] {
            auto copy = r;
            copy.foldPutBack = true;
            copy.foldPlanChanged = true;
            return copy;
        }()
            .waiting(),
        (QList<RebaseCommit> { step("b1"), step("b2") }));
    EXPECT_TRUE([&] {
        auto copy = r;
        copy.todo = {};
        copy.foldPutBack = true;
        return copy;
    }()
                    .waiting()
                    .isEmpty());

    EXPECT_EQ(r.ontoText(), QStringLiteral("2222222"));
    EXPECT_EQ(
        [&] {
            auto copy = r;
            copy.ontoName = QStringLiteral("origin/main");
            return copy;
        }()
            .ontoText(),
        QStringLiteral("origin/main"));
    EXPECT_EQ(
        [&] {
            auto copy = r;
            copy.onto = QString();
            copy.ontoName = QStringLiteral("x");
            return copy;
        }()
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
    EXPECT_FALSE([&] {
        auto copy = stopped;
        copy.stoppedForEdit = false;
        return copy;
    }()
                     .rewords(QStringLiteral("Other")));
    EXPECT_TRUE([&] {
        auto copy = stopped;
        copy.message = std::nullopt;
        return copy;
    }()
                    .rewords(QStringLiteral("Text")));
    EXPECT_FALSE([&] {
        auto copy = stopped;
        copy.message = std::nullopt;
        return copy;
    }()
                     .rewords(QStringLiteral(" \n")));
}

TEST(RepositoryOperationsTest, ConflictStandsForConflictedRowsWithoutAnOperation)
{
    const FileStatus conflict
        = FileStatus { .path = GitPath(QByteArray("c")), .index = u'A', .worktree = u'A', .isConflict = true };
    const FileStatus plain(GitPath(QByteArray("p")), u'M', u'.');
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
        const RepositorySnapshot s = onBranch().withHasLfsFiles(c.lfsFiles).withSigning(c.signing);
        EXPECT_EQ(OperationTimeLimit::of(s, limit), c.expected) << c.lfsFiles << static_cast<int>(c.signing);
    }
    // The signing key kind alone does not sign anything.
    EXPECT_EQ(OperationTimeLimit::of(onBranch().withSigningKey(CommitSigning::Ssh), limit), limit);
}
