// Stash pushes and drops whose outcome git's word cannot settle: git stopped after the stash was made or dropped,
// git gone before the verification could read the stash, and git saying it saved a stash that the ref does not
// show. Each through the router on a real repository; the answer is a sentence the user reads, and the changes are
// in the working tree or in the stash, never lost.

#include "Domain/Writes/WriteRequests.h"
#include "StashEntries.h"
#include "Support/CancelOnMarker.h"
#include "Support/CaseNames.h"
#include "Support/Files.h"
#include "Support/GitRunners.h"
#include "Support/RoutedWrites.h"
#include "Support/StandInPrograms.h"

#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

using namespace Orvo::Domain;
using namespace Orvo::Infrastructure;
using namespace Orvo::Tests;

namespace {

// a.txt and b.txt committed, a.txt with the attribute "filter=slow" (no filter is configured yet); the working tree
// changes a.txt.
TestRepository changedTreeOfA()
{
    TestRepository repository;
    repository.write(QStringLiteral(".gitattributes"), "a.txt filter=slow\n");
    repository.write(QStringLiteral("a.txt"), "1\n");
    repository.write(QStringLiteral("b.txt"), "b\n");
    repository.commitAll(QStringLiteral("first"));
    repository.write(QStringLiteral("a.txt"), "changed\n");
    return repository;
}

StashRequest pushRequestOf(const TestRepository& repository)
{
    return StashRequest { .common = { .expected = plannedOn(repository) },
        .stash = { .message = QStringLiteral("pushed") },
        .action = StashAction::Push };
}

StashRequest dropRequestOf(const TestRepository& repository, const QString& id)
{
    return StashRequest {
        .common = { .expected = plannedOn(repository) }, .stash = { .id = id }, .action = StashAction::Drop
    };
}

// A stash made beside the one a drop drops, so the list is never empty afterwards.
QStringList entriesKeptAndDropped(const TestRepository& repository)
{
    for (const char* name : { "kept", "dropped" }) {
        repository.write(QStringLiteral("b.txt"), QByteArray(name) + "\n");
        repository.git({ "stash", "push", "--quiet", "-m", QString::fromLatin1(name) });
    }
    return stashIds(repository);
}

// Which write a case stops, and when.
enum class StashStep { Push, Drop };

struct StoppedStashCase {
    std::string name;
    StashStep step;
    // The stand-in git's script; @GIT@ is the real git and @MARKER@ the file that says "stop now".
    QByteArray git;
    // Git configuration set before the write, as "name=value"; @MARKER@ as above.
    QStringList configuration;
    QString message;
};

void PrintTo(const StoppedStashCase& test, std::ostream* out)
{
    *out << test.name;
}

class StoppedStash : public testing::TestWithParam<StoppedStashCase> { };

TEST_P(StoppedStash, IsReportedForReviewAndNothingIsLost)
{
    const StoppedStashCase& test = GetParam();
    const TestRepository repository = changedTreeOfA();
    const StandInPrograms programs;
    const QByteArray marker = QFile::encodeName(programs.path(QStringLiteral("stop")));
    QByteArray script = test.git;
    script.replace("@GIT@", QFile::encodeName(realGit())).replace("@MARKER@", marker);
    const auto git = programs.script(QStringLiteral("git"), script);
    for (const QString& line : test.configuration)
        repository.git({ "config", line.section(u'=', 0, 0),
            line.section(u'=', 1).replace(QStringLiteral("@MARKER@"), QString::fromUtf8(marker)) });
    QStringList entries;
    if (test.step == StashStep::Drop)
        entries = entriesKeptAndDropped(repository);
    const StashRequest request
        = test.step == StashStep::Push ? pushRequestOf(repository) : dropRequestOf(repository, entries.first());
    CancellationSource source;

    GitWriteResult result;
    {
        const CancelOnMarker stopper(programs.path(QStringLiteral("stop")), source);
        result = execute(request, source.token(), processRunner(git));
    }

    EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << result.toString().toStdString();
    EXPECT_EQ(result.message, test.message);
    EXPECT_TRUE(result.details.isEmpty()) << result.details.toStdString();
    if (test.step == StashStep::Push) {
        // The change is in the new entry, whatever git did to the working file.
        ASSERT_EQ(stashIds(repository).size(), 1);
        EXPECT_EQ(repository.git({ "show", "stash@{0}:a.txt" }).text(), "changed");
    } else {
        EXPECT_EQ(stashIds(repository), QStringList({ entries.last() }));
    }
    EXPECT_EQ(repository.git({ "show", "-s", "--format=%s", "HEAD" }).text(), "first");
    EXPECT_FALSE(QFile::exists(gitFile(repository, QStringLiteral("index.lock"))));
    EXPECT_FALSE(QFile::exists(gitFile(repository, QStringLiteral("refs/stash.lock"))));
}

const QString stashedButStoppedText
    = QStringLiteral("The changes were stashed as stash@{0}, but Git was stopped before it "
                     "finished. Review the working tree before continuing.");

// Git that runs the real one, then says "stop now" and waits to be ended, when asked for `word`.
QByteArray stopsOnceGitFinished(const QByteArray& word)
{
    return "case \" $* \" in *' stash " + word
        + " '*) '@GIT@' \"$@\"; touch '@MARKER@'; exec sleep 60;; esac\nexec '@GIT@' \"$@\"\n";
}

INSTANTIATE_TEST_SUITE_P(Moments, StoppedStash,
    testing::Values(StoppedStashCase { "PushStoppedOnceGitHadFinished", StashStep::Push, stopsOnceGitFinished("push"),
                        {}, stashedButStoppedText },
        // Git has stored the stash and is putting the working tree back to HEAD: the filter that writes a.txt back
        // hangs, and the user stops the push there.
        StoppedStashCase { "PushStoppedWhileGitRestoresTheWorkingTree", StashStep::Push, "exec '@GIT@' \"$@\"\n",
            { "filter.slow.smudge=touch '@MARKER@'; exec sleep 60" }, stashedButStoppedText },
        StoppedStashCase { "DropStoppedOnceGitHadFinished", StashStep::Drop, stopsOnceGitFinished("drop"), {},
            QStringLiteral("Orvo could not confirm whether the stash was dropped. Open the stash list to check.") }),
    CaseName());

// Git's program is removed once the step has run (an upgrade replacing the installation): the verification cannot
// start git, so nothing can be confirmed either way, and git's own words are passed on.
struct GitGoneCase {
    std::string name;
    StashStep step;
    QString message;
    QString said;
};

void PrintTo(const GitGoneCase& test, std::ostream* out)
{
    *out << test.name;
}

class GitGoneAfterTheStep : public testing::TestWithParam<GitGoneCase> { };

TEST_P(GitGoneAfterTheStep, NothingIsConfirmed)
{
    const GitGoneCase& test = GetParam();
    const TestRepository repository = changedTreeOfA();
    const StandInPrograms programs;
    const QByteArray word = test.step == StashStep::Push ? "push" : "drop";
    const auto git = programs.script(QStringLiteral("git"),
        "case \" $* \" in *' stash " + word + " '*) '" + QFile::encodeName(realGit())
            + "' \"$@\"; code=$?; rm -f \"$0\"; exit $code;; esac\nexec '" + QFile::encodeName(realGit())
            + "' \"$@\"\n");
    QStringList entries;
    if (test.step == StashStep::Drop)
        entries = entriesKeptAndDropped(repository);
    const StashRequest request
        = test.step == StashStep::Push ? pushRequestOf(repository) : dropRequestOf(repository, entries.first());

    const GitWriteResult result = execute(request, {}, processRunner(git));

    EXPECT_FALSE(QFile::exists(git->path()));
    EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << result.toString().toStdString();
    EXPECT_EQ(result.message, test.message);
    EXPECT_TRUE(result.details.contains(test.said)) << result.details.toStdString();
    if (test.step == StashStep::Push) {
        ASSERT_EQ(stashIds(repository).size(), 1);
        EXPECT_EQ(repository.git({ "show", "stash@{0}:a.txt" }).text(), "changed");
    } else {
        EXPECT_EQ(stashIds(repository), QStringList({ entries.last() }));
    }
    EXPECT_FALSE(QFile::exists(gitFile(repository, QStringLiteral("index.lock"))));
}

INSTANTIATE_TEST_SUITE_P(Steps, GitGoneAfterTheStep,
    testing::Values(
        GitGoneCase { "Push", StashStep::Push,
            QStringLiteral("Orvo could not confirm whether the changes were stashed. Open the stash list to check."),
            QStringLiteral("Saved working directory and index state On main: pushed") },
        GitGoneCase { "Drop", StashStep::Drop,
            QStringLiteral("Orvo could not confirm whether the stash was dropped. Open the stash list to check."),
            QStringLiteral("Dropped stash@{0}") }),
    CaseName());

// The same changes pushed again with the same message in the same second make the very same stash commit: git
// says it saved them, but refs/stash does not move, so no new stash can be told from the old one.
TEST(StashSentence, APushThatLeavesTheStashRefWhereItWasIsNotCalledDone)
{
    const TestRepository repository = changedTreeOfA();
    repository.git({ "stash", "push", "--quiet", "-m", "pushed" });
    const QString first = stashIds(repository).first();
    repository.git({ "stash", "apply", "--quiet" });
    ASSERT_EQ(repository.read(QStringLiteral("a.txt")), "changed\n");

    const GitWriteResult result = execute(pushRequestOf(repository));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << result.toString().toStdString();
    EXPECT_EQ(
        result.message, "Git reported success but no new stash appeared. Review the working tree before continuing.");
    EXPECT_TRUE(result.details.contains("Saved working directory and index state On main: pushed"))
        << result.details.toStdString();
    // The change is in the stash, in the one entry it already had.
    EXPECT_EQ(stashIds(repository), QStringList({ first }));
    EXPECT_EQ(repository.git({ "show", "stash@{0}:a.txt" }).text(), "changed");
    EXPECT_FALSE(QFile::exists(gitFile(repository, QStringLiteral("index.lock"))));
}

// A program that crashed while writing HEAD leaves it empty just as git starts to drop: git cannot find the
// repository, and neither can the list read that would prove the drop. The entry is still there, so the drop is not
// called done.
TEST(StashSentence, ADropWhoseStashListCannotBeReadIsNotCalledDone)
{
    const TestRepository repository = changedTreeOfA();
    const QStringList entries = entriesKeptAndDropped(repository);
    const QByteArray head = bytesOf(gitFile(repository, QStringLiteral("HEAD")));
    const StandInPrograms programs;
    const auto git = programs.script(QStringLiteral("git"),
        "case \" $* \" in *' stash drop '*) : > '" + QFile::encodeName(gitFile(repository, QStringLiteral("HEAD")))
            + "';; esac\nexec '" + QFile::encodeName(realGit()) + "' \"$@\"\n");

    const GitWriteResult result = execute(dropRequestOf(repository, entries.first()), {}, processRunner(git));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << result.toString().toStdString();
    EXPECT_EQ(result.message, "Orvo could not confirm whether the stash was dropped. Open the stash list to check.");
    EXPECT_TRUE(result.details.contains("not a git repository")) << result.details.toStdString();
    writeFile(gitFile(repository, QStringLiteral("HEAD")), head);
    EXPECT_EQ(stashIds(repository), entries);
    EXPECT_FALSE(QFile::exists(gitFile(repository, QStringLiteral("index.lock"))));
}

} // namespace
