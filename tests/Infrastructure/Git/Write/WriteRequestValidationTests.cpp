/*
 * Checks which write requests are refused before any git command carries them out, and with what
 * exact wording. Each test that calls validate builds a real repository, takes a snapshot with
 * plannedOn once the repository is in its final state, and puts that snapshot into the request as
 * its expected state. validate answers with the refusal text, or with std::nullopt when the
 * request may go ahead, so most tests pair a refused request with a near neighbour that passes.
 */
#include "Domain/Naming/BranchNames.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteRequestValidator.h"
#include "Support/GitRunners.h"
#include "Support/SnapshotReads.h"
#include "Support/StatusRows.h"
#include "Support/TestRepository.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Domain::GitWriteRequestValidator::validate;
using Orvo::Infrastructure::GitExecutable;
using Orvo::Infrastructure::GitProcessRunner;
using Orvo::Tests::pathOf;
using Orvo::Tests::plannedOn;
using Orvo::Tests::TestRepository;

TEST(WriteRequestValidationTests, StagingAFileThatIsNowOnlyStagedNoLongerMatches)
{
    TestRepository repo;
    repo.commitFile(QStringLiteral("a.txt"), "one\n", QStringLiteral("first"));
    repo.write(QStringLiteral("a.txt"), "two\n");
    repo.write(QStringLiteral("b.txt"), "new\n");
    // After this a.txt differs from HEAD only in the index, with its worktree copy equal to the
    // staged one, while b.txt stays untracked. So a.txt has nothing left to stage but can be
    // unstaged, and b.txt can be staged.
    repo.git({ QStringLiteral("add"), QStringLiteral("a.txt") });
    const auto snapshot = plannedOn(repo);

    EXPECT_EQ(validate(StageRequest { .common = { snapshot }, .paths = { pathOf("a.txt") }, .resolution = false }),
        QStringLiteral("The selection no longer matches the displayed status. Refresh and select the files again."));
    EXPECT_EQ(validate(StageRequest { .common = { snapshot }, .paths = { pathOf("b.txt") }, .resolution = false }),
        std::nullopt);
    EXPECT_EQ(validate(UnstageRequest { .common = { snapshot }, .paths = { pathOf("a.txt") } }), std::nullopt);
}

TEST(WriteRequestValidationTests, DiscardingAnUntrackedNestedRepositoryIsRefused)
{
    TestRepository repo;
    repo.commitFile(QStringLiteral("a.txt"), "one\n", QStringLiteral("first"));
    ASSERT_TRUE(QDir(repo.root()).mkdir(QStringLiteral("sub")));
    // Its own init makes sub a repository, which git status reports as the single untracked entry
    // "sub/" instead of listing its contents. The request below therefore names the path with the
    // trailing slash.
    TestRepository::runGit(repo.path(QStringLiteral("sub")), { QStringLiteral("init"), QStringLiteral("-q") });
    const auto snapshot = plannedOn(repo);

    EXPECT_EQ(validate(DiscardRequest { .common = { snapshot }, .paths = { pathOf("sub/") } }),
        QStringLiteral("Folders that are Git repositories of their own: sub/. Orvo does not delete a repository; "
                       "nothing was discarded."));
}

TEST(WriteRequestValidationTests, CommitMessagesAreLimitedTo64KilobytesAndNeedASubject)
{
    TestRepository repo;
    repo.commitFile(QStringLiteral("a.txt"), "one\n", QStringLiteral("first"));
    repo.write(QStringLiteral("a.txt"), "two\n");
    repo.git({ QStringLiteral("add"), QStringLiteral("a.txt") });
    const auto snapshot = plannedOn(repo);
    // Nine characters, a subject line and the blank line after it, so that the padding lands in
    // the body and length alone decides the outcome.
    const QString subject = QStringLiteral("Subject\n\n");

    // 9 + 65528 characters make 65537, one more than 64 * 1024. The text is plain ASCII, so
    // characters and UTF-8 bytes count the same.
    EXPECT_EQ(validate(CommitRequest { .common = { snapshot },
                  .message = subject + QString(65537 - subject.size(), u'x'),
                  .finishesMerge = false,
                  .amend = false }),
        QStringLiteral("Enter a commit message of at most 64 KB without NUL characters."));
    // Exactly 65536 is still accepted: the limit is inclusive.
    EXPECT_EQ(validate(CommitRequest { .common = { snapshot },
                  .message = subject + QString(65536 - subject.size(), u'x'),
                  .finishesMerge = false,
                  .amend = false }),
        std::nullopt);
    // The message is not empty, yet its first line is blank and the only text is a trailer, which
    // does not count as a subject.
    EXPECT_EQ(validate(CommitRequest { .common = { snapshot },
                  .message = QStringLiteral("\nCo-authored-by: Ann <ann@example.com>\n"),
                  .finishesMerge = false,
                  .amend = false }),
        QStringLiteral("Write the commit's subject above its Co-authored-by lines."));
}

TEST(WriteRequestValidationTests, BranchNamesDifferingOnlyInCaseAndSignedTagsWithoutMessage)
{
    TestRepository repo;
    const QString head = repo.commitFile(QStringLiteral("a.txt"), "one\n", QStringLiteral("first"));
    const QStringList existing = repo.git({ QStringLiteral("for-each-ref"), QStringLiteral("--format=%(refname:short)"),
                                              QStringLiteral("refs/heads") })
                                     .text()
                                     .split(u'\n');
    ASSERT_EQ(existing, QStringList { QStringLiteral("main") });
    // "Main" is not in the list as spelled; it collides with "main" only when case is ignored. On
    // a file system that ignores case, two such loose refs would share one file.
    EXPECT_EQ(BranchNames::error(u"Main", existing), QStringLiteral("A branch with this name already exists."));

    // Must be set before plannedOn, as the snapshot carries the setting in signsTags and the
    // requests below are judged by it.
    repo.git({ QStringLiteral("config"), QStringLiteral("tag.gpgsign"), QStringLiteral("true") });
    const auto snapshot = plannedOn(repo);
    ASSERT_TRUE(snapshot->signsTags);
    EXPECT_EQ(
        validate(TagRequest { .common = { snapshot }, .tag = TagOperation { QStringLiteral("v1"), head, QString() } }),
        QStringLiteral("Tags are signed in this repository, so a tag needs a message."));
    EXPECT_EQ(validate(TagRequest { .common = { snapshot },
                  .tag = TagOperation { QStringLiteral("v1"), head, QStringLiteral("Release") } }),
        std::nullopt);
}
