// Cherry-picks and reverts through the router on real repositories: every refusal is made before git runs and
// leaves the branch as it was, and every other outcome is the one a fresh read of the repository proves.

#include "Infrastructure/Git/Merge/PickWriter.h"

#include "PickRepositories.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <functional>
#include <ostream>
#include <vector>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

// What the fresh read after the pick must show.
enum class PickProof {
    // HEAD, index and working tree as before; no pick in progress.
    Unchanged,
    // A new commit on top of the old head; clean working tree.
    NewCommit,
    // The pick is in progress at the old head.
    InProgress,
};

// A repository on main and the commit to pick or revert in it.
struct PickScene {
    TestRepository repository;
    QString commit;
};

// base: a.txt "1\n", b.txt "1\n"; main: "main work" changes a.txt to "main\n"; side (from base): "side a" changes
// a.txt to "side\n", "side new" adds c.txt, "side both" changes a.txt and b.txt.
PickScene sideBranch(const char* commit)
{
    TestRepository repository;
    repository.write(QStringLiteral("a.txt"), "1\n");
    repository.write(QStringLiteral("b.txt"), "1\n");
    repository.commitAll(QStringLiteral("base"));
    repository.git({ "switch", "--quiet", "-c", "side" });
    repository.commitFile(QStringLiteral("c.txt"), "new\n", QStringLiteral("side new"));
    // A message line that begins with git's usual comment character stays in the message.
    repository.commitFile(QStringLiteral("a.txt"), "side\n", QStringLiteral("side a\n\n#42 stays in the message"));
    repository.git({ "switch", "--quiet", "main" });
    repository.commitFile(QStringLiteral("a.txt"), "main\n", QStringLiteral("main work"));
    const QString picked = repository.git({ "rev-parse", commit }).text();
    return PickScene { .repository = std::move(repository), .commit = picked };
}

// main: base, "two files" (a.txt and b.txt to "2\n"), "both again" (a.txt and b.txt to "3\n"); reverting "two
// files" conflicts in both files.
PickScene twoFileRevertConflict()
{
    TestRepository repository;
    repository.write(QStringLiteral("a.txt"), "1\n");
    repository.write(QStringLiteral("b.txt"), "1\n");
    repository.commitAll(QStringLiteral("base"));
    repository.write(QStringLiteral("a.txt"), "2\n");
    repository.write(QStringLiteral("b.txt"), "2\n");
    const QString twoFiles = repository.commitAll(QStringLiteral("two files"));
    repository.write(QStringLiteral("a.txt"), "3\n");
    repository.write(QStringLiteral("b.txt"), "3\n");
    repository.commitAll(QStringLiteral("both again"));
    return PickScene { .repository = std::move(repository), .commit = twoFiles };
}

// main holds a merge of side; the commit is the merge.
PickScene mergeCommit()
{
    PickScene scene = sideBranch("side");
    scene.repository.git({ "merge", "--quiet", "--no-edit", "-X", "ours", "side" });
    scene.commit = scene.repository.head();
    return scene;
}

// main's own change, and a side commit making the very same change.
PickScene changeAlreadyHere()
{
    PickScene scene = sideBranch("side");
    scene.repository.git({ "switch", "--quiet", "side" });
    scene.repository.commitFile(QStringLiteral("d.txt"), "same\n", QStringLiteral("side d"));
    scene.commit = scene.repository.head();
    scene.repository.git({ "switch", "--quiet", "main" });
    scene.repository.commitFile(QStringLiteral("d.txt"), "same\n", QStringLiteral("main d"));
    return scene;
}

// main: "add d" then "Revert add d"; the commit is "add d", already undone.
PickScene alreadyUndone()
{
    PickScene scene = sideBranch("side");
    scene.commit = scene.repository.commitFile(QStringLiteral("d.txt"), "d\n", QStringLiteral("add d"));
    scene.repository.git({ "revert", "--quiet", "--no-edit", "HEAD" });
    return scene;
}

// A clone holding only the newest commit of a three-commit history; the commit is that newest one.
PickScene shallowTip()
{
    const TestRepository source;
    source.commitFile(QStringLiteral("a.txt"), "1\n", QStringLiteral("one"));
    source.commitFile(QStringLiteral("a.txt"), "2\n", QStringLiteral("two"));
    source.commitFile(QStringLiteral("b.txt"), "3\n", QStringLiteral("three"));
    TestRepository clone;
    clone.git({ "-c", "protocol.file.allow=always", "fetch", "--quiet", "--depth=1",
        QStringLiteral("file://") + source.root(), "main" });
    clone.git({ "reset", "--quiet", "--hard", "FETCH_HEAD" });
    return PickScene { .repository = std::move(clone), .commit = source.head() };
}

