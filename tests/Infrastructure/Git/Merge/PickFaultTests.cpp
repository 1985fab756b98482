// Cherry-picks, reverts, and the finish and abort of a stopped pick, whose git is killed with SIGKILL at random
// moments (the cancellation ends git's whole process group), stopped inside a hook that hangs, or followed by a hook
// that moves HEAD: after every one the repository reads back whole, no lock file is left, the branch is at the old
// head or at exactly the proved commit, nothing the user had is lost, and the result says what a fresh read proves.

#include "PickRepositories.h"
#include "Support/CancelOnMarker.h"
#include "Support/FaultLoop.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <ostream>
#include <thread>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

constexpr int pickFiles = 300;

// base: src/f0 … f299 and a .gitignore for "*.keep"; "feature" changes the odd files and adds 50; "clash" changes
// f0 and the odd files; "clash f0" changes f0 alone; main changes the even files ("main work"), then adds main.txt.
TestRepository widePickRepository()
{
    TestRepository repository;
    repository.write(QStringLiteral(".gitignore"), "*.keep\n");
    for (int file = 0; file < pickFiles; ++file)
        repository.write(QStringLiteral("src/f%1.txt").arg(file), "base " + QByteArray::number(file) + "\n");
    repository.commitAll(QStringLiteral("base"));
    repository.git({ "switch", "--quiet", "-c", "feature" });
    for (int file = 1; file < pickFiles; file += 2)
        repository.write(QStringLiteral("src/f%1.txt").arg(file), "feature " + QByteArray::number(file) + "\n");
    for (int file = 0; file < 50; ++file)
        repository.write(QStringLiteral("new/n%1.txt").arg(file), "new " + QByteArray::number(file) + "\n");
    repository.commitAll(QStringLiteral("feature work"));
    repository.git({ "switch", "--quiet", "-c", "clash", "main" });
    repository.write(QStringLiteral("src/f0.txt"), "clash\n");
    for (int file = 1; file < pickFiles; file += 2)
        repository.write(QStringLiteral("src/f%1.txt").arg(file), "clash " + QByteArray::number(file) + "\n");
    repository.commitAll(QStringLiteral("clash work"));
    repository.git({ "switch", "--quiet", "-c", "clash-f0", "main" });
    repository.commitFile(QStringLiteral("src/f0.txt"), "clash f0\n", QStringLiteral("clash f0"));
    repository.git({ "switch", "--quiet", "main" });
    for (int file = 0; file < pickFiles; file += 2)
        repository.write(QStringLiteral("src/f%1.txt").arg(file), "main " + QByteArray::number(file) + "\n");
    repository.commitAll(QStringLiteral("main work"));
    repository.commitFile(QStringLiteral("main.txt"), "main\n", QStringLiteral("main file"));
    return repository;
}

// FinishEmpty finishes a pick whose one conflict the user resolved with their own side: nothing is left to commit.
enum class Faulted { CherryPick, Revert, Finish, FinishEmpty, Abort };

// Whether the unbroken write leaves a new commit on the old head.
bool commits(Faulted kind)
{
    return kind != Faulted::Abort && kind != Faulted::FinishEmpty;
}

struct FaultCase {
    std::string name;
    Faulted kind;
    unsigned seed;
};

void PrintTo(const FaultCase& test, std::ostream* out)
{
    *out << test.name;
}

// What the user has that no pick may touch: an ignored file of their own.
constexpr QByteArrayView userFile = "mine\n";

// Puts main back at its head with no pick in progress, then sets up what the kind starts from.
void prepare(const TestRepository& repository, const QString& before, Faulted kind)
{
    repository.git({ "reset", "--quiet", "--hard", before });
    repository.git({ "clean", "-fdq" });
    repository.write(QStringLiteral("user.keep"), userFile.toByteArray());
    if (kind == Faulted::FinishEmpty) {
        EXPECT_EQ(repository.tryGit({ "cherry-pick", "--no-edit", "clash-f0" }).exitCode, 1);
        repository.git({ "checkout", "--ours", "--", "src/f0.txt" });
        repository.git({ "add", "--", "src/f0.txt" });
    }
    if (kind == Faulted::Finish || kind == Faulted::Abort) {
        EXPECT_EQ(repository.tryGit({ "cherry-pick", "--no-edit", "clash" }).exitCode, 1);
        if (kind == Faulted::Finish) {
            repository.write(QStringLiteral("src/f0.txt"), "resolved\n");
            repository.git({ "add", "--", "src/f0.txt" });
        }
    }
}

