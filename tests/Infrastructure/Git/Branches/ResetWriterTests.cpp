// Resets of the current branch through the router on real repositories: each mode moves the branch and leaves the
// index and working tree as it promises, the old tip stays named by ORIG_HEAD, untracked files stay, and every
// outcome is the one a fresh read of the repository proves, also when git is stopped or ends with an error.

#include "Infrastructure/Git/Branches/ResetWriter.h"

#include "Infrastructure/Git/Merge/MergeRepositories.h"
#include "Support/CancelOnMarker.h"
#include "Support/CaseNames.h"
#include "Support/StandInPrograms.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

// base: a.txt "1\n" and notes.txt; "two" changes a.txt to "2\n" and adds b.txt; the user has an untracked
// mine.txt.
struct ResetScene {
    TestRepository repository;
    QString base;
    QString two;
};

ResetScene resetScene()
{
    TestRepository repository;
    repository.write(QStringLiteral("a.txt"), "1\n");
    repository.write(QStringLiteral("notes.txt"), "notes\n");
    const QString base = repository.commitAll(QStringLiteral("base"));
    repository.write(QStringLiteral("a.txt"), "2\n");
    repository.write(QStringLiteral("b.txt"), "b\n");
    const QString two = repository.commitAll(QStringLiteral("two"));
    repository.write(QStringLiteral("mine.txt"), "mine\n");
    return ResetScene { .repository = std::move(repository), .base = base, .two = two };
}

ResetRequest resetTo(const TestRepository& repository, const QString& commit, ResetMode mode)
{
    return ResetRequest { .common = { .expected = plannedOn(repository) }, .commit = commit, .mode = mode };
}

QString porcelain(const TestRepository& repository)
{
    return repository.git({ "status", "--porcelain", "--untracked-files=all" }).text();
}

// One mode, the sentence it ends with, and the status it leaves after going back from "two" to base.
struct ModeCase {
    std::string name;
    ResetMode mode;
    QString sentenceEnd;
    QString status;
};

void PrintTo(const ModeCase& test, std::ostream* out)
{
    *out << test.name;
}

class ResetModes : public testing::TestWithParam<ModeCase> { };

TEST_P(ResetModes, MovesTheBranchAndLeavesTheChangesWhereTheModeSays)
{
    const ModeCase& test = GetParam();
    const ResetScene scene = resetScene();
    const TestRepository& repository = scene.repository;

    const GitWriteResult result = execute(resetTo(repository, scene.base, test.mode));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, "main reset to " + scene.base.left(7) + test.sentenceEnd);
    EXPECT_EQ(result.commitId, std::nullopt);
    EXPECT_EQ(result.snapshot, nullptr);
    EXPECT_EQ(repository.git({ "symbolic-ref", "HEAD" }).text(), "refs/heads/main");
    EXPECT_EQ(repository.head(), scene.base);
    // The old tip stays named, so it can be taken back.
    EXPECT_EQ(repository.git({ "rev-parse", "ORIG_HEAD" }).text(), scene.two);
    EXPECT_EQ(repository.git({ "rev-parse", "main@{1}" }).text(), scene.two);
    EXPECT_EQ(porcelain(repository), test.status);
    EXPECT_EQ(repository.read(QStringLiteral("mine.txt")), "mine\n");
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
    EXPECT_TRUE(readsBackWhole(repository));
}

INSTANTIATE_TEST_SUITE_P(Modes, ResetModes,
    testing::Values(
        ModeCase { "Soft", ResetMode::Soft, "; the changes after it are staged.", "M  a.txt\nA  b.txt\n?? mine.txt" },
        ModeCase { "Mixed", ResetMode::Mixed, "; the changes after it are in the working tree.",
            "M a.txt\n?? b.txt\n?? mine.txt" },
        ModeCase { "Hard", ResetMode::Hard, "; the working tree matches it.", "?? mine.txt" }),
    CaseName());

TEST(ResetWriterTest, FlagNamesGitsOptionOfEachMode)
{
    EXPECT_EQ(ResetWriter::flag(ResetMode::Soft), "--soft");
    EXPECT_EQ(ResetWriter::flag(ResetMode::Mixed), "--mixed");
    EXPECT_EQ(ResetWriter::flag(ResetMode::Hard), "--hard");
}