// A commit this repository has never held.
PickScene commitGone()
{
    PickScene scene = sideBranch("side");
    scene.commit = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
    return scene;
}

// The prepare-commit-msg hook refuses every commit.
PickScene refusingHook(const char* commit)
{
    PickScene scene = sideBranch(commit);
    hook(scene.repository, QStringLiteral("prepare-commit-msg"), "#!/bin/sh\nexit 1\n");
    return scene;
}

// Commits are signed with a GPG program that always fails.
PickScene failingSigner(const char* commit)
{
    PickScene scene = sideBranch(commit);
    const QString signer = scene.repository.path(QStringLiteral(".git/failing-gpg"));
    makeExecutable(signer, "#!/bin/sh\nexit 1\n");
    scene.repository.git({ "config", "commit.gpgSign", "true" });
    scene.repository.git({ "config", "gpg.program", signer });
    return scene;
}

struct PickCase {
    std::string name;
    std::function<PickScene()> scene;
    bool revert;
    GitWriteOutcome outcome;
    // "{c}" stands for the picked commit's short id, "{n}" for the new commit's.
    QString message;
    PickProof proof;
};

void PrintTo(const PickCase& test, std::ostream* out)
{
    *out << test.name;
}

class PickStart : public testing::TestWithParam<PickCase> { };

TEST_P(PickStart, EndsAsTheFreshReadProves)
{
    const PickCase& test = GetParam();
    const PickScene scene = test.scene();
    const TestRepository& repository = scene.repository;
    const QString before = repository.head();
    const QString tree = repository.git({ "write-tree" }).text();

    const GitWriteResult result = execute(test.revert ? GitWriteRequest(revertOf(repository, scene.commit))
                                                      : GitWriteRequest(cherryPickOf(repository, scene.commit)));

    const QString head = repository.head();
    QString expected = test.message;
    expected.replace(QStringLiteral("{c}"), seven(scene.commit)).replace(QStringLiteral("{n}"), seven(head));
    EXPECT_EQ(result.outcome, test.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, expected);
    EXPECT_EQ(result.commitId, std::nullopt);
    EXPECT_EQ(repository.git({ "symbolic-ref", "HEAD" }).text(), "refs/heads/main");
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
    switch (test.proof) {
    case PickProof::Unchanged:
        EXPECT_EQ(head, before);
        EXPECT_EQ(repository.git({ "write-tree" }).text(), tree);
        EXPECT_EQ(pickHeadFile(repository), QString());
        EXPECT_TRUE(repository.git({ "status", "--porcelain" }).text().isEmpty());
        break;
    case PickProof::NewCommit:
        EXPECT_NE(head, before);
        EXPECT_EQ(firstParent(repository), before);
        EXPECT_EQ(pickHeadFile(repository), QString());
        EXPECT_TRUE(repository.git({ "status", "--porcelain" }).text().isEmpty());
        break;
    case PickProof::InProgress:
        EXPECT_EQ(head, before);
        EXPECT_EQ(pickHeadFile(repository), test.revert ? "REVERT_HEAD" : "CHERRY_PICK_HEAD");
        EXPECT_EQ(repository.git({ "rev-parse", pickHeadFile(repository) }).text(), scene.commit);
        break;
    }
    EXPECT_TRUE(readsBackWhole(repository));
}

