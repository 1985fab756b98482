/*
 * Checks the text and the start rules for a merge that has not begun yet. summary() builds a
 * MergeSummary from three parts: the user's choice, a preview with commit counts and expected
 * conflicts, and a snapshot of the working tree. Cases change one part of that value and read the
 * resulting sentences, joined with a bar so that one string covers several methods. StartRules
 * then checks canStart() and the flags for the same situations.
 */
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Views/Merge/MergeSummary.h"

#include "Support/TextCases.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::TextCase;

namespace {

// The heads match the ones summary() puts into the preview, and main's head also matches the
// snapshot from clean(). Keep them equal when changing one, so that choice, preview and snapshot
// describe the same repository.
const BranchInfo mainBranch { .name = "main", .ref = "refs/heads/main", .head = QString(40, u'a') };
const BranchInfo feature { .name = "feature", .ref = "refs/heads/feature", .head = QString(40, u'b') };

// Builds a snapshot on main with no operation running. Without an argument the working tree has no
// changes; passing files makes it a dirty one, which is how the blocked cases are made.
std::shared_ptr<const RepositorySnapshot> clean(QList<FileStatus> files = {})
{
    return std::make_shared<const RepositorySnapshot>(RepositorySnapshot { .root = "/r",
        .gitVersion = "2.47.3",
        .branch = QString("main"),
        .head = QString(40, u'a'),
        .upstream = std::nullopt,
        .trackingRemote = std::nullopt,
        .operation = RepositoryOperation::None,
        .files = std::move(files) });
}

// Makes `count` distinct names numbered from zero: 9 gives f0.txt to f8.txt, and 0 gives an empty
// list.
QList<GitPath> paths(int count)
{
    QList<GitPath> result;
    for (int at = 0; at < count; ++at)
        result.append(GitPath::fromText(QStringLiteral("f%1.txt").arg(at)));
    return result;
}

// main receives feature while on main; incoming and own commits as given.
MergeSummary summary(int incoming, int own, std::optional<QList<GitPath>> conflicts = QList<GitPath> {},
    bool noFastForward = false, QString message = "Merge branch 'feature'")
{
    // An empty `conflicts` list means the check ran and found none, whereas nullopt means there is
    // no result. The default is the empty list, so a case must ask for the unknown state
    // explicitly.
    return MergeSummary {
        .choice = MergeChoice { .from = feature,
            .into = mainBranch,
            .current = QString("main"),
            .noFastForward = noFastForward,
            .message = std::move(message) },
        .preview = MergePreview { .intoHead = QString(40, u'a'),
            .fromHead = QString(40, u'b'),
            .incomingCount = incoming,
            .ownCount = own,
            .conflicts = std::move(conflicts) },
        .snapshot = clean(),
    };
}

// Its own class name keeps these cases in a suite apart from the other text suites.
class MergeSummaryTexts : public Orvo::Tests::TextCaseTest { };

TEST_P(MergeSummaryTexts, AreExactAndInvariant)
{
    check();
}

INSTANTIATE_TEST_SUITE_P(MergeSummary, MergeSummaryTexts,
    testing::Values(TextCase { "SameReference",
                        [] {
                            // Source and target are now the same branch. The hint asks for another
                            // one and the action falls back to plain "Merge", although the preview
                            // still reports one incoming commit.
                            MergeSummary same = summary(1, 0);
                            same.choice.from = mainBranch;
                            return same.fromHint() + "|" + same.action();
                        },
                        "Choose a branch other than main|Merge" },
        TextCase { "UpToDate",
            [] {
                // Zero incoming commits means nothing to merge, whatever the target has of its
                // own; the 2 own commits do not alter the result.
                const MergeSummary done = summary(0, 2);
                return done.resultTitle() + "|" + done.action() + "|" + done.fromHint() + "|" + done.resultText();
            },
            "Already up to date|Merge|Nothing main doesn't have|main already has every commit of feature. There is "
            "nothing to merge." },
        TextCase { "FastForward",
            [] {
                // Incoming 3 and own 0 is the fast-forward case: main only moves ahead, so
                // conflicts are ruled out rather than merely not expected.
                const MergeSummary forward = summary(3, 0);
                return forward.resultTitle() + "|" + forward.checkText() + "|" + forward.resultText() + "|"
                    + forward.fromHint() + "|" + forward.action();
            },
            "Fast-forward: main moves ahead|No conflicts possible|main has no commits of its own since feature "
            "started, so no merge commit is needed.|3 commits main doesn't have|Merge feature into main" },
        TextCase { "NoFastForward", [] { return summary(3, 0, QList<GitPath> {}, true).resultText(); },
            "Git could fast-forward, but a merge commit keeps a record of the merge on main." },
        TextCase { "BothMoved",
            [] {
                // Commits on both sides, 1 incoming and 2 own, call for a merge commit. Compare
                // "No conflicts expected" here with "No conflicts possible" for a fast-forward.
                const MergeSummary both = summary(1, 2);
                return both.resultTitle() + "|" + both.resultText() + "|" + both.intoHint() + "|" + both.checkText();
            },
            "A merge commit will be created|Both branches have new commits, so Orvo joins them with one new commit on "
            "main.|Checked out · 2 commits of its own|No conflicts expected" },
        TextCase { "Unrelated",
            [] {
                // The counts alone would give a merge commit; the missing common commit overrides
                // them.
                MergeSummary unrelated = summary(1, 2);
                unrelated.preview.sharesNoCommit = true;
                return unrelated.resultTitle() + "|" + unrelated.resultText();
            },
            "Git will not merge these branches|These branches share no commit in this repository, so Git will not "
            "merge them." },
        TextCase { "ConflictsUnchecked",
            [] {
                // The title counts an unknown result as 0 files, so the text that tells unknown
                // from none is checkText().
                const MergeSummary unknown = summary(1, 2, std::nullopt);
                return unknown.checkText() + "|" + unknown.conflictTitle();
            },
            "Conflicts could not be checked|0 files will conflict" },
        TextCase { "NineConflicts",
            [] {
                // Six names are listed and the remainder is counted: 9 - 6 = 3 more files. Known
                // conflicts also change the action's label.
                const MergeSummary nine = summary(1, 2, paths(9));
                return nine.conflictTitle() + "|" + nine.conflictFiles().join(",") + "|" + nine.conflictMore() + "|"
                    + nine.action();
            },
            "9 files will conflict|f0.txt,f1.txt,f2.txt,f3.txt,f4.txt,f5.txt|and 3 more files|Merge and resolve "
            "conflicts…" },
        TextCase { "MoreCommits",
            [] {
                // The remainder is the incoming count minus the commits listed: 2 - 2 = 0 gives no
                // text, then 14 - 2 = 12. The first result has to be read before the count is
                // changed.
                MergeSummary many = summary(2, 2);
                many.preview.incoming = { HistoryCommit {}, HistoryCommit {} };
                const QString none = many.moreCommits();
                many.preview.incomingCount = 14;
                return none + "|" + many.moreCommits() + "|" + many.commitsCaption();
            },
            "|and 12 more|COMMITS COMING IN · 14" },
        TextCase { "Blocked",
            [] {
                // One file is changed in the worktree and the other in the index, and both count
                // as uncommitted. The number of changed files also replaces the own-commit count
                // in intoHint().
                MergeSummary dirty = summary(1, 2);
                dirty.snapshot = clean({ FileStatus { .path = GitPath::fromText("a"), .worktree = u'M' },
                    FileStatus { .path = GitPath::fromText("b"), .index = u'M' } });
                return dirty.blockedText() + "|" + dirty.blockedShort() + "|" + dirty.intoHint() + "|"
                    + dirty.conflictText();
            },
            "2 files have uncommitted changes. A merge needs a clean working tree, so your edits are not mixed with "
            "the merged result.|2 uncommitted files|Checked out · 2 changed files|Once your changes are saved, Orvo "
            "starts the merge and opens Merge in progress, where you resolve each file." },
        TextCase { "SwitchAndStay",
            [] {
                // The current branch is topic while the target is main, so a switch is needed
                // first. switchText() is read once before `stayOnTarget` is set and once after, to
                // cover both endings.
                MergeSummary other = summary(1, 2);
                other.choice.current = QString("topic");
                const QString back = other.switchText();
                other.choice.stayOnTarget = true;
                return back + "|" + other.switchText() + "|" + other.intoHint() + "|" + other.stayLabel() + "|"
                    + other.pushLabel();
            },
            "main is not checked out. Orvo switches to main, merges, then switches back to topic.|main is not checked "
            "out. Orvo switches to main and merges; you stay there afterwards.|Not checked out · 2 commits of its "
            "own|Stay on main after merging|Push main after merging" },
        TextCase { "Empty",
            [] {
                // The shared empty value names no branch, yet action() and intoHint() still return
                // words, so a caller cannot take empty text from them as the sign of an empty
                // summary.
                const MergeSummary& none = MergeSummary::empty();
                return none.resultTitle() + "|" + none.fromHint() + "|" + none.action() + "|" + none.intoHint();
            },
            "||Merge|Checked out" }),
    Orvo::Tests::CaseName());

TEST(MergeSummaryTest, StartRules)
{
    // Each row owns a copy of its summary, and `name` is printed when the row fails.
    struct Case {
        const char* name;
        MergeSummary summary;
        bool canStart;
    };
    MergeSummary dirty = summary(1, 2);
    dirty.snapshot = clean({ FileStatus { .path = GitPath::fromText("a"), .worktree = u'M' } });
    MergeSummary unrelated = summary(1, 2);
    unrelated.preview.sharesNoCommit = true;
    MergeSummary noSnapshot = summary(1, 2);
    // Drops only this summary's reference. Without a snapshot the state of the working tree is
    // unknown, so the merge must not start.
    noSnapshot.snapshot.reset();
    // The first two rows differ only in `noFastForward`. A message of two spaces is ignored when
    // main just moves ahead, because no commit is written, but it prevents the start once a merge
    // commit is wanted.
    const Case table[] = {
        { "fast-forward ignores the message", summary(3, 0, QList<GitPath> {}, false, "  "), true },
        { "merge commit needs a valid message", summary(3, 0, QList<GitPath> {}, true, "  "), false },
        { "merge commit with a message", summary(1, 2), true },
        { "up to date", summary(0, 2), false },
        { "dirty", dirty, false },
        { "unrelated", unrelated, false },
        { "no snapshot", noSnapshot, false },
        { "empty", MergeSummary::empty(), false },
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports all the rows that fail.
    for (const Case& test : table)
        EXPECT_EQ(test.summary.canStart(), test.canStart) << test.name;
    EXPECT_TRUE(summary(3, 0).isFastForward());
    EXPECT_FALSE(summary(3, 0).createsMergeCommit());
    EXPECT_TRUE(summary(3, 0, QList<GitPath> {}, true).createsMergeCommit());
    // An unknown check is reported as unknown and not as a conflict; code that reads
    // hasConflicts() alone cannot tell it from a check that found none.
    EXPECT_FALSE(summary(1, 2, std::nullopt).isCheckKnown());
    EXPECT_FALSE(summary(1, 2, std::nullopt).hasConflicts());
    EXPECT_FALSE(summary(0, 2).showsResult());
}

} // namespace
