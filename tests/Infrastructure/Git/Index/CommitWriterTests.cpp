// How a commit through the router ends when hooks interfere or the user stops it, on real repositories with real
// hooks: only a commit proved to be the user's is published; anything else keeps the staged content for review.

#include "Infrastructure/Git/Index/CommitWriter.h"

#include "Support/CaseNames.h"
#include "Support/FaultLoop.h"
#include "Support/RoutedWrites.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <future>
#include <ostream>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

const QString userMessage = QStringLiteral("Change made by the user");

// The tree of an index file of the repository.
QString treeOfIndex(const TestRepository& repository, const QString& indexPath)
{
    ScopedEnvironment environment;
    environment.set("GIT_INDEX_FILE", QFile::encodeName(indexPath));
    return repository.git({ "write-tree" }).text();
}

// The message of a commit as stored.
QByteArray messageOf(const TestRepository& repository, const QString& revision)
{
    const QByteArray object = repository.git({ "cat-file", "commit", revision }).standardOutput;
    return object.mid(object.indexOf("\n\n") + 2);
}

bool anyCommitHolds(const TestRepository& repository, const QString& message)
{
    return repository.git({ "log", "--all", "--format=%B" }).text().contains(message);
}

struct HookCase {
    const char* name;
    const char* hookName;
    QByteArray script;
    GitWriteOutcome outcome;
    QString message;
    // The message HEAD holds afterwards.
    QByteArray headMessage;
    // The result names the commit HEAD is on afterwards; otherwise it names none.
    bool namesHead;
    // The private index stays in the git directory and the details name it.
    bool kept;
};

[[maybe_unused]] void PrintTo(const HookCase& test, std::ostream* out)
{
    *out << test.name;
}

class CommitWithHook : public testing::TestWithParam<HookCase> { };

TEST_P(CommitWithHook, EndsAsProvedAndKeepsWhatWasStaged)
{
    const HookCase& test = GetParam();
    const TestRepository repository = stagedChange();
    const QString before = repository.head();
    const QString stagedTree = repository.git({ "write-tree" }).text();
    hook(repository, QString::fromUtf8(test.hookName), test.script);

    const GitWriteResult result = execute(
        CommitRequest { .common = { .expected = plannedOn(repository) }, .message = userMessage + QLatin1Char('\n') });

    EXPECT_EQ(result.outcome, test.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, test.message);
    EXPECT_EQ(result.commitId, test.namesHead ? std::optional<QString>(repository.head()) : std::nullopt);
    EXPECT_EQ(messageOf(repository, QStringLiteral("HEAD")), test.headMessage);
    EXPECT_NE(repository.head(), before);
    EXPECT_FALSE(QFile::exists(QDir(repository.gitDir()).filePath("index.lock")));
    const QStringList left = privateIndexes(repository);
    if (test.kept) {
        ASSERT_EQ(left.size(), 1);
        const QString recovery = QDir(repository.gitDir()).filePath(left.first());
        EXPECT_EQ(result.details, QStringLiteral("Recovery index: ") + recovery);
        EXPECT_EQ(treeOfIndex(repository, recovery), stagedTree);
    } else {
        EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
        EXPECT_TRUE(result.details.isEmpty());
        EXPECT_TRUE(staged(repository).isEmpty());
    }
    // The user's message is in a commit only when that commit is the one the result stands for.
    EXPECT_EQ(anyCommitHolds(repository, userMessage), test.headMessage.startsWith(userMessage.toUtf8()));
    // Nothing staged is lost: it is in the commit the result names, or in the recovery index.
    if (test.namesHead) {
        EXPECT_EQ(repository.git({ "rev-parse", "HEAD^{tree}" }).text(), stagedTree);
    }
}

const QString uncertain
    = QStringLiteral("The commit outcome is uncertain. Review HEAD and staged content before trying again.");
const QString changedBeforeSynchronized = QStringLiteral(
    "A commit was created, but the repository changed before its index could be synchronized. Review it before "
    "continuing.");