GitWriteRequest requestFor(const TestRepository& repository, Faulted kind)
{
    switch (kind) {
    case Faulted::CherryPick: return cherryPickOf(repository, repository.git({ "rev-parse", "feature" }).text());
    case Faulted::Revert: return revertOf(repository, repository.git({ "rev-parse", "main~1" }).text());
    case Faulted::Finish:
    case Faulted::FinishEmpty: return finishPick(repository);
    case Faulted::Abort: return abortPick(repository);
    }
    return abortPick(repository);
}

bool clean(const TestRepository& repository)
{
    return repository.git({ "status", "--porcelain" }).text().isEmpty();
}

// The user's resolution of the stopped pick is still staged or in the working file.
bool resolutionKept(const TestRepository& repository)
{
    return repository.tryGit({ "show", ":src/f0.txt" }).text() == "resolved"
        || repository.read(QStringLiteral("src/f0.txt")) == "resolved\n";
}

class PickFault : public testing::TestWithParam<FaultCase> { };

TEST_P(PickFault, GitKilledAtRandomMomentsLeavesTheRepositoryWholeAndTheResultProved)
{
    const FaultCase& test = GetParam();
    const TestRepository repository = widePickRepository();
    const QString before = repository.head();
    // The tree of the commit the unbroken write makes, learnt from the first run.
    QString provedTree;
    QString stoppedIndex;
    std::optional<GitWriteRequest> request;

    FaultLoop loop { .name = test.name, .seed = test.seed, .repository = &repository, .kills = 12 };
    loop.prepare = [&](int) {
        prepare(repository, before, test.kind);
        stoppedIndex = repository.git({ "ls-files", "--stage" }).text();
        request = requestFor(repository, test.kind);
    };
    loop.request = [&](const CancellationToken& token) { return execute(*request, token); };
    loop.measured = [&](const GitWriteResult&) { provedTree = repository.git({ "rev-parse", "HEAD^{tree}" }).text(); };
    loop.check = [&](const GitWriteResult& result) {
        const QString head = repository.head();
        const QString pickHead = pickHeadFile(repository);
        // On main, at the old head or at exactly the commit an unbroken write makes: nothing half-way.
        EXPECT_EQ(repository.git({ "symbolic-ref", "HEAD" }).text(), "refs/heads/main");
        const bool moved = head != before;
        if (moved) {
            EXPECT_EQ(firstParent(repository), before);
            EXPECT_EQ(repository.git({ "rev-parse", "HEAD^{tree}" }).text(), provedTree);
        }
        EXPECT_EQ(repository.read(QStringLiteral("user.keep")), userFile);
        const bool starts = test.kind == Faulted::CherryPick || test.kind == Faulted::Revert;
        const bool indexAsFound = repository.git({ "ls-files", "--stage" }).text() == stoppedIndex;
        std::string state;
        switch (result.outcome) {
        case GitWriteOutcome::Succeeded:
            EXPECT_EQ(pickHead, QString());
            EXPECT_TRUE(clean(repository));
            EXPECT_EQ(moved, commits(test.kind)) << result.toString().toStdString();
            state = moved ? "new commit proved" : test.kind == Faulted::Abort ? "abort proved" : "skip proved";
            break;
        case GitWriteOutcome::Cancelled:
            // Said only when a read proved that nothing changed.
            EXPECT_FALSE(moved);
            EXPECT_TRUE(indexAsFound);
            if (starts) {
                EXPECT_EQ(pickHead, QString());
                EXPECT_TRUE(clean(repository));
            } else {
                EXPECT_EQ(pickHead, "CHERRY_PICK_HEAD");
            }
            state = "cancelled: " + result.message.toStdString();
            break;
        case GitWriteOutcome::Rejected:
            EXPECT_FALSE(moved);
            EXPECT_TRUE(indexAsFound);
            if (starts) {
                EXPECT_TRUE(clean(repository));
            }
            state = "rejected: " + result.message.toStdString();
            break;
        case GitWriteOutcome::Uncertain:
            state = std::string("needs review: ") + (moved ? "head moved" : "head unchanged")
                + (pickHead.isEmpty() ? "" : ", pick open") + (clean(repository) ? "" : ", changes in the tree");
            break;
        default: break;
        }
        // A finish the kill stopped keeps the user's resolution, committed or not.
        if (test.kind == Faulted::Finish && !moved) {
            EXPECT_TRUE(resolutionKept(repository)) << state;
        }
        const bool closed = pickHead.isEmpty() && clean(repository);
        const bool done = closed && moved == commits(test.kind);
        const bool unchanged = !moved && indexAsFound && (starts ? closed : pickHead == "CHERRY_PICK_HEAD");
        return FaultFinding { done ? WriteEffect::Done
                : unchanged        ? WriteEffect::Unchanged
                                   : WriteEffect::Between,
            state };
    };
    loop.run();
}

