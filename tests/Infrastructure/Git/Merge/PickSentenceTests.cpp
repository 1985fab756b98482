// Cherry-picks, reverts and their aborts that git cannot carry out, through the router on real repositories: the
// object store has lost a file content a pick needs, another program holds the index while an abort runs, or moves
// the branch as it ends. Each answer is the sentence the user reads, and what a fresh
// read shows agrees with it.

#include "PickRepositories.h"

#include "Support/CaseNames.h"
#include "Support/Files.h"
#include "Support/GitRunners.h"
#include "Support/StandInPrograms.h"

#include <QDir>

#include <gtest/gtest.h>

#include <ostream>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

// base: a.txt and c.txt; side adds d.txt; main deletes c.txt. The object store has since lost the contents of d.txt
// and of c.txt (a damaged disk, a copy that left out loose objects): HEAD's own files are all there, so the
// repository reads as usual until a pick needs one of the lost contents.
TestRepository lostContents()
{
    TestRepository repository;
    repository.write(QStringLiteral("a.txt"), "a\n");
    repository.write(QStringLiteral("c.txt"), "c\n");
    repository.commitAll(QStringLiteral("base"));
    repository.git({ "switch", "--quiet", "-c", "side" });
    repository.commitFile(QStringLiteral("d.txt"), "d\n", QStringLiteral("side adds d"));
    repository.git({ "switch", "--quiet", "main" });
    repository.git({ "rm", "--quiet", "c.txt" });
    repository.git({ "commit", "--quiet", "-m", "main drops c" });
    for (const char* lost : { "side:d.txt", "HEAD~1:c.txt" }) {
        const QString id = repository.git({ "rev-parse", QString::fromLatin1(lost) }).text();
        EXPECT_TRUE(QFile::remove(gitFile(repository, QStringLiteral("objects/") + id.left(2) + u'/' + id.mid(2))));
    }
    return repository;
}

struct LostContentsCase {
    std::string name;
    bool revert;
    QString message;
};

void PrintTo(const LostContentsCase& test, std::ostream* out)
{
    *out << test.name;
}

class PickOfLostContents : public testing::TestWithParam<LostContentsCase> { };

TEST_P(PickOfLostContents, IsRefusedByGitAndNothingChanges)
{
    const LostContentsCase& test = GetParam();
    const TestRepository repository = lostContents();
    const QString before = repository.head();
    const QByteArray index = liveIndex(repository);
    // A cherry-pick of side needs the content of d.txt; a revert of main's deletion needs the content of c.txt.
    const GitWriteRequest request = test.revert
        ? GitWriteRequest(revertOf(repository, before))
        : GitWriteRequest(cherryPickOf(repository, repository.git({ "rev-parse", "side" }).text()));

    const GitWriteResult result = execute(request);

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
    EXPECT_EQ(result.message, test.message);
    EXPECT_TRUE(result.details.contains("unable to read sha1 file of")) << result.details.toStdString();
    EXPECT_EQ(repository.head(), before);
    EXPECT_EQ(liveIndex(repository), index);
    EXPECT_EQ(pickHeadFile(repository), QString());
    EXPECT_EQ(repository.git({ "status", "--porcelain" }).text(), QString());
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Kinds, PickOfLostContents,
    testing::Values(LostContentsCase { "CherryPick", false,
                        QStringLiteral("Git could not cherry-pick the commit. Review the details below.") },
        LostContentsCase {
            "Revert", true, QStringLiteral("Git could not revert the commit. Review the details below.") }),
    CaseName());