INSTANTIATE_TEST_SUITE_P(Cases, PickStart,
    testing::Values(
        PickCase { "CherryPickApplies", [] { return sideBranch("side~1"); }, false, GitWriteOutcome::Succeeded,
            "Commit {c} cherry-picked: the new commit {n} applies it.", PickProof::NewCommit },
        PickCase { "RevertUndoes", [] { return sideBranch("main"); }, true, GitWriteOutcome::Succeeded,
            "Commit {c} reverted: the new commit {n} undoes it.", PickProof::NewCommit },
        PickCase { "CherryPickOfAMergeCommit", mergeCommit, false, GitWriteOutcome::Rejected,
            "Cherry-picking a merge commit is not supported. Choose one of the commits it brought in instead.",
            PickProof::Unchanged },
        PickCase { "RevertOfAMergeCommit", mergeCommit, true, GitWriteOutcome::Rejected,
            "Reverting a merge commit is not supported. Choose one of the commits it brought in instead.",
            PickProof::Unchanged },
        PickCase { "CherryPickStopsAtOneConflict", [] { return sideBranch("side"); }, false,
            GitWriteOutcome::NeedsResolution,
            "Cherry-picking {c} stopped at 1 conflicted file. Resolve it, then finish the cherry-pick.",
            PickProof::InProgress },
        PickCase { "RevertStopsAtTwoConflicts", twoFileRevertConflict, true, GitWriteOutcome::NeedsResolution,
            "Reverting {c} stopped at 2 conflicted files. Resolve them, then finish the revert.",
            PickProof::InProgress },
        PickCase { "CherryPickOfAChangeAlreadyHere", changeAlreadyHere, false, GitWriteOutcome::Rejected,
            "Nothing to apply: the changes of {c} are already here.", PickProof::Unchanged },
        PickCase { "RevertOfAChangeAlreadyUndone", alreadyUndone, true, GitWriteOutcome::Rejected,
            "Nothing to revert: the changes of {c} are already undone here.", PickProof::Unchanged },
        PickCase { "CherryPickOfACommitOnTheBranch", [] { return sideBranch("main~1"); }, false,
            GitWriteOutcome::Rejected,
            "Commit {c} is already on main. To bring back a reverted commit, revert its revert.",
            PickProof::Unchanged },
        PickCase { "CherryPickAtTheShallowBoundary", shallowTip, false, GitWriteOutcome::Rejected,
            "The commit before {c} is not in this shallow clone, so Git would take {c} for a first commit and apply "
            "every file it holds instead of its change. Fetch the full history in Git first.",
            PickProof::Unchanged },
        PickCase { "RevertAtTheShallowBoundary", shallowTip, true, GitWriteOutcome::Rejected,
            "The commit before {c} is not in this shallow clone, so Git would take {c} for a first commit and undo "
            "every file it holds instead of its change. Fetch the full history in Git first.",
            PickProof::Unchanged },
        PickCase { "CherryPickOfAMissingCommit", commitGone, false, GitWriteOutcome::Rejected,
            "This commit is no longer available. Refresh the history and choose it again.", PickProof::Unchanged },
        PickCase { "RevertOfAMissingCommit", commitGone, true, GitWriteOutcome::Rejected,
            "This commit is no longer available. Refresh the history and choose it again.", PickProof::Unchanged },
        PickCase { "CherryPickRefusedByTheHookStaysReady", [] { return refusingHook("side~1"); }, false,
            GitWriteOutcome::NeedsResolution,
            "The prepare-commit-msg hook refused the commit. The cherry-pick is ready: finish it once the hook "
            "allows it, or abort it.",
            PickProof::InProgress },
        PickCase { "RevertRefusedByTheHookIsTakenBack", [] { return refusingHook("main"); }, true,
            GitWriteOutcome::Rejected, "The prepare-commit-msg hook refused the commit. Nothing was changed.",
            PickProof::Unchanged },
        PickCase { "CherryPickNotSignedStaysReady", [] { return failingSigner("side~1"); }, false,
            GitWriteOutcome::NeedsResolution,
            "Git could not sign the commit with your GPG key. Check that gpg and its agent can sign outside Orvo. "
            "The cherry-pick is ready: finish it once the key can sign, or abort it.",
            PickProof::InProgress },
        PickCase { "RevertNotSignedIsTakenBack", [] { return failingSigner("main"); }, true, GitWriteOutcome::Rejected,
            "Git could not sign the commit with your GPG key. Check that gpg and its agent can sign outside Orvo. "
            "Nothing was changed.",
            PickProof::Unchanged }),
    [](const testing::TestParamInfo<PickCase>& info) { return info.param.name; });

// A pick stopped at conflicts by git itself, then resolved by the user unless told otherwise.
PickScene stoppedPick(bool revert, bool resolve)
{
    PickScene scene = revert ? twoFileRevertConflict() : sideBranch("side");
    const GitOutput stopped
        = scene.repository.tryGit({ revert ? QStringLiteral("revert") : QStringLiteral("cherry-pick"),
            QStringLiteral("--no-edit"), scene.commit });
    EXPECT_EQ(stopped.exitCode, 1) << stopped.standardError.toStdString();
    if (resolve) {
        const QStringList conflicted
            = scene.repository.git({ "diff", "--name-only", "--diff-filter=U" }).text().split(QLatin1Char('\n'));
        for (const QString& name : conflicted) {
            scene.repository.write(name, "resolved\n");
            scene.repository.git({ "add", "--", name });
        }
    }
    return scene;
}

