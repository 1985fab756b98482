/*
 * Checks how a usable git is found, using small shell scripts named "git" that print a version,
 * fail or hang. GitLocator::find() takes either a chosen path or nothing, in which case it walks
 * the search path, and its GitFinding carries a problem and, where one was identified, the git.
 * The GitExecutable holder is shared with the locator and serves as the second witness: its path
 * must change when a git is accepted and stay "git" after a refusal. The last two tests call
 * GitSearch directly with made-up folders and configuration bytes, without starting a process.
 */
#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Processes/GitExecutable.h"
#include "Infrastructure/Git/Setup/GitLocator.h"
#include "Infrastructure/Git/Setup/GitSearch.h"

#include "Support/CaseNames.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Orvo::Domain;
using namespace Orvo::Infrastructure;
using Orvo::Tests::makeExecutable;
using Orvo::Tests::ScopedEnvironment;

namespace {

// A folder holding a "git" that reports the given version line.
QString fakeGitFolder(const QTemporaryDir& dir, const QString& name, const QByteArray& body)
{
    const QString folder = dir.filePath(name);
    // The body is a shell command, so besides printing a version it can be "exit 2" for a git that
    // fails or "exec sleep 600" for one that doesn't answer.
    makeExecutable(folder + QStringLiteral("/git"), "#!/bin/sh\n" + body + "\n");
    return folder;
}

// Looks at the PATH of the process at the time of the call, so a test that puts another git first
// on PATH would get that folder from here.
QString builtGitFolder()
{
    // Tests run with the set-up git (2.43 or later) first on PATH.
    return QFileInfo(QStandardPaths::findExecutable(QStringLiteral("git"))).absolutePath();
}

// Searches the given path instead of the process's PATH and passes no install folders, so a git
// elsewhere on the machine can't decide the result. An empty path leaves nothing to search, which
// suits tests of a chosen file.
GitLocator locatorOver(std::shared_ptr<GitExecutable> holder, const QString& path,
    std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    return GitLocator(std::move(holder), GitLocator::Places { { path }, {} }, limit);
}

} // namespace

TEST(GitLocatorTest, ChoosesTheFirstGitThatIsRecentEnough)
{
    QTemporaryDir dir;
    const QString old = fakeGitFolder(dir, QStringLiteral("old"), "echo 'git version 2.39.5'");
    auto holder = std::make_shared<GitExecutable>();
    // The old git stands first, so finding the other one shows that 2.39.5 is passed over and the
    // walk goes on.
    const GitFinding finding = locatorOver(holder, old + u':' + builtGitFolder()).find(std::nullopt, {});
    // Has to stop the test on failure, since the lines below dereference finding.git.
    ASSERT_EQ(finding.problem, GitProblem::None) << finding.toString().toStdString();
    EXPECT_EQ(finding.git->path, builtGitFolder() + QStringLiteral("/git"));
    EXPECT_GE(finding.git->version, (GitVersionNumber { 2, 43, 0 }));
    EXPECT_EQ(finding.git->origin, GitOrigin::Path);
    EXPECT_EQ(holder->path(), finding.git->path);
}

TEST(GitLocatorTest, OnlyAnOldGitIsTooOldAndLeavesTheHolderAlone)
{
    QTemporaryDir dir;
    const QString old = fakeGitFolder(dir, QStringLiteral("old"), "echo 'git version 2.39.5'");
    const QString older = fakeGitFolder(dir, QStringLiteral("older"), "echo 'git version 2.41.0'");
    auto holder = std::make_shared<GitExecutable>();
    const GitFinding finding = locatorOver(holder, old + u':' + older).find(std::nullopt, {});
    EXPECT_EQ(finding.problem, GitProblem::TooOld);
    ASSERT_TRUE(finding.git);
    // With several old ones the first on the path is reported, not the highest: 2.39.5 although
    // 2.41.0 follows. The finding names that git, yet running() is false.
    EXPECT_EQ(finding.git->version, (GitVersionNumber { 2, 39, 5 }));
    EXPECT_FALSE(finding.running());
    // A holder starts out with the bare name "git", so this value shows that the search stored
    // nothing.
    EXPECT_EQ(holder->path(), QStringLiteral("git"));
}