// A pick stopped on a conflict in a.txt: a cherry-pick of side's change of it onto main's, or a revert of the first
// of two changes to it.
TestRepository stoppedOnAConflict(bool revert)
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "1\n", QStringLiteral("base"));
    QString picked;
    if (revert) {
        picked = repository.commitFile(QStringLiteral("a.txt"), "2\n", QStringLiteral("two"));
        repository.commitFile(QStringLiteral("a.txt"), "3\n", QStringLiteral("three"));
    } else {
        repository.git({ "switch", "--quiet", "-c", "side" });
        picked = repository.commitFile(QStringLiteral("a.txt"), "side\n", QStringLiteral("side"));
        repository.git({ "switch", "--quiet", "main" });
        repository.commitFile(QStringLiteral("a.txt"), "main\n", QStringLiteral("main"));
    }
    const GitOutput stopped
        = repository.tryGit({ revert ? QStringLiteral("revert") : QStringLiteral("cherry-pick"), "--no-edit", picked });
    EXPECT_EQ(stopped.exitCode, 1) << stopped.standardError.toStdString();
    return repository;
}

// What another program does around git's abort; @GIT@ is the real git, @GITDIR@ the git directory.
struct AbortFaultCase {
    std::string name;
    bool revert;
    QByteArray before;
    QByteArray after;
    // Whether the pick is still open afterwards.
    bool stillOpen;
};

void PrintTo(const AbortFaultCase& test, std::ostream* out)
{
    *out << test.name;
}

class PickAbortFault : public testing::TestWithParam<AbortFaultCase> { };

TEST_P(PickAbortFault, IsNotCalledDone)
{
    const AbortFaultCase& test = GetParam();
    const TestRepository repository = stoppedOnAConflict(test.revert);
    const QString before = repository.head();
    const QString operation = test.revert ? QStringLiteral("revert") : QStringLiteral("cherry-pick");
    const StandInPrograms programs;
    const QByteArray git = QFile::encodeName(realGit());
    QByteArray script = "case \" $* \" in\n*' " + operation.toUtf8() + " --abort '*)\n" + test.before
        + "'@GIT@' \"$@\"\n" + "code=$?\n" + test.after + "exit $code\n;;\nesac\nexec '@GIT@' \"$@\"\n";
    script.replace("@GIT@", git).replace("@GITDIR@", QFile::encodeName(repository.gitDir()));
    const auto stand = programs.script(QStringLiteral("git"), script);

    const GitWriteResult result = execute(abortPick(repository), {}, processRunner(stand));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << result.toString().toStdString();
    EXPECT_EQ(result.message,
        QStringLiteral("Aborting the ") + operation
            + QStringLiteral(" could not be verified. Refresh and review the current branch before continuing."));
    EXPECT_EQ(pickHeadFile(repository).isEmpty(), !test.stillOpen);
    if (test.stillOpen) {
        // Git could not take the index: the conflict is there as it was.
        EXPECT_EQ(repository.head(), before);
        EXPECT_EQ(repository.git({ "diff", "--name-only", "--diff-filter=U" }).text(), "a.txt");
    } else {
        // The abort went through; the other program's branch move stays for the user to see.
        EXPECT_EQ(
            repository.git({ "rev-parse", "HEAD" }).text(), repository.git({ "rev-parse", before + "~1" }).text());
    }
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
}

// Another program holds the index while git aborts and lets it go as git ends.
const QByteArray holdsTheIndex = "touch '@GITDIR@/index.lock'\n";
const QByteArray releasesTheIndex = "rm -f '@GITDIR@/index.lock'\n";
// Another program moves the branch back one commit as the abort ends.
const QByteArray movesTheBranch = "'@GIT@' update-ref refs/heads/main HEAD~1\n";

INSTANTIATE_TEST_SUITE_P(Moments, PickAbortFault,
    testing::Values(AbortFaultCase { "CherryPickWhileTheIndexIsHeld", false, holdsTheIndex, releasesTheIndex, true },
        AbortFaultCase { "RevertWhileTheIndexIsHeld", true, holdsTheIndex, releasesTheIndex, true },
        AbortFaultCase { "CherryPickThenTheBranchMoves", false, {}, movesTheBranch, false },
        AbortFaultCase { "RevertThenTheBranchMoves", true, {}, movesTheBranch, false }),
    CaseName());

} // namespace
