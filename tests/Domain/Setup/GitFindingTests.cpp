/*
 * Exercises GitFinding, which pairs a problem with an optional installation and derives from them
 * whether git can run. A git that is too old stays stored but is withheld from running(), while a
 * usable one is returned by it. Equality, hashing and the text form are checked as well.
 */
#include "Domain/Setup/GitFinding.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

const GitInstallation installation { QStringLiteral("/usr/bin/git"), { 2, 42, 0 }, GitOrigin::Path };

} // namespace

TEST(GitFindingTest, TooOldKeepsItsGitButDoesNotRun)
{
    const GitFinding finding { GitProblem::TooOld, installation };
    EXPECT_FALSE(finding.runs());
    EXPECT_EQ(finding.running(), std::nullopt);
    EXPECT_EQ(finding.git, installation);
}

TEST(GitFindingTest, UsableFindingRunsItsGit)
{
    const GitFinding finding { GitProblem::None, installation };
    EXPECT_TRUE(finding.runs());
    EXPECT_EQ(finding.running(), finding.git);
}

TEST(GitFindingTest, EqualityAndHashAreOverProblemAndGit)
{
    const GitFinding missing { GitProblem::Missing, std::nullopt };
    EXPECT_EQ(missing, (GitFinding { GitProblem::Missing, std::nullopt }));
    EXPECT_EQ(qHash(missing), qHash(GitFinding { GitProblem::Missing, std::nullopt }));
    EXPECT_NE(missing, (GitFinding { GitProblem::NotGit, std::nullopt }));
    // The problem is the same on both sides, so the installation alone must tell them apart.
    EXPECT_NE((GitFinding { GitProblem::TooOld, installation }), (GitFinding { GitProblem::TooOld, std::nullopt }));
    EXPECT_EQ(
        qHash(GitFinding { GitProblem::None, installation }), qHash(GitFinding { GitProblem::None, installation }));
}

TEST(GitFindingTest, TextFormIncludesTheComputedMembers)
{
    EXPECT_EQ((GitFinding { GitProblem::NotGit, std::nullopt }).toString(),
        QStringLiteral("GitFinding { Problem = NotGit, Git = , Runs = False, Running =  }"));
    const QString git = installation.toString();
    // arg() replaces every %1, so one call fills both Git and Running with the same text.
    EXPECT_EQ((GitFinding { GitProblem::None, installation }).toString(),
        QStringLiteral("GitFinding { Problem = None, Git = %1, Runs = True, Running = %1 }").arg(git));
    // Pins the numeric values, so inserting an enumerator ahead of these fails the test.
    EXPECT_EQ(static_cast<int>(GitProblem::TooOld), 2);
    EXPECT_EQ(static_cast<int>(GitProblem::NotGit), 3);
}
