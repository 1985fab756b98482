/*
 * Checks the exact wording and the yes/no answers of a RebaseSummary. Each text case builds a
 * summary with rebaseSummary(), changes the few preview, choice or snapshot fields it is about,
 * and joins several answers into one string that must equal the expected text. The defaults
 * describe one plain rebase, so a case shows only what differs from it. The last test covers the
 * flags that say which warnings appear and whether the rebase can start.
 */
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Views/Merge/RebaseSummary.h"

#include "Support/TextCases.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::TextCase;

namespace {

// The head of forty b's equals ontoHead in the default preview and differs from the forty a's of
// the branch side, so the two sides are different commits.
const BranchInfo originMain { .name = "origin/main",
    .ref = "refs/remotes/origin/main",
    .head = QString(40, u'b'),
    .isRemote = true,
    .remote = QString("origin") };
const BranchInfo localMain { .name = "main", .ref = "refs/heads/main", .head = QString(40, u'b') };

// Uses the same forty a's as the preview and the snapshot, so all three agree on where the
// checked-out branch stands. Two cases also pass such a branch as the base, to get a local one
// instead of origin/main.
BranchInfo localBranch(const QString& name)
{
    return BranchInfo { .name = name, .ref = "refs/heads/" + name, .head = QString(40, u'a') };
}

// Without files the working tree counts as clean, which the default summary needs in order to
// start. The snapshot is const behind its pointer, so a case that wants a dirty tree replaces the
// whole snapshot instead of editing it.
std::shared_ptr<const RepositorySnapshot> on(const QString& branch, QList<FileStatus> files = {})
{
    return std::make_shared<const RepositorySnapshot>(RepositorySnapshot { .root = "/r",
        .gitVersion = "2.47.3",
        .branch = branch,
        .head = QString(40, u'a'),
        .upstream = std::nullopt,
        .trackingRemote = QString("origin"),
        .operation = RepositoryOperation::None,
        .files = std::move(files) });
}

// The defaults stand for feature with 3 commits of its own and a base that is 2 commits ahead. The
// counts of published, merge and already present commits are not set here; a case that needs them
// sets them on the result.
RebaseSummary rebaseSummary(
    const QString& branch = "feature", int replayed = 3, int ontoCount = 2, const BranchInfo& onto = originMain)
{
    // bothSides holds an empty list here, which means the check ran and found no overlap. That is
    // not the same as having no list at all, which BothSidesUnknown covers.
    return RebaseSummary {
        .choice = RebaseChoice { .onto = onto, .branch = localBranch(branch) },
        .preview = RebasePreview { .head = QString(40, u'a'),
            .ontoHead = QString(40, u'b'),
            .replayedCount = replayed,
            .ontoCount = ontoCount,
            .bothSides = QList<GitPath> {},
            .upstream = "origin/" + branch },
        .snapshot = on(branch),
    };
}

// An own fixture type gives these cases their own suite, while running and comparing them stays in
// the shared base.
class RebaseSummaryTexts : public Orvo::Tests::TextCaseTest { };

TEST_P(RebaseSummaryTexts, AreExactAndInvariant)
{
    check();
}

// The last argument supplies the test names. GoogleTest needs them to be unique within the suite
// and free of spaces and punctuation, so case names are written as one word.
INSTANTIATE_TEST_SUITE_P(RebaseSummary, RebaseSummaryTexts,
    testing::Values(
        TextCase { "Replays",
            [] {
                // With the defaults, 3 replayed commits give the title and the caption, and the
                // base's 2 commits give "2 commits feature doesn't have".
                const RebaseSummary replay = rebaseSummary();
                // The order of this list is the order of the lines in the expected text, so both
                // must change together.
                return QStringList { replay.resultTitle(), replay.resultText(), replay.ontoHint(), replay.branchHint(),
                    replay.checkText(), replay.action(), replay.commitsCaption(), replay.localOnlyText() }
                    .join("\n");
            },
            "3 commits will be replayed on top of origin/main\nEach commit of feature is applied again after "
            "origin/main's newest commit. They get new ids and the history stays one straight line, with no merge "
            "commit.\n2 commits feature doesn't have\nChecked out · 3 commits of its own\nNo file is changed on both "
            "sides\nRebase feature onto origin/main\nCOMMITS BEING REPLAYED · 3\nfeature is not on a remote yet, so "
            "rewriting its commits affects no one else." },
        TextCase { "UpToDate",
            [] {
                // The base has 0 commits that feature lacks, and this outranks the 3 replayed
                // ones: the title says up to date and the action shrinks to a bare "Rebase".
                const RebaseSummary done = rebaseSummary("feature", 3, 0);
                return done.resultTitle() + "|" + done.resultText() + "|" + done.ontoHint() + "|" + done.action();
            },
            "Already up to date|feature already has every commit of origin/main.|Nothing feature doesn't "
            "have|Rebase" },
        TextCase { "OnlyMoves",
            [] {
                // With nothing to replay and 2 commits to catch up on, the branch only moves
                // forward, so the text must not speak of new ids.
                const RebaseSummary moves = rebaseSummary("feature", 0, 2);
                return moves.resultTitle() + "|" + moves.resultText();
            },
            "feature moves ahead to origin/main|feature has no commits of its own, so it simply moves to "
            "origin/main." },
        TextCase { "SameBranch",
            [] {
                RebaseSummary same = rebaseSummary();
                // The base now has the same name and ref as the branch. The counts in the preview
                // are still 3 and 2, yet the title is empty and the branch hint loses its count,
                // so the choice is judged before the numbers.
                same.choice.onto = localBranch("feature");
                return same.ontoHint() + "|" + same.branchHint() + "|" + same.resultTitle();
            },
            "Choose a branch other than feature|Checked out|" },
        TextCase { "MainlineMaster",
            [] {
                // One replayed commit exercises the singular forms: "Its 1 commit gets a new id"
                // and "1 commit of its own".
                RebaseSummary master = rebaseSummary("master", 1);
                // A published commit adds "on origin" to the branch hint. The base is the remote
                // origin/main, so the advice names the local main and says to switch to it first.
                master.preview.published = 1;
                return master.mainlineTitle() + "\n" + master.mainlineText() + "\n" + master.branchHint();
            },
            "This rewrites master, the branch others build on\nIts 1 commit gets a new id on origin, and everyone "
            "who pulled master has to reset it. To bring main up to date instead, rebase it onto master: switch to "
            "it first.\nChecked out · 1 commit of its own · on origin" },
        TextCase { "MainlineOtherWay",
            [] {
                // Here the base is a local branch, so the other direction can be offered as an
                // action and the text has no advice to switch first.
                RebaseSummary mainline = rebaseSummary("main", 3, 2, localBranch("develop"));
                // Only 2 of the 3 commits are published, but the text still says 3, because the
                // rebase gives all replayed commits new ids.
                mainline.preview.published = 2;
                return mainline.mainlineText() + "\n" + mainline.otherWayAction();
            },
            "Its 3 commits get new ids on origin, and everyone who pulled main has to reset it. To bring develop up to "
            "date instead, rebase it onto main.\nRebase develop onto main instead" },
        TextCase { "Published",
            [] {
                RebaseSummary published = rebaseSummary("master");
                published.preview.published = 1;
                // The branch is still called master. The texts read here are the ones for an
                // ordinary published branch, and they take origin/master from the preview's
                // upstream.
                published.preview.upstreamIsDefault = false;
                return published.publishedTitle() + "\n" + published.publishedText();
            },
            "master is already on origin\nThe rebase gives its commits new ids, so the branch will no longer match "
            "origin/master. Afterwards Orvo offers Force push with lease; anyone who already pulled the branch has "
            "to reset it." },
        TextCase { "LeftOutMerges",
            [] {
                RebaseSummary merges = rebaseSummary();
                // A single kind of left-out commit puts the note about conflicts after a
                // semicolon; together with the other kind, as in the next case, it moves into
                // brackets.
                merges.preview.merges = 1;
                return merges.leftOutText();
            },
            "Git leaves out 1 merge commit; conflicts they resolved can come back." },
        TextCase { "LeftOutBoth",
            [] {
                RebaseSummary both = rebaseSummary();
                both.preview.merges = 2;
                both.preview.alreadyOnto = 1;
                return both.leftOutText();
            },
            "Git leaves out 2 merge commits (conflicts they resolved can come back) and 1 commit origin/main already "
            "has." },
        TextCase { "LeftOutAlreadyOnto",
            [] {
                RebaseSummary already = rebaseSummary();
                // Commits the base already has carry no conflict note, since that note belongs to
                // merges only.
                already.preview.alreadyOnto = 4;
                return already.leftOutText();
            },
            "Git leaves out 4 commits origin/main already has." },
        TextCase { "BothSidesSeven",
            [] {
                RebaseSummary seven = rebaseSummary();
                QList<GitPath> paths;
                // Seven paths are one more than the list shows: p0 to p5 are named and 7 - 6 = 1
                // is left for "and 1 more file".
                for (int at = 0; at < 7; ++at)
                    paths.append(GitPath::fromText(QStringLiteral("p%1").arg(at)));
                seven.preview.bothSides = paths;
                return seven.conflictTitle() + "|" + seven.conflictFiles().join(",") + "|" + seven.conflictMore();
            },
            "7 files are changed on both sides|p0,p1,p2,p3,p4,p5|and 1 more file" },
        TextCase { "BothSidesUnknown",
            [] {
                RebaseSummary unknown = rebaseSummary();
                // Clearing the optional means the overlap is unknown. The check text then promises
                // nothing, while the title counts an unknown list as 0 files.
                unknown.preview.bothSides.reset();
                return unknown.checkText() + "|" + unknown.conflictTitle() + "|" + unknown.conflictMore();
            },
            "Conflicts show while the rebase runs|0 files are changed on both sides|" },
        TextCase { "Blocked",
            [] {
                RebaseSummary dirty = rebaseSummary();
                // One file changed in the working tree is enough to block the rebase, and the
                // branch hint shows that file instead of the number of own commits.
                dirty.snapshot = on("feature", { FileStatus { .path = GitPath::fromText("a"), .worktree = u'M' } });
                return dirty.blockedText() + "|" + dirty.blockedShort() + "|" + dirty.branchHint();
            },
            "1 file has uncommitted changes. A rebase needs a clean working tree, so your edits are not mixed with the "
            "replayed commits.|1 uncommitted file|Checked out · 1 changed file" },
        TextCase { "Empty",
            [] {
                // The texts must also work before anything is chosen: titles and hints come back
                // empty, while the action keeps its plain label.
                const RebaseSummary& none = RebaseSummary::empty();
                return none.resultTitle() + "|" + none.ontoHint() + "|" + none.action() + "|" + none.branchHint() + "|"
                    + none.leftOutText();
            },
            "||Rebase|Checked out|" }),
    Orvo::Tests::CaseName());

TEST(RebaseSummaryTest, WarningsAndStart)
{
    // The default base stays origin/main, a remote branch, so the other direction is not offered
    // here.
    RebaseSummary master = rebaseSummary("master");
    master.preview.published = 1;
    EXPECT_TRUE(master.showsMainline());
    EXPECT_FALSE(master.showsPublished());
    EXPECT_FALSE(master.canRebaseOtherWay());
    // Only this flag changes, and the two warnings swap. The flag decides which one appears, not
    // the branch name, and they do not show together.
    master.preview.upstreamIsDefault = false;
    EXPECT_FALSE(master.showsMainline());
    EXPECT_TRUE(master.showsPublished());
    EXPECT_TRUE(rebaseSummary().canStart());
    // localOnlyText() still returns its sentence for this same summary, as Replays shows, so this
    // flag has to be asked and the text alone says nothing about visibility.
    EXPECT_FALSE(rebaseSummary().showsLocalOnly());
    // Being up to date leaves nothing to start, even with 3 commits of its own.
    EXPECT_FALSE(rebaseSummary("feature", 3, 0).canStart());
    RebaseSummary dirty = rebaseSummary();
    dirty.snapshot = on("feature", { FileStatus { .path = GitPath::fromText("a"), .worktree = u'M' } });
    EXPECT_FALSE(dirty.canStart());
    EXPECT_FALSE(RebaseSummary::empty().canStart());
    // When no commit is replayed, no conflict can come up, so the check line is hidden.
    EXPECT_FALSE(rebaseSummary("feature", 0, 2).showsCheck());
}

} // namespace