TEST(GitLocatorTest, NothingFoundIsMissing)
{
    QTemporaryDir dir;
    auto holder = std::make_shared<GitExecutable>();
    // The temporary folder is empty and the second entry is relative, so no candidate remains.
    // Missing comes without a git, unlike TooOld, which names the one it found.
    const GitFinding finding = locatorOver(holder, dir.path() + QStringLiteral(":relative/bin")).find(std::nullopt, {});
    EXPECT_EQ(finding, (GitFinding { GitProblem::Missing, std::nullopt }));
    EXPECT_EQ(holder->path(), QStringLiteral("git"));
}

TEST(GitLocatorTest, BrokenAndHangingCandidatesAreSkipped)
{
    QTemporaryDir dir;
    const QString failing = fakeGitFolder(dir, QStringLiteral("failing"), "exit 2");
    const QString garbled = fakeGitFolder(dir, QStringLiteral("garbled"), "echo 'hello'");
    // exec replaces the shell with sleep, so ending the started process ends the sleep too.
    // Without it the shell could be ended while its child lives on.
    const QString hanging = fakeGitFolder(dir, QStringLiteral("hanging"), "exec sleep 600");
    QDir().mkpath(dir.filePath(QStringLiteral("plain")));
    // Created through QFile and so without execute permission: a file with the right name that
    // can't be started.
    QFile plain(dir.filePath(QStringLiteral("plain/git")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("not a program");
    plain.close();
    const QString path
        = QStringList { failing, garbled, hanging, dir.filePath(QStringLiteral("plain")), builtGitFolder() }.join(u':');
    auto holder = std::make_shared<GitExecutable>();
    // The short limit keeps the hanging script from holding up the test. The real git comes after
    // it on the path, so running out of time must end the wait for one candidate, not the whole
    // search.
    const GitFinding finding = locatorOver(holder, path, std::chrono::milliseconds(300)).find(std::nullopt, {});
    EXPECT_EQ(finding.problem, GitProblem::None);
    EXPECT_EQ(holder->path(), builtGitFolder() + QStringLiteral("/git"));
}

TEST(GitLocatorTest, EverySearchReadsTheSearchPathAgain)
{
    auto holder = std::make_shared<GitExecutable>();
    // Made without places, so it works from the process's own environment. Had it kept the PATH it
    // saw here, the git added below would go unnoticed.
    const GitLocator locator(holder);
    // Installed after the locator was made, in a folder put first on the search path.
    QTemporaryDir dir;
    const QString later = fakeGitFolder(dir, QStringLiteral("later"), "echo 'git version 2.99.0'");
    ScopedEnvironment environment;
    environment.set("PATH", QFile::encodeName(later) + ':' + qgetenv("PATH"));
    const GitFinding finding = locator.find(std::nullopt, {});
    ASSERT_EQ(finding.problem, GitProblem::None) << finding.toString().toStdString();
    EXPECT_EQ(finding.git->path, later + QStringLiteral("/git"));
    EXPECT_EQ(finding.git->version, (GitVersionNumber { 2, 99, 0 }));
    EXPECT_EQ(holder->path(), later + QStringLiteral("/git"));
}

// The path is given as a function because the cases are built when the tests are registered, while
// the temporary folder exists only once a test runs.
struct NeverRunCase {
    const char* name;
    // The chosen path, given the folder that holds the stand-ins.
    std::function<QString(const QString& tools)> chosen;

    // Lets gtest print the case by name; otherwise it would fall back to dumping the bytes of the
    // struct.
    friend void PrintTo(const NeverRunCase& test, std::ostream* out) { *out << test.name; }
};

class GitLocatorNeverRuns : public testing::TestWithParam<NeverRunCase> { };

// Every stand-in would pass as a recent git and leaves a mark when it runs.
TEST_P(GitLocatorNeverRuns, AChosenPathThatIsNotAnAbsoluteGit)
{
    QTemporaryDir dir;
    const QString tools = dir.filePath(QStringLiteral("tools"));
    // All four scripts touch this one file, so it reveals a run even where the returned finding
    // would be right.
    const QString marker = dir.filePath(QStringLiteral("ran"));
    for (const char* name : { "git", "GIT", "Git", "git-wrapper" })
        makeExecutable(tools + u'/' + QLatin1String(name),
            "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\necho 'git version 2.47.0'\n");
    // A bare name would be looked up here first.
    ScopedEnvironment environment;
    environment.set("PATH", QFile::encodeName(tools) + ':' + qgetenv("PATH"));

    auto holder = std::make_shared<GitExecutable>();
    const QString chosen = GetParam().chosen(tools);
    // The search path is empty, so the answer can come only from the chosen path. A refused path
    // gives NotGit without a git, and the search is no fallback for it.
    EXPECT_EQ(locatorOver(holder, QString()).find(chosen, {}), (GitFinding { GitProblem::NotGit, std::nullopt }))
        << chosen.toStdString();
    EXPECT_FALSE(QFile::exists(marker)) << "nothing may run";
    EXPECT_EQ(holder->path(), QStringLiteral("git"));
}

INSTANTIATE_TEST_SUITE_P(Cases, GitLocatorNeverRuns,
    testing::Values(
        NeverRunCase { "NotNamedGit", [](const QString& tools) { return tools + QStringLiteral("/git-wrapper"); } },
        NeverRunCase { "UpperCase", [](const QString& tools) { return tools + QStringLiteral("/GIT"); } },
        NeverRunCase { "Capitalised", [](const QString& tools) { return tools + QStringLiteral("/Git"); } },
        NeverRunCase { "BareName", [](const QString&) { return QStringLiteral("git"); } },
        // Relative to the folder the probe runs in.
        NeverRunCase { "Relative",
            [](const QString& tools) {
                // For a temporary folder /tmp/x this gives "x/tools/git", which names a real
                // script when resolved from /tmp. The refusal must thus come from the form of the
                // path, not from a missing file.
                return QDir(QDir::tempPath()).relativeFilePath(tools + QStringLiteral("/git"));
            } },
        NeverRunCase { "DotRelative",
            [](const QString& tools) {
                return QStringLiteral("./") + QDir(QDir::tempPath()).relativeFilePath(tools + QStringLiteral("/git"));
            } }),
    Orvo::Tests::CaseName());

TEST(GitLocatorTest, ChosenFilesAreJudged)
{
    QTemporaryDir dir;
    const QString failing = fakeGitFolder(dir, QStringLiteral("failing"), "exit 1") + QStringLiteral("/git");
    const QString old = fakeGitFolder(dir, QStringLiteral("old"), "echo 'git version 2.39.5'") + QStringLiteral("/git");
    auto holder = std::make_shared<GitExecutable>();
    const GitLocator locator = locatorOver(holder, QString());

    // A file that exists but exits with an error and a file that doesn't exist get the same
    // answer, NotGit.
    EXPECT_EQ(locator.find(failing, {}).problem, GitProblem::NotGit);
    EXPECT_EQ(locator.find(dir.filePath(QStringLiteral("missing/git")), {}).problem, GitProblem::NotGit);

    // A chosen git that runs but is too old is returned with its origin, unlike the two before it.
    const GitFinding tooOld = locator.find(old, {});
    EXPECT_EQ(tooOld.problem, GitProblem::TooOld);
    ASSERT_TRUE(tooOld.git);
    EXPECT_EQ(tooOld.git->origin, GitOrigin::Chosen);
    // Checked after three refusals and before the accepted git below, which the same locator must
    // then store.
    EXPECT_EQ(holder->path(), QStringLiteral("git"));

    const QString real = builtGitFolder() + QStringLiteral("/git");
    const GitFinding chosen = locator.find(real, {});
    EXPECT_EQ(chosen.problem, GitProblem::None);
    EXPECT_EQ(holder->path(), real);
}

TEST(GitLocatorTest, CancellingTheCallerStopsTheSearch)
{
    QTemporaryDir dir;
    const QString hanging = fakeGitFolder(dir, QStringLiteral("hanging"), "exec sleep 600");
    CancellationSource source;
    // Set before the call because find() blocks. 200 ms falls well inside the default limit of 10
    // seconds, so the cancellation ends the wait, and it must surface as an exception instead of
    // counting as one more skipped candidate.
    source.cancelAfter(std::chrono::milliseconds(200));
    auto holder = std::make_shared<GitExecutable>();
    EXPECT_THROW(locatorOver(holder, hanging).find(std::nullopt, source.token()), OperationCanceledException);
}

TEST(GitLocatorTest, DescribesSharedConfiguration)
{
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("global.gitconfig"));
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One setting for each feature that is checked: filter.lfs.process gives lfs,
    // credential.helper gives "store", and commit.gpgsign together with gpg.format gives Ssh
    // signing.
    file.write("[filter \"lfs\"]\n\tprocess = git-lfs filter-process\n[credential]\n\thelper = store\n"
               "[commit]\n\tgpgsign = true\n[gpg]\n\tformat = ssh\n");
    // Writes out the buffered text before git reads the file.
    file.close();
    ScopedEnvironment environment;
    // Git reads this file in place of the user's own global configuration. A system-wide helper
    // may still be listed, but global values come after system ones, so "store" remains the last.
    environment.set("GIT_CONFIG_GLOBAL", QFile::encodeName(config));
    auto holder = std::make_shared<GitExecutable>();
    const GitLocator locator = locatorOver(holder, builtGitFolder());
    const GitFinding finding = locator.find(std::nullopt, {});
    ASSERT_TRUE(finding.runs());
    const auto features = locator.describe(*finding.git, {});
    ASSERT_TRUE(features);
    EXPECT_TRUE(features->lfs);
    EXPECT_EQ(features->credentialHelper, std::optional<QString>(QStringLiteral("store")));
    EXPECT_EQ(features->signing, CommitSigning::Ssh);

    // Plausible in version and origin, but with no file behind the path: describe() must return
    // nothing instead of throwing.
    const GitInstallation missing { dir.filePath(QStringLiteral("nowhere/git")), { 2, 47, 0 }, GitOrigin::Chosen };
    EXPECT_FALSE(locator.describe(missing, {}));
}

TEST(GitSearchTest, CandidatesAreAbsoluteUnquotedAndUnique)
{
    QStringList tested;
    // Splitting the first entry at ":" gives the quoted folder, ".", "/usr/bin", an empty part and
    // "/usr/bin/". Blanks and quotes are removed, "." and the empty part are dropped, and
    // "/usr/bin/" and the later "/usr/bin" count as repeats. With "relative" dropped as well,
    // three candidates are left, search path before install folders.
    const auto walk = GitSearch::candidates(
        { QStringLiteral(" \"/opt/my tools\" :.:/usr/bin::/usr/bin/"), std::nullopt, QStringLiteral("/usr/bin") },
        { QStringLiteral("/usr/local/bin"), QStringLiteral("relative") }, [&](const QString& path) {
            tested << path;
            return path != QStringLiteral("/usr/local/git");
        });
    // The walk hands out one candidate per call and signals its end with an empty optional.
    QList<GitCandidate> found;
    while (auto candidate = walk())
        found << *candidate;
    EXPECT_EQ(found,
        (QList<GitCandidate> { { QStringLiteral("/opt/my tools/git"), GitOrigin::Path },
            { QStringLiteral("/usr/bin/git"), GitOrigin::Path },
            { QStringLiteral("/usr/local/bin/git"), GitOrigin::InstallFolder } }));
    EXPECT_EQ(tested.size(), 3) << "each path is tested once";
}

TEST(GitSearchTest, SharedKeepsSystemAndGlobalScopesOnly)
{
    // Records are a scope, a NUL, then the key, a line feed, the value and a NUL. The length 114
    // is passed because the text holds NULs; without it QByteArray would stop after "system".
    const QByteArray listing("system\0credential.helper\ncache\0global\0credential.helper\n\0local\0"
                             "credential.helper\nstore\0global\0filter.lfs.process\n\0",
        114);
    const GitConfiguration configuration = GitSearch::shared(listing);
    EXPECT_EQ(configuration.values(QStringLiteral("credential.helper")),
        (QStringList { QStringLiteral("cache"), QString() }));
    // The values stay in order, "cache" then empty, while the local "store" is left out. The last
    // value decides, and an empty helper in git cancels those before it.
    const GitFeatures features = GitSearch::features(configuration);
    EXPECT_FALSE(features.credentialHelper) << "the last helper value is empty";
    EXPECT_FALSE(features.lfs) << "an empty lfs process is not set up";
}