// A hard reset to the commit HEAD already names discards the changes and is proved by the branch staying there.
TEST(ResetWriterTest, HardResetToHeadDiscardsChanges)
{
    const ResetScene scene = resetScene();
    const TestRepository& repository = scene.repository;
    repository.write(QStringLiteral("a.txt"), "changed\n");
    repository.git({ "add", "a.txt" });
    repository.write(QStringLiteral("b.txt"), "changed too\n");

    const GitWriteResult result = execute(resetTo(repository, scene.two, ResetMode::Hard));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, "main reset to " + scene.two.left(7) + "; the working tree matches it.");
    EXPECT_EQ(repository.head(), scene.two);
    EXPECT_EQ(porcelain(repository), "?? mine.txt");
}

// What git refuses while nothing moves is rejected with git's own words; a lock file that was there before stays.
struct RefusalCase {
    std::string name;
    ResetMode mode;
    // Whether another program holds index.lock; otherwise the commit does not exist.
    bool indexLocked;
    QString gitSays;
};

void PrintTo(const RefusalCase& test, std::ostream* out)
{
    *out << test.name;
}

class ResetRefusal : public testing::TestWithParam<RefusalCase> { };

TEST_P(ResetRefusal, LeavesEverythingAndShowsGitsOutput)
{
    const RefusalCase& test = GetParam();
    const ResetScene scene = resetScene();
    const TestRepository& repository = scene.repository;
    repository.write(QStringLiteral("notes.txt"), "my notes\n");
    const QString lockFile = gitFile(repository, QStringLiteral("index.lock"));
    const ResetRequest request = resetTo(repository,
        test.indexLocked ? scene.base : QStringLiteral("0123456789abcdef0123456789abcdef01234567"), test.mode);
    if (test.indexLocked)
        repository.write(QStringLiteral(".git/index.lock"), "");
    const QString before = porcelain(repository);

    const GitWriteResult result = execute(request);

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
    EXPECT_EQ(result.message, "Git did not reset the branch. See the details below.");
    EXPECT_TRUE(result.details.contains(test.gitSays)) << result.details.toStdString();
    EXPECT_EQ(repository.head(), scene.two);
    EXPECT_EQ(porcelain(repository), before);
    EXPECT_EQ(QFile::exists(lockFile), test.indexLocked);
}

INSTANTIATE_TEST_SUITE_P(Refusals, ResetRefusal,
    testing::Values(RefusalCase { "MissingCommit", ResetMode::Hard, false, "fatal:" },
        RefusalCase { "IndexLockedMixed", ResetMode::Mixed, true, "index.lock" },
        RefusalCase { "IndexLockedHard", ResetMode::Hard, true, "index.lock" }),
    CaseName());

// A stand-in git that runs the real reset or not, then sleeps until the user stops it or ends with an error: the
// outcome is what the fresh read proves, never git's exit alone.
struct StandInCase {
    std::string name;
    ResetMode mode;
    // The shell lines run in place of the reset; @GIT@ is the real git, @STARTED@ the marker that cancels.
    QByteArray reset;
    GitWriteOutcome outcome;
    QString message;
    // Where the branch is afterwards: at the target (true) or at the old tip.
    bool moved;
    // A text the details hold; the empty text means empty details.
    QString details;
};

void PrintTo(const StandInCase& test, std::ostream* out)
{
    *out << test.name;
}

class ResetStandIn : public testing::TestWithParam<StandInCase> { };

