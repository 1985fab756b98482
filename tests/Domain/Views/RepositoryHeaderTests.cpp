/*
 * Checks the texts shown above an open repository and in its overview, from the branch line and
 * warnings to commit counts, dates and fact columns. Cases start from snapshotOn() and contents(),
 * change a copy where needed, and compare the joined result with exact text. The header is built
 * from the snapshot alone, while the overview also takes the history, people and contents.
 */
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Views/RepositoryHeader.h"
#include "Domain/Views/RepositoryOverview.h"
#include "Support/Edited.h"

#include "Support/ObjectIds.h"
#include "Support/TextCases.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::sampleObjectId;
using Orvo::Tests::TextCase;

namespace {

// Passing no branch stands for a detached HEAD. The remaining defaults describe a quiet
// repository, with no operation under way and no limitations.
RepositorySnapshot snapshotOn(std::optional<QString> branch, RepositoryOperation operation = RepositoryOperation::None,
    QStringList limitations = {})
{
    // The root ends in a slash on purpose: the name must still come out as "orvo" and not as an
    // empty last segment. The head id is the one that appears shortened to 0123456 in the expected
    // texts.
    return RepositorySnapshot { .root = "/work/projects/orvo/",
        .gitVersion = "2.47.3",
        .branch = std::move(branch),
        .head = sampleObjectId,
        .upstream = std::nullopt,
        .trackingRemote = std::nullopt,
        .operation = operation,
        .limitations = std::move(limitations) };
}

RepositoryContents contents()
{
    // 1200 is large enough to need a thousands separator. The size is 1.5 x 1024 x 1024 x 1024
    // bytes, so it must read exactly "1.5 GB". The worktree count leaves out the current one, so 0
    // reads "Only this one".
    return RepositoryContents { .localBranches = 1200,
        .remoteBranches = 3,
        .tags = 45,
        .stashes = 0,
        .submodules = 2,
        .lfsFiles = 0,
        .gitSize = 1610612736,
        .isShallow = false,
        .worktrees = 0 };
}

class RepositoryHeaderTexts : public Orvo::Tests::TextCaseTest { };

TEST_P(RepositoryHeaderTexts, AreExactAndInvariant)
{
    check();
}

INSTANTIATE_TEST_SUITE_P(Repository, RepositoryHeaderTexts,
    testing::Values(TextCase { "Empty",
                        [] {
                            // A null snapshot means no repository is open. The name and the branch
                            // then get placeholders, and the other texts stay empty.
                            const RepositoryHeader none = RepositoryHeader::from(nullptr);
                            return none.repositoryName + "|" + none.branchText + "|" + none.gitVersionText + "|"
                                + none.warning + "|" + none.superproject;
                        },
                        "No repository open|—|||" },
        TextCase { "OnBranch",
            [] {
                // from() takes a pointer, so the snapshot is kept in a named variable for as long
                // as the header is being built.
                const RepositorySnapshot on = snapshotOn(QString("main"));
                const RepositoryHeader header = RepositoryHeader::from(&on);
                return header.repositoryName + "|" + header.branchText + "|" + header.gitVersionText + "|"
                    + header.warning;
            },
            "orvo|main|Git 2.47.3|" },
        TextCase { "Unborn",
            [] {
                // A branch without a head commit is one that has no commits yet. The branch name
                // is still shown, with a note after it.
                const RepositorySnapshot fresh
                    = Orvo::Tests::edited(snapshotOn(QString("main")), [&](auto& s) { s.head = std::nullopt; });
                return RepositoryHeader::from(&fresh).branchText;
            },
            "main · no commits yet" },
        TextCase {
            "DetachedWithoutId", [] { return RepositoryHeader::detachedBranch(std::nullopt); }, "Detached HEAD" },
        TextCase { "Submodule",
            [] {
                // The button text uses only the last part of the parent's path, so /work/parent
                // becomes "Back to parent".
                const RepositorySnapshot child = Orvo::Tests::edited(
                    snapshotOn(QString("main")), [&](auto& s) { s.superproject = QString("/work/parent"); });
                return RepositoryHeader::from(&child).superproject;
            },
            "Back to parent" },
        TextCase { "WarningOrder",
            [] {
                // All three sources of warnings are filled at once to fix their order: first the
                // running operation, then the detached HEAD, then the limitations in the order
                // given, each on its own line.
                const RepositorySnapshot bisect = Orvo::Tests::edited(
                    snapshotOn(std::nullopt, RepositoryOperation::Bisect, { "First limit.", "Second limit." }),
                    [&](auto& s) { s.detachedCommits = 2; });
                return RepositoryHeader::warnings(bisect);
            },
            "Bisect in progress. Resolve or finish it in your Git tools, then refresh.\nDetached HEAD at 0123456. 2 "
            "commits are on no branch yet; create a branch to keep them.\nFirst limit.\nSecond limit." },
        TextCase { "RebaseLimitation",
            [] {
                // During a rebase HEAD is detached, so the snapshot has no branch; the name has to
                // come from the rebase record, and the base is shown by its short id.
                const RepositorySnapshot rebase
                    = Orvo::Tests::edited(snapshotOn(std::nullopt, RepositoryOperation::Rebase), [&](auto& s) {
                          // The limitation is the whole warning here. Neither the general sentence
                          // about an operation in progress nor the one about a detached HEAD is
                          // added, unlike in the bisect case.
                          s.rebase = RepositoryRebase { .branch = QString("feature"),
                              .onto = sampleObjectId,
                              .origHead = std::nullopt,
                              .linesDone = 0,
                              .stopped = std::nullopt,
                              .message = std::nullopt,
                              .fingerprint = std::nullopt,
                              .limitation = QString("Finish this rebase in Git.") };
                      });
                const RepositoryHeader header = RepositoryHeader::from(&rebase);
                return header.branchText + "|" + header.warning;
            },
            "Rebasing feature onto 0123456|Finish this rebase in Git." },
        TextCase { "OperationNames",
            [] {
                QStringList names;
                // The loop casts plain numbers, so it also fixes the numeric order of the enum.
                // Values 0 to 8 have names, and 9 has none and must fall back to its number.
                for (int value = 0; value <= 9; ++value)
                    names << RepositoryHeader::operationName(static_cast<RepositoryOperation>(value));
                return names.join(",");
            },
            "None,Merge,Rebase,Cherry-pick,Revert,Bisect,Patch application,Git sequence,Conflict resolution,9" },
        TextCase { "Commits",
            [] {
                // Covers three forms: a named branch with separators in both counts, a detached
                // HEAD with a singular "1 commit up to this commit", and a default history that
                // reads as no commits.
                return RepositoryOverview::commitsOf(
                           QString("main"), BranchHistory { .commits = 1204, .allCommits = 1530 })
                    + "|" + RepositoryOverview::commitsOf(std::nullopt, BranchHistory { .commits = 1, .allCommits = 1 })
                    + "|" + RepositoryOverview::commitsOf(QString("main"), BranchHistory {});
            },
            "1,204 commits on main · 1,530 on all branches|1 commit up to this commit · 1 on all branches|No commits "
            "yet" },
        TextCase { "Counts", [] { return RepositoryOverview::count(1) + "|" + RepositoryOverview::count(1000); },
            "1 commit|1,000 commits" },
        TextCase { "Dates",
            [] {
                // Noon UTC keeps the calendar day the same in time zones less than twelve hours
                // away.
                const BranchHistory history { .first = QDateTime(QDate(2019, 4, 2), QTime(12, 0), Qt::UTC),
                    .latest = QDateTime(QDate(2024, 11, 30), QTime(12, 0), Qt::UTC) };
                // Without a latest date the whole line is left out, not just its second half. A
                // null history gives the same empty text.
                const BranchHistory partial { .first = QDateTime(QDate(2019, 4, 2), QTime(12, 0), Qt::UTC) };
                return RepositoryOverview::datesOf(&history) + "|" + RepositoryOverview::datesOf(&partial) + "|"
                    + RepositoryOverview::datesOf(nullptr);
            },
            "First commit 2019-04-02 · latest 2024-11-30||" },
        TextCase { "Columns",
            [] {
                QStringList facts;
                // The columns are flattened one after the other, so the expected text fixes both
                // the order of the columns and the order of the facts inside them.
                for (const auto& column : RepositoryOverview::columnsOf(snapshotOn(QString("main")), contents()))
                    for (const RepositoryOverview::Fact& fact : column)
                        facts << fact.label + ": " + fact.value;
                return facts.join("\n");
            },
            "Branches: 1,200 local · 3 remote\nTags: 45\nStashes: 0\nSubmodules: 2\nGit LFS: Not used\nSize on disk: "
            "1.5 GB in the Git folder\nHistory: Complete\nWorktrees: Only this one" },
        TextCase { "ColumnsLfsShallowWorktrees",
            [] {
                // Starts from the plain contents and changes just the three values whose wording
                // switches.
                RepositoryContents more = contents();
                more.lfsFiles = 1;
                more.isShallow = true;
                more.worktrees = 2;
                // In the second column, position 0 is Git LFS, 2 is the history and 3 the
                // worktrees. Moving a fact in that column breaks these lookups.
                const auto columns = RepositoryOverview::columnsOf(snapshotOn(QString("main")), more);
                return columns.at(1).at(0).value + "|" + columns.at(1).at(2).value + "|" + columns.at(1).at(3).value;
            },
            "1 file · Git LFS is not set up here|Shallow clone: older commits are not here|2 more" }),
    Orvo::Tests::CaseName());

// Checks that of() brings the snapshot and the details together in one overview.
TEST(RepositoryOverviewTest, PeopleAndBranchLine)
{
    const RepositoryDetails details {
        .history = BranchHistory { .commits = 3, .allCommits = 4 },
        .people = { Contributor { .identity = GitIdentity { .name = "Ada", .email = "ada@example.com" }, .commits = 2 },
            Contributor { .identity = GitIdentity { .name = "Bo", .email = "bo@example.com" }, .commits = 1 } },
        .contents = contents(),
    };
    const RepositoryOverview overview = RepositoryOverview::of(snapshotOn(QString("main")), details);
    EXPECT_EQ(overview.name, "orvo");
    EXPECT_EQ(overview.branch, "main");
    EXPECT_EQ(overview.commits, "3 commits on main · 4 on all branches");
    // Stops the test here if the list has the wrong size, because the at() calls below need both
    // entries.
    ASSERT_EQ(overview.people.size(), 2);
    EXPECT_EQ(overview.people.at(0).commits, "2 commits");
    // The second person has one commit, which checks the singular and that the order of people is
    // kept.
    EXPECT_EQ(overview.people.at(1).commits, "1 commit");
    EXPECT_EQ(overview.people.at(1).identity.name, "Bo");
    EXPECT_EQ(overview.factColumns.size(), 2);
}

} // namespace