struct StoppedCase {
    std::string name;
    bool revert;
    GitWriteOutcome outcome;
    QString message;
    // The message of the new commit; "{C}" stands for the picked commit's full id.
    QString commitMessage;
};

void PrintTo(const StoppedCase& test, std::ostream* out)
{
    *out << test.name;
}

class PickFinish : public testing::TestWithParam<StoppedCase> { };

TEST_P(PickFinish, CommitsTheResolutionWithGitsMessageCleaned)
{
    const StoppedCase& test = GetParam();
    const PickScene scene = stoppedPick(test.revert, true);
    const TestRepository& repository = scene.repository;
    const QString before = repository.head();

    const GitWriteResult result = execute(finishPick(repository));

    const QString head = repository.head();
    QString expected = test.message;
    expected.replace(QStringLiteral("{c}"), seven(scene.commit)).replace(QStringLiteral("{n}"), seven(head));
    EXPECT_EQ(result.outcome, test.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, expected);
    EXPECT_EQ(firstParent(repository), before);
    EXPECT_EQ(pickHeadFile(repository), QString());
    EXPECT_EQ(repository.git({ "show", "-s", "--format=%B", "HEAD" }).text(),
        QString(test.commitMessage).replace(QStringLiteral("{C}"), scene.commit));
    EXPECT_EQ(repository.git({ "show", "HEAD:a.txt" }).text(), "resolved");
    EXPECT_TRUE(repository.git({ "status", "--porcelain" }).text().isEmpty());
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Cases, PickFinish,
    testing::Values(
        StoppedCase { "CherryPick", false, GitWriteOutcome::Succeeded,
            "Cherry-pick of {c} finished: the new commit {n} applies it.", "side a\n\n#42 stays in the message" },
        StoppedCase { "Revert", true, GitWriteOutcome::Succeeded,
            "Revert of {c} finished: the new commit {n} undoes it.",
            "Revert \"two files\"\n\nThis reverts commit {C}." }),
    [](const testing::TestParamInfo<StoppedCase>& info) { return info.param.name; });

TEST(PickFinishRefusal, ConflictsLeftKeepThePickOpen)
{
    const PickScene scene = stoppedPick(false, false);
    const QString before = scene.repository.head();

    const GitWriteResult result = execute(finishPick(scene.repository));

    EXPECT_EQ(result,
        GitWriteResult::rejected(
            QStringLiteral("Resolve and stage every conflicted file before finishing the cherry-pick.")));
    EXPECT_EQ(scene.repository.head(), before);
    EXPECT_EQ(pickHeadFile(scene.repository), "CHERRY_PICK_HEAD");
}

// The hook refuses the commit that finishes the pick: it stays open for another try.
TEST(PickFinishRefusal, HookRefusalKeepsThePickOpen)
{
    const PickScene scene = stoppedPick(false, true);
    hook(scene.repository, QStringLiteral("commit-msg"), "#!/bin/sh\nexit 1\n");
    const QString before = scene.repository.head();

    const GitWriteResult result = execute(finishPick(scene.repository));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
    EXPECT_EQ(result.message, "Git could not finish the cherry-pick. Review the details below.");
    EXPECT_EQ(scene.repository.head(), before);
    EXPECT_EQ(pickHeadFile(scene.repository), "CHERRY_PICK_HEAD");
    EXPECT_EQ(scene.repository.git({ "diff", "--cached", "--name-only" }).text(), "a.txt");
}

// A repository on main whose commit "base" holds a.txt, b.txt, c.txt and d.txt, each "1\n".
TestRepository fourFiles()
{
    TestRepository repository;
    for (const char* name : { "a.txt", "b.txt", "c.txt", "d.txt" })
        repository.write(QString::fromLatin1(name), "1\n");
    repository.commitAll(QStringLiteral("base"));
    return repository;
}

