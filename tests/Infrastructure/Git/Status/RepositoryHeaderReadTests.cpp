/*
 * Brings real repositories into a known state, reads a snapshot with git and checks the texts
 * derived from it. Each header case prepares its repository and hands back the short commit id its
 * texts mention, which the test puts in place of the placeholder before comparing. The preparation
 * must be finished before the snapshot is read, as the header is built from that one snapshot. The
 * last test does the same for the overview of a repository without commits.
 */
#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"

#include "Domain/Views/RepositoryHeader.h"
#include "Domain/Views/RepositoryOverview.h"
#include "Support/CaseNames.h"
#include "Support/GitRunners.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Orvo::Domain;
using Orvo::Infrastructure::RepositorySnapshotReader;
using Orvo::Tests::processRunner;
using Orvo::Tests::TestRepository;

namespace {

// Each call makes its own reader, so no state of an earlier read can colour the snapshot.
RepositorySnapshot readOf(const TestRepository& repository)
{
    RepositorySnapshotReader reader(processRunner());
    return reader.read(repository.root(), {});
}

// The expected texts are fixed while commit ids differ from run to run, which is why a case
// carries both a preparation and texts with a placeholder.
struct HeaderCase {
    std::string name;
    // Brings the repository into the state; gives the 7-character id the texts name, if any.
    std::function<QString(const TestRepository&)> prepare;
    QString branchText;
    // The first warning line, with "<id>" standing for the prepared id.
    QString firstWarning;
};

void PrintTo(const HeaderCase& test, std::ostream* out)
{
    *out << test.name;
}

class RepositoryHeaderOnRealRepositories : public testing::TestWithParam<HeaderCase> { };

TEST_P(RepositoryHeaderOnRealRepositories, NamesTheBranchLineAndWarnings)
{
    TestRepository repository;
    const QString id = GetParam().prepare(repository);
    const RepositorySnapshot snapshot = readOf(repository);
    const RepositoryHeader header = RepositoryHeader::from(&snapshot);
    // The text is copied first, because replace works in place and the parameter is const. Cases
    // without an id have no placeholder in their texts, so the replacement leaves them as they
    // are.
    EXPECT_EQ(header.branchText, QString(GetParam().branchText).replace("<id>", id));
    // Section 0 to 0 is the text before the first line break, or the whole text when there is
    // none; further warning lines are not checked.
    EXPECT_EQ(header.warning.section(u'\n', 0, 0), QString(GetParam().firstWarning).replace("<id>", id));
    // The repository's name is the last part of its path, so /tmp/x would be shown as x.
    EXPECT_EQ(header.repositoryName, repository.root().section(u'/', -1));
    EXPECT_TRUE(header.gitVersionText.startsWith("Git 2."));
}

INSTANTIATE_TEST_SUITE_P(States, RepositoryHeaderOnRealRepositories,
    testing::Values(
        HeaderCase { "Fresh", [](const TestRepository&) { return QString(); }, "main · no commits yet", "" },
        HeaderCase { "OnBranch",
            [](const TestRepository& repository) {
                repository.commitFile("a.txt", "a\n", "First");
                return QString();
            },
            "main", "" },
        HeaderCase { "Detached",
            [](const TestRepository& repository) {
                repository.commitFile("a.txt", "a\n", "First");
                repository.commitFile("a.txt", "b\n", "Second");
                // HEAD goes back to "First", which main still contains. No commit is loose, so the
                // warning speaks only of commits yet to be made.
                repository.git({ "checkout", "-q", "--detach", "HEAD~1" });
                return repository.head().left(7);
            },
            "Detached at <id>", "Detached HEAD at <id>. Commits made here are on no branch until you create one." },
        HeaderCase { "DetachedWithACommit",
            [](const TestRepository& repository) {
                repository.commitFile("a.txt", "a\n", "First");
                // Detaches at main's tip, so the "Loose" commit that follows is exactly one commit
                // that no branch holds.
                repository.git({ "checkout", "-q", "--detach" });
                repository.commitFile("a.txt", "c\n", "Loose");
                return repository.head().left(7);
            },
            "Detached at <id>", "Detached HEAD at <id>. 1 commit is on no branch yet; create a branch to keep them." },
        HeaderCase { "RebaseStopped",
            [](const TestRepository& repository) {
                // Both branches change the same line of a.txt, from "base" to "feature" and to
                // "main", so replaying feature must stop with a conflict.
                repository.commitFile("a.txt", "base\n", "Base");
                repository.git({ "checkout", "-q", "-b", "feature" });
                repository.commitFile("a.txt", "feature\n", "Feature");
                repository.git({ "checkout", "-q", "main" });
                repository.commitFile("a.txt", "main\n", "Main");
                repository.git({ "checkout", "-q", "feature" });
                // The rebase is expected to fail, hence tryGit. Git detaches HEAD while it is
                // stopped, yet the header must name the rebase and give no detached warning on its
                // first line.
                repository.tryGit({ "rebase", "main" });
                return QString();
            },
            "Rebasing feature onto main", "" }),
    Orvo::Tests::CaseName());

TEST(RepositoryOverviewOnRealRepositories, FreshRepositoryHasNoCommitsYet)
{
    TestRepository repository;
    const RepositorySnapshot snapshot = readOf(repository);
    // The details are empty, so the texts for commits and dates have to come from the snapshot's
    // lack of commits.
    const RepositoryOverview overview = RepositoryOverview::of(snapshot, RepositoryDetails::empty());
    EXPECT_EQ(overview.branch, "main · no commits yet");
    EXPECT_EQ(overview.commits, "No commits yet");
    EXPECT_EQ(overview.dates, "");
    EXPECT_EQ(overview.path, repository.root());
}

} // namespace