INSTANTIATE_TEST_SUITE_P(Hooks, CommitWithHook,
    testing::Values(
        // The hook's commit inherits the write's marker, parents and tree; git then finds nothing left to commit.
        HookCase { "PreCommitHookCommitsItself", "pre-commit",
            "#!/bin/sh\ngit commit --no-verify --quiet -m 'made by the hook'\n", GitWriteOutcome::Uncertain, uncertain,
            "made by the hook\n", false, true },
        // HEAD moves to a commit of the hook's; git cannot move HEAD from where it found it.
        HookCase { "PreCommitHookMovesHead", "pre-commit",
            "#!/bin/sh\ngit update-ref HEAD \"$(git commit-tree -m 'moved by the hook' -p HEAD 'HEAD^{tree}')\"\n",
            GitWriteOutcome::Uncertain, uncertain, "moved by the hook\n", false, true },
        // The commit is made, on another branch than the one the user committed to.
        HookCase { "PreCommitHookSwitchesBranch", "pre-commit", "#!/bin/sh\ngit switch --quiet -c elsewhere\n",
            GitWriteOutcome::Uncertain, changedBeforeSynchronized, "Change made by the user\n", true, true },
        // The commit is made, but the live index is no longer the one the user staged.
        HookCase { "PreCommitHookRewritesTheLiveIndex", "pre-commit",
            "#!/bin/sh\nother=\"$(git rev-parse --absolute-git-dir)/other.index\"\n"
            "GIT_INDEX_FILE=\"$other\" git read-tree HEAD\n"
            "mv \"$other\" \"$(git rev-parse --absolute-git-dir)/index\"\n",
            GitWriteOutcome::Uncertain, changedBeforeSynchronized, "Change made by the user\n", true, true },
        // Git finished the commit: its new message is still the user's commit.
        HookCase { "CommitMsgHookRewritesTheMessage", "commit-msg",
            "#!/bin/sh\necho 'rewritten by the hook' > \"$1\"\n", GitWriteOutcome::Succeeded,
            QStringLiteral("Commit created from staged content."), "rewritten by the hook\n", true, false }),
    CaseName());

TEST(CommitWriterTest, HooksKeepTheUsersPathspecRules)
{
    const TestRepository repository = stagedChange();
    const QString seen = repository.path(QStringLiteral("literal-pathspecs"));
    hook(repository, QStringLiteral("pre-commit"),
        "#!/bin/sh\necho \"${GIT_LITERAL_PATHSPECS-unset}\" > '" + QFile::encodeName(seen) + "'\n");
    const GitWriteResult result
        = execute(CommitRequest { .common = { .expected = plannedOn(repository) }, .message = userMessage }, {});

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    QFile file(seen);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("unset\n"));
}

TEST(CommitWriterTest, ACancelAfterGitCommittedPublishesTheVerifiedCommit)
{
    const TestRepository repository = stagedChange();
    const QString before = repository.head();
    const QString stagedTree = repository.git({ "write-tree" }).text();
    const QString ran = repository.path(QStringLiteral("post-commit-ran"));
    hook(repository, QStringLiteral("post-commit"), "#!/bin/sh\ntouch '" + QFile::encodeName(ran) + "'\nsleep 30\n");
    const auto expected = plannedOn(repository);
    CancellationSource source;

    // The message's line ends reach git as line feeds; the commit is still recognised as the user's.
    auto running = std::async(std::launch::async, [&] {
        return execute(
            CommitRequest { .common = { .expected = expected }, .message = QStringLiteral("Subject\r\n\r\nBody\r\n") },
            source.token());
    });
    while (!QFile::exists(ran) && running.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) { }
    source.cancel();
    const GitWriteResult result = running.get();

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, "Commit created and verified after cancellation.");
    EXPECT_EQ(result.commitId, repository.head());
    EXPECT_EQ(repository.git({ "rev-parse", "HEAD^" }).text(), before);
    EXPECT_EQ(repository.git({ "rev-parse", "HEAD^{tree}" }).text(), stagedTree);
    EXPECT_EQ(messageOf(repository, QStringLiteral("HEAD")), QByteArray("Subject\n\nBody\n"));
    EXPECT_TRUE(staged(repository).isEmpty());
    EXPECT_TRUE(privateIndexes(repository).isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(repository.gitDir()).filePath("index.lock")));
}