// base: a.txt, b.txt, c.txt, d.txt "1\n"; main: "main work" changes a.txt and b.txt to "main\n"; side (from base):
// "side a" changes a.txt, "side c" c.txt, "side b" b.txt, "side ad" a.txt and d.txt, each to "side\n". Picking
// "side a" or "side b" conflicts, "side c" applies, "side ad" conflicts in a.txt and applies d.txt.
TestRepository sidePicks()
{
    TestRepository repository = fourFiles();
    repository.git({ "switch", "--quiet", "-c", "side" });
    repository.commitFile(QStringLiteral("a.txt"), "side\n", QStringLiteral("side a"));
    repository.commitFile(QStringLiteral("c.txt"), "side\n", QStringLiteral("side c"));
    repository.commitFile(QStringLiteral("b.txt"), "side\n", QStringLiteral("side b"));
    repository.write(QStringLiteral("a.txt"), "side ad\n");
    repository.write(QStringLiteral("d.txt"), "side\n");
    repository.commitAll(QStringLiteral("side ad"));
    repository.git({ "switch", "--quiet", "main" });
    repository.write(QStringLiteral("a.txt"), "main\n");
    repository.write(QStringLiteral("b.txt"), "main\n");
    repository.commitAll(QStringLiteral("main work"));
    return repository;
}

// main: base (a.txt, b.txt, c.txt, d.txt "1\n"), "two a" (a.txt "2\n"), "two c", "two b", "two ad" (a.txt and
// d.txt), then "three ab" (a.txt and b.txt "3\n"). Reverting "two a" or "two b" conflicts, "two c" reverts cleanly,
// "two ad" conflicts in a.txt and reverts d.txt.
TestRepository revertPicks()
{
    TestRepository repository = fourFiles();
    repository.commitFile(QStringLiteral("a.txt"), "2\n", QStringLiteral("two a"));
    repository.commitFile(QStringLiteral("c.txt"), "2\n", QStringLiteral("two c"));
    repository.commitFile(QStringLiteral("b.txt"), "2\n", QStringLiteral("two b"));
    repository.write(QStringLiteral("a.txt"), "2 ad\n");
    repository.write(QStringLiteral("d.txt"), "2\n");
    repository.commitAll(QStringLiteral("two ad"));
    repository.write(QStringLiteral("a.txt"), "3\n");
    repository.write(QStringLiteral("b.txt"), "3\n");
    repository.commitAll(QStringLiteral("three ab"));
    return repository;
}

QString commitWithSubject(const TestRepository& repository, const QString& subject)
{
    for (const QString& line : repository.git({ "log", "--all", "--format=%H %s" }).text().split(u'\n')) {
        if (line.mid(41) == subject)
            return line.left(40);
    }
    ADD_FAILURE() << "no commit " << subject.toStdString();
    return {};
}

// One pick of a sequence the user makes on the branch, one commit after another.
struct PickStep {
    // The commit to pick or revert, by its subject.
    const char* subject;
    // It stops at conflicts, which the user resolves with "Use current" before finishing.
    bool conflicts;
    GitWriteOutcome outcome;
    // "{c}" stands for the picked commit's short id, "{n}" for the new commit's.
    QString message;
    // The step leaves a new commit on top of the head before it; otherwise the head stays.
    bool newCommit;
};

struct PickSequenceCase {
    std::string name;
    bool revert;
    std::vector<PickStep> steps;
    // The subjects of main's commits afterwards, newest first.
    QString log;
};

void PrintTo(const PickSequenceCase& test, std::ostream* out)
{
    *out << test.name;
}

class PickSequence : public testing::TestWithParam<PickSequenceCase> { };

// "Use current" on every conflicted file of a stopped pick can leave nothing to commit: finishing then ends the
// pick without a commit and says its change is already there; a pick that still holds a change commits it.
TEST_P(PickSequence, FinishingWithNothingToCommitEndsThePickWhereTheBranchWas)
{
    const PickSequenceCase& test = GetParam();
    const TestRepository repository = test.revert ? revertPicks() : sidePicks();
    for (const PickStep& step : test.steps) {
        SCOPED_TRACE(step.subject);
        const QString commit = commitWithSubject(repository, QString::fromLatin1(step.subject));
        const QString before = repository.head();
        GitWriteResult result = execute(test.revert ? GitWriteRequest(revertOf(repository, commit))
                                                    : GitWriteRequest(cherryPickOf(repository, commit)));
        if (step.conflicts) {
            ASSERT_EQ(result.outcome, GitWriteOutcome::NeedsResolution) << result.toString().toStdString();
            const QStringList conflicted
                = repository.git({ "diff", "--name-only", "--diff-filter=U" }).text().split(u'\n');
            for (const QString& name : conflicted) {
                const GitWriteResult used
                    = execute(ConflictSideRequest { .common = { .expected = plannedOn(repository) },
                        .path = GitPath::fromText(name),
                        .side = ConflictChoice::Mine });
                ASSERT_EQ(used.outcome, GitWriteOutcome::Succeeded) << used.toString().toStdString();
            }
            result = execute(finishPick(repository));
        }

        const QString head = repository.head();
        QString expected = step.message;
        expected.replace(QStringLiteral("{c}"), seven(commit)).replace(QStringLiteral("{n}"), seven(head));
        EXPECT_EQ(result.outcome, step.outcome) << result.toString().toStdString();
        EXPECT_EQ(result.message, expected);
        if (step.newCommit) {
            EXPECT_EQ(firstParent(repository), before);
        } else {
            EXPECT_EQ(head, before);
        }
        EXPECT_EQ(repository.git({ "symbolic-ref", "HEAD" }).text(), "refs/heads/main");
        EXPECT_EQ(pickHeadFile(repository), QString());
        EXPECT_FALSE(QFileInfo::exists(gitFile(repository, QStringLiteral("sequencer"))));
        EXPECT_TRUE(repository.git({ "status", "--porcelain" }).text().isEmpty());
        EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
        EXPECT_TRUE(readsBackWhole(repository));
    }
    EXPECT_EQ(repository.git({ "log", "--format=%s", "main" }).text(), test.log);
}