TEST_P(ResetStandIn, OutcomeIsProvedByTheFreshRead)
{
    const StandInCase& test = GetParam();
    const ResetScene scene = resetScene();
    const TestRepository& repository = scene.repository;
    StandInPrograms programs;
    const QString started = programs.path(QStringLiteral("started"));
    QByteArray reset = test.reset;
    reset.replace("@GIT@", QFile::encodeName(realGit()));
    reset.replace("@STARTED@", QFile::encodeName(started));
    const auto git = programs.script(QStringLiteral("git"),
        "case \"$*\" in *'submodule.recurse=false reset'*)\n" + reset + "\n;; esac\nexec '"
            + QFile::encodeName(realGit()) + "' \"$@\"\n");
    const ResetRequest request = resetTo(repository, scene.base, test.mode);
    CancellationSource source;

    GitWriteResult result;
    {
        const CancelOnMarker cancel(started, source);
        result = execute(request, source.token(), processRunner(git));
    }

    QString message = test.message;
    message.replace(QStringLiteral("@BASE@"), scene.base.left(7));
    EXPECT_EQ(result.outcome, test.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, message);
    if (test.details.isEmpty())
        EXPECT_EQ(result.details, QString());
    else
        EXPECT_TRUE(result.details.contains(test.details)) << result.details.toStdString();
    EXPECT_EQ(repository.head(), test.moved ? scene.base : scene.two);
    if (test.moved) {
        EXPECT_EQ(repository.git({ "rev-parse", "ORIG_HEAD" }).text(), scene.two);
    }
    EXPECT_EQ(repository.read(QStringLiteral("mine.txt")), "mine\n");
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
    EXPECT_TRUE(readsBackWhole(repository));
}

INSTANTIATE_TEST_SUITE_P(Moments, ResetStandIn,
    testing::Values(
        StandInCase { "CancelledBeforeGitChangedAnything", ResetMode::Hard, "touch '@STARTED@'; exec sleep 60",
            GitWriteOutcome::Cancelled, "The reset was interrupted before anything changed.", false, "" },
        StandInCase { "CancelledHoldingTheIndexLock", ResetMode::Mixed,
            "touch .git/index.lock; touch '@STARTED@'; exec sleep 60", GitWriteOutcome::Cancelled,
            "The reset was interrupted before anything changed.", false, "" },
        StandInCase { "CancelledAfterHeadMoved", ResetMode::Hard,
            "'@GIT@' \"$@\" >/dev/null; touch '@STARTED@'; exec sleep 60", GitWriteOutcome::Succeeded,
            "main reset to @BASE@; the working tree matches it.", true, "" },
        StandInCase { "HardErrorAfterHeadMovedWithCleanTree", ResetMode::Hard,
            "'@GIT@' \"$@\"; echo 'error: late trouble' >&2; exit 1", GitWriteOutcome::Succeeded,
            "main reset to @BASE@; the working tree matches it.", true, "error: late trouble" },
        StandInCase { "HardErrorAfterHeadMovedWithTrackedChangeLeft", ResetMode::Hard,
            "'@GIT@' \"$@\"; echo half > a.txt; echo 'error: unable to write a.txt' >&2; exit 1",
            GitWriteOutcome::Uncertain,
            "The reset could not be verified. Review the branch and the working tree before continuing.", true,
            "error: unable to write a.txt" },
        StandInCase { "MixedErrorAfterHeadMovedWithStagedChangeLeft", ResetMode::Mixed,
            "'@GIT@' \"$@\"; '@GIT@' add a.txt; echo 'error: late trouble' >&2; exit 1", GitWriteOutcome::Uncertain,
            "The reset could not be verified. Review the branch and the working tree before continuing.", true,
            "error: late trouble" },
        StandInCase { "MixedErrorAfterHeadMovedWithNothingStaged", ResetMode::Mixed,
            "'@GIT@' \"$@\"; echo 'error: late trouble' >&2; exit 1", GitWriteOutcome::Succeeded,
            "main reset to @BASE@; the changes after it are in the working tree.", true, "error: late trouble" },
        StandInCase { "SoftErrorAfterHeadMoved", ResetMode::Soft,
            "'@GIT@' \"$@\"; echo 'error: late trouble' >&2; exit 1", GitWriteOutcome::Succeeded,
            "main reset to @BASE@; the changes after it are staged.", true, "error: late trouble" },
        StandInCase { "HardStoppedHalfWayBeforeHeadMoved", ResetMode::Hard,
            "rm a.txt; echo 'fatal: Could not reset index file to revision' >&2; exit 128", GitWriteOutcome::Uncertain,
            "The reset could not be verified. Review the branch and the working tree before continuing.", false,
            "fatal: Could not reset index file" },
        StandInCase { "RefusedWithNothingChanged", ResetMode::Hard, "echo 'fatal: refused' >&2; exit 128",
            GitWriteOutcome::Rejected, "Git did not reset the branch. See the details below.", false,
            "fatal: refused" }),
    CaseName());

} // namespace