INSTANTIATE_TEST_SUITE_P(Kinds, PickFault,
    testing::Values(FaultCase { "CherryPick", Faulted::CherryPick, 20261217 },
        FaultCase { "Revert", Faulted::Revert, 20261218 }, FaultCase { "Finish", Faulted::Finish, 20261219 },
        FaultCase { "FinishEmpty", Faulted::FinishEmpty, 20261221 }, FaultCase { "Abort", Faulted::Abort, 20261220 }),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

// A cherry-pick whose prepare-commit-msg hook hangs until the user cancels: the hook and git are ended, and the
// change git applied is reported for review, not lost and not claimed.
TEST(PickHookFault, HangingHookCancelledLeavesTheChangeForReview)
{
    const TestRepository repository = widePickRepository();
    const QString before = repository.head();
    repository.write(QStringLiteral("user.keep"), userFile.toByteArray());
    const QString marker = QDir(repository.gitDir()).filePath(QStringLiteral("hook-started"));
    hook(repository, QStringLiteral("prepare-commit-msg"),
        "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\nexec sleep 600\n");
    const GitWriteRequest request = cherryPickOf(repository, repository.git({ "rev-parse", "feature" }).text());

    CancellationSource source;
    std::atomic<bool> done = false;
    std::thread canceller([&] {
        while (!done && !QFile::exists(marker))
            QThread::msleep(10);
        source.cancel();
    });
    const GitWriteResult result = execute(request, source.token());
    done = true;
    canceller.join();

    EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << result.toString().toStdString();
    EXPECT_EQ(result.message,
        "The cherry-pick could not be verified. Review the current branch and working files before continuing.");
    EXPECT_EQ(repository.head(), before);
    EXPECT_EQ(repository.read(QStringLiteral("user.keep")), userFile);
    // What git applied is there to review, whole.
    EXPECT_EQ(repository.git({ "show", ":src/f1.txt" }).text(), "feature 1");
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
    EXPECT_TRUE(readsBackWhole(repository));
}

// A post-commit hook that adds a commit of its own: the head is not a commit on the old head, so nothing is claimed.
TEST(PickHookFault, HookThatMovesHeadIsReportedForReview)
{
    const TestRepository repository = widePickRepository();
    const QString before = repository.head();
    hook(repository, QStringLiteral("post-commit"),
        "#!/bin/sh\n[ -n \"$HOOK_COMMITTED\" ] && exit 0\nexport HOOK_COMMITTED=1\nexec git commit --quiet "
        "--allow-empty -m 'hook "
        "commit'\n");

    const GitWriteResult result = execute(revertOf(repository, repository.git({ "rev-parse", "main~1" }).text()));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << result.toString().toStdString();
    EXPECT_EQ(result.message,
        "The revert could not be verified. Review the current branch and working files before continuing.");
    // Nothing lost: the hook's commit sits on the revert, which sits on the old head.
    EXPECT_EQ(repository.git({ "show", "-s", "--format=%s", "HEAD" }).text(), "hook commit");
    EXPECT_EQ(repository.git({ "rev-parse", "HEAD~2" }).text(), before);
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
    EXPECT_TRUE(readsBackWhole(repository));
}

// A pick stopped at f0 alone, resolved with the branch's own side: finishing it skips the commit.
TestRepository resolvedToNothing()
{
    TestRepository repository = widePickRepository();
    prepare(repository, repository.head(), Faulted::FinishEmpty);
    return repository;
}

// A hook that runs as git ends the pick and adds a commit of its own: the branch is not where it was, so the skip is
// not claimed, and nothing is lost.
TEST(PickHookFault, HookThatMovesHeadAsThePickIsSkippedIsReportedForReview)
{
    const TestRepository repository = resolvedToNothing();
    const QString before = repository.head();
    hook(repository, QStringLiteral("reference-transaction"),
        "#!/bin/sh\n[ -n \"$HOOK_COMMITTED\" ] && exit 0\n[ \"$1\" = committed ] || exit 0\n"
        "grep -q CHERRY_PICK_HEAD || exit 0\nexport HOOK_COMMITTED=1\n"
        "exec git commit --quiet --allow-empty -m 'hook commit'\n");

    const GitWriteResult result = execute(finishPick(repository));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << result.toString().toStdString();
    EXPECT_EQ(result.message,
        "The cherry-pick could not be verified. Review the current branch and working files before continuing.");
    EXPECT_EQ(repository.git({ "show", "-s", "--format=%s", "HEAD" }).text(), "hook commit");
    EXPECT_EQ(firstParent(repository), before);
    EXPECT_EQ(repository.read(QStringLiteral("user.keep")), userFile);
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
    EXPECT_TRUE(readsBackWhole(repository));
}

// A hook that hangs while git puts the files back, until the user cancels: git and the hook are ended, the pick is
// still open where it stopped, and the finish is refused, not claimed.
TEST(PickHookFault, HangingHookCancelledKeepsTheResolvedPickOpen)
{
    const TestRepository repository = resolvedToNothing();
    const QString before = repository.head();
    const QString index = repository.git({ "ls-files", "--stage" }).text();
    const QString marker = QDir(repository.gitDir()).filePath(QStringLiteral("hook-started"));
    hook(repository, QStringLiteral("reference-transaction"),
        "#!/bin/sh\n[ \"$1\" = prepared ] || exit 0\ntouch '" + marker.toUtf8() + "'\nexec sleep 600\n");

    CancellationSource source;
    GitWriteResult result;
    {
        const CancelOnMarker stopper(marker, source);
        result = execute(finishPick(repository), source.token());
    }

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
    EXPECT_EQ(result.message, "Git could not finish the cherry-pick. Review the details below.");
    EXPECT_EQ(repository.head(), before);
    EXPECT_EQ(pickHeadFile(repository), "CHERRY_PICK_HEAD");
    EXPECT_EQ(repository.git({ "ls-files", "--stage" }).text(), index);
    EXPECT_EQ(repository.read(QStringLiteral("user.keep")), userFile);
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
    EXPECT_TRUE(readsBackWhole(repository));

    // Once the hook lets git through, finishing again ends the pick.
    QFile::remove(QDir(repository.gitDir()).filePath(QStringLiteral("hooks/reference-transaction")));
    const GitWriteResult again = execute(finishPick(repository));
    EXPECT_EQ(again.outcome, GitWriteOutcome::Succeeded) << again.toString().toStdString();
    EXPECT_EQ(again.message,
        "Nothing to apply: the changes of " + seven(repository.git({ "rev-parse", "clash-f0" }).text())
            + " are already here.");
    EXPECT_EQ(repository.head(), before);
    EXPECT_EQ(pickHeadFile(repository), QString());
}

} // namespace