INSTANTIATE_TEST_SUITE_P(Cases, PickSequence,
    testing::Values(PickSequenceCase { "CherryPickOfOne", false,
                        { { "side a", true, GitWriteOutcome::Succeeded,
                            "Nothing to apply: the changes of {c} are already here.", false } },
                        "main work\nbase" },
        PickSequenceCase { "CherryPicksOfSeveral", false,
            { { "side a", true, GitWriteOutcome::Succeeded, "Nothing to apply: the changes of {c} are already here.",
                  false },
                { "side c", false, GitWriteOutcome::Succeeded,
                    "Commit {c} cherry-picked: the new commit {n} applies it.", true },
                { "side b", true, GitWriteOutcome::Succeeded, "Nothing to apply: the changes of {c} are already here.",
                    false },
                { "side ad", true, GitWriteOutcome::Succeeded,
                    "Cherry-pick of {c} finished: the new commit {n} applies it.", true } },
            "side ad\nside c\nmain work\nbase" },
        PickSequenceCase { "RevertOfOne", true,
            { { "two a", true, GitWriteOutcome::Succeeded,
                "Nothing to revert: the changes of {c} are already undone here.", false } },
            "three ab\ntwo ad\ntwo b\ntwo c\ntwo a\nbase" },
        PickSequenceCase { "RevertsOfSeveral", true,
            { { "two a", true, GitWriteOutcome::Succeeded,
                  "Nothing to revert: the changes of {c} are already undone here.", false },
                { "two c", false, GitWriteOutcome::Succeeded, "Commit {c} reverted: the new commit {n} undoes it.",
                    true },
                { "two b", true, GitWriteOutcome::Succeeded,
                    "Nothing to revert: the changes of {c} are already undone here.", false },
                { "two ad", true, GitWriteOutcome::Succeeded, "Revert of {c} finished: the new commit {n} undoes it.",
                    true } },
            "Revert \"two ad\"\nRevert \"two c\"\nthree ab\ntwo ad\ntwo b\ntwo c\ntwo a\nbase" }),
    [](const testing::TestParamInfo<PickSequenceCase>& info) { return info.param.name; });

class PickAbort : public testing::TestWithParam<StoppedCase> { };

TEST_P(PickAbort, PutsTheBranchBack)
{
    const StoppedCase& test = GetParam();
    const PickScene scene = stoppedPick(test.revert, false);
    const TestRepository& repository = scene.repository;
    const QString before = repository.head();

    const GitWriteResult result = execute(abortPick(repository));

    EXPECT_EQ(result.outcome, test.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, test.message);
    EXPECT_EQ(repository.head(), before);
    EXPECT_EQ(repository.git({ "symbolic-ref", "HEAD" }).text(), "refs/heads/main");
    EXPECT_EQ(pickHeadFile(repository), QString());
    EXPECT_TRUE(repository.git({ "status", "--porcelain" }).text().isEmpty());
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Cases, PickAbort,
    testing::Values(StoppedCase { "CherryPick", false, GitWriteOutcome::Succeeded,
                        "Cherry-pick aborted. main is back where it was.", {} },
        StoppedCase { "Revert", true, GitWriteOutcome::Succeeded, "Revert aborted. main is back where it was.", {} }),
    [](const testing::TestParamInfo<StoppedCase>& info) { return info.param.name; });

} // namespace