// Stages one change after another, then commits one staged change after another, while git is killed (the
// cancellation ends its process group with SIGKILL) at random moments of each write. After every kill the repository
// reads back whole, HEAD and the index are as before the write or as after it, each result says what really
// happened, and nothing staged is lost.
TEST(CommitWriterFaultTest, GitKilledAtRandomMomentsOfStagingAndCommittingLosesNothing)
{
    const unsigned seed = 20240611;
    const QString changed = QStringLiteral("a.txt");
    // The change of run number `run`: an edit of a.txt and a new file; its name.
    const auto change = [&](const TestRepository& repository, int run) {
        const QString added = QStringLiteral("n%1.txt").arg(run);
        repository.write(changed, QByteArray::number(run) + "\n");
        repository.write(added, "new " + QByteArray::number(run) + "\n");
        return added;
    };

    {
        const TestRepository repository;
        repository.commitFile(changed, "start\n", QStringLiteral("first"));
        QString added;
        QString headBefore;
        QByteArray indexBefore;

        FaultLoop staging { .name = "staging", .seed = seed, .repository = &repository, .kills = 12 };
        staging.prepare = [&](int run) {
            // Every run stages onto an index that matches HEAD.
            repository.git({ "reset", "--quiet" });
            added = change(repository, run);
            headBefore = repository.head();
            indexBefore = liveIndex(repository);
        };
        staging.request = [&](const CancellationToken& token) {
            return execute(StageRequest { .common = { .expected = plannedOn(repository) },
                               .paths = { GitPath::fromText(changed), GitPath::fromText(added) } },
                token);
        };
        staging.check = [&](const GitWriteResult& result) {
            const QByteArray indexAfterStaging = liveIndex(repository);
            const QString treeAfterStaging = repository.git({ "write-tree" }).text();
            EXPECT_EQ(repository.head(), headBefore);
            // What the staging should give, made by git itself.
            repository.git({ "add", "--", changed, added });
            const QString stagedTree = repository.git({ "write-tree" }).text();
            EXPECT_TRUE(indexAfterStaging == indexBefore || treeAfterStaging == stagedTree);
            if (result.outcome == GitWriteOutcome::Succeeded)
                EXPECT_EQ(treeAfterStaging, stagedTree) << result.toString().toStdString();
            else
                EXPECT_EQ(indexAfterStaging, indexBefore) << result.toString().toStdString();
            return treeAfterStaging == stagedTree  ? FaultFinding { WriteEffect::Done, "staged" }
                : indexAfterStaging == indexBefore ? FaultFinding { WriteEffect::Unchanged, "index as before" }
                                                   : FaultFinding { WriteEffect::Between, "index changed in part" };
        };
        staging.run();
    }

    const TestRepository repository;
    repository.commitFile(changed, "start\n", QStringLiteral("first"));
    QString headBefore;
    QString stagedTree;
    QByteArray indexBeforeCommit;
    QString message;

    FaultLoop committing { .name = "committing", .seed = seed + 1, .repository = &repository, .kills = 12 };
    committing.prepare = [&](int run) {
        repository.git({ "add", "--", changed, change(repository, run) });
        headBefore = repository.head();
        stagedTree = repository.git({ "write-tree" }).text();
        indexBeforeCommit = liveIndex(repository);
        message = QStringLiteral("round %1").arg(run);
    };
    committing.request = [&](const CancellationToken& token) {
        return execute(CommitRequest { .common = { .expected = plannedOn(repository) }, .message = message }, token);
    };
    committing.check = [&](const GitWriteResult& committed) {
        const QString head = repository.head();
        const bool moved = head != headBefore;
        bool whole = false;
        if (moved) {
            const QString parentAndTree = repository.git({ "rev-parse", "HEAD^", "HEAD^{tree}" }).text();
            const QByteArray headMessage = messageOf(repository, QStringLiteral("HEAD"));
            EXPECT_EQ(parentAndTree, headBefore + QLatin1Char('\n') + stagedTree);
            EXPECT_EQ(headMessage, message.toUtf8());
            whole = parentAndTree == headBefore + QLatin1Char('\n') + stagedTree && headMessage == message.toUtf8();
        }
        const QByteArray indexAfterCommit = liveIndex(repository);
        EXPECT_TRUE(indexAfterCommit == indexBeforeCommit || repository.git({ "write-tree" }).text() == stagedTree);
        switch (committed.outcome) {
        case GitWriteOutcome::Succeeded:
            EXPECT_TRUE(moved);
            EXPECT_EQ(committed.commitId, head);
            EXPECT_TRUE(staged(repository).isEmpty());
            break;
        case GitWriteOutcome::Uncertain:
            [&] {
                // Kept for review: the private index holds what was staged.
                ASSERT_EQ(privateIndexes(repository).size(), 1) << committed.toString().toStdString();
                EXPECT_EQ(
                    treeOfIndex(repository, QDir(repository.gitDir()).filePath(privateIndexes(repository).first())),
                    stagedTree);
                QFile::remove(QDir(repository.gitDir()).filePath(privateIndexes(repository).first()));
            }();
            break;
        default:
            EXPECT_FALSE(moved) << committed.toString().toStdString();
            EXPECT_EQ(indexAfterCommit, indexBeforeCommit);
        }
        // A change left uncommitted stays staged: the next run commits it with its own.
        return whole ? FaultFinding { WriteEffect::Done, "committed" }
            : !moved && indexAfterCommit == indexBeforeCommit
            ? FaultFinding { WriteEffect::Unchanged, "HEAD and index as before" }
            : FaultFinding { WriteEffect::Between, moved ? "HEAD moved, not to the commit" : "index changed" };
    };
    committing.run();
}

} // namespace
