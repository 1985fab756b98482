/*
 * Checks the text, progress and step list shown while a rebase is stopped at a commit. A Stop
 * value describes the situation, rebaseStoppedAt() turns it into a snapshot, and rebaseOverview()
 * adds the files that are open or still have markers. withUnstaged() instead edits a copy of the
 * default snapshot to add files that are not staged. Most cases use the default stop at commit 3
 * of 7 and change a single property, so a difference in wording points to that property.
 */
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Views/Merge/RebaseOverview.h"
#include "Support/Edited.h"

#include "Support/TextCases.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::TextCase;

namespace {

// Makes `count` consecutive commits starting at number `first`. Each id repeats one digit ten
// times, which works for numbers up to 9; above that the character is no longer a digit. A count
// of 0 gives an empty list.
QList<RebaseCommit> commits(int first, int count)
{
    QList<RebaseCommit> list;
    for (int number = first; number < first + count; ++number)
        list.append(RebaseCommit { .action = "pick",
            .id = QString(10, QChar(u'0' + number)),
            .subject = QStringLiteral("Step %1").arg(number) });
    return list;
}

// Describes one stop of a rebase. Designated initializers let a case name just the fields it
// changes, and they must follow the order of declaration.
struct Stop {
    // Includes the commit the rebase stopped at: 3 means that commits 1 and 2 are applied and
    // commit 3 is current.
    int done = 3;
    int total = 7;
    bool edit = false;
    // Git could not fold the commit into the one before it, and Continue can try the fold again.
    // The next two flags describe folds that Continue cannot finish, where the text sends the user
    // to a terminal.
    bool foldNotCommitted = false;
    bool foldRepeats = false;
    bool planChanged = false;
    // The default holds a string and is therefore not nullopt. With it the normal sentences
    // appear; a text given here is returned by remaining() and clears direction(), while nullopt
    // makes remaining() empty.
    std::optional<QString> limitation = QString();
};

std::shared_ptr<const RepositorySnapshot> rebaseStoppedAt(const Stop& stop)
{
    // Splits the plan at the stop: with 3 of 7 the first list has steps 1 to 3 and the second
    // starts at 4 with 7 - 3 = 4 commits. The flags are positional booleans, with a fixed false
    // before `foldRepeats`, so a swapped pair would still compile.
    const RepositoryRebase rebase(QString("feature"), QString(40, u'f'), std::nullopt, stop.done, commits(1, stop.done),
        commits(stop.done + 1, stop.total - stop.done), std::nullopt, std::nullopt, std::nullopt, stop.limitation,
        QString("main"), stop.edit, stop.foldNotCommitted, false, stop.foldRepeats, stop.planChanged);
    // The snapshot has no branch because HEAD is detached during a rebase. The name feature in
    // direction() comes from the rebase record.
    return std::make_shared<const RepositorySnapshot>(
        Orvo::Tests::edited(RepositorySnapshot("/r", "2.47.3", std::nullopt, QString(40, u'a'), std::nullopt,
                                std::nullopt, {}, RepositoryOperation::Rebase, {}, {}),
            [&](auto& s) { s.rebase = rebase; }));
}

// Makes two separate groups: `open` files still in conflict, named c0, c1 and so on, and `markers`
// files that count as resolved but contain conflict markers, named m0, m1 and so on.
MergeFiles conflicted(int open, int markers = 0)
{
    MergeFiles files;
    for (int at = 0; at < open; ++at)
        files.conflicts.append(
            MergeConflict { .file = FileStatus { .path = GitPath::fromText(QStringLiteral("c%1").arg(at)),
                                .index = u'U',
                                .worktree = u'U',
                                .isConflict = true } });
    for (int at = 0; at < markers; ++at)
        files.resolved.append(
            MergeResolved { .path = GitPath::fromText(QStringLiteral("m%1").arg(at)), .hasMarkers = true });
    return files;
}

RebaseOverview rebaseOverview(const Stop& stop, int open = 0, int markers = 0)
{
    return RebaseOverview { .snapshot = rebaseStoppedAt(stop), .files = conflicted(open, markers) };
}

// A stop whose working tree has the files modified and not staged, as a git killed while it wrote them leaves it;
// an untracked file beside them, which git does not wait for.
RebaseOverview withUnstaged(const QStringList& paths)
{
    // Copies the snapshot into a non-const object, since the shared one is const and its file list
    // could not be extended.
    auto snapshot = std::make_shared<RepositorySnapshot>(*rebaseStoppedAt(Stop {}));
    for (const QString& path : paths)
        snapshot->files.append(FileStatus { .path = GitPath::fromText(path), .index = u'.', .worktree = u'M' });
    // Present in each case built here, yet the expected texts neither name nor count it: one
    // modified file still gives "1 not staged".
    snapshot->files.append(FileStatus { .path = GitPath::fromText("new.txt"), .index = u'?', .worktree = u'?' });
    // No conflicts or markers are given, so the unstaged changes are what holds the rebase up.
    return RebaseOverview { .snapshot = snapshot, .files = {} };
}

class RebaseOverviewTexts : public Orvo::Tests::TextCaseTest { };

TEST_P(RebaseOverviewTexts, AreExactAndInvariant)
{
    check();
}

INSTANTIATE_TEST_SUITE_P(RebaseOverview, RebaseOverviewTexts,
    testing::Values(
        TextCase { "SevenStepsStoppedAtThree",
            [] {
                // The stopped commit is not yet applied, so step() says 3 of 7 while
                // progressText() says 2 of 7. The two open files appear in four of the sentences.
                const RebaseOverview seven = rebaseOverview(Stop {}, 2);
                return QStringList { seven.step(), seven.remaining(), seven.progressText(), seven.sidebarCount(),
                    seven.direction(), seven.continueHint(), seven.sidebarTip(), seven.fileStatusBanner(),
                    seven.messageCaption() }
                    .join("\n");
            },
            "commit 3 of 7\ncommit 3 of 7 stopped: 2 files are in conflict.\n2 of 7 commits applied\n3/7\nfeature "
            "onto main\nContinue is available once every conflict in this commit is resolved · 2 left\nRebase at "
            "commit 3 of 7 · 2 files in conflict\ncommit 3 of 7 has 2 files in conflict. Conflicts are resolved in "
            "the rebase view, not here.\nCommit 3 of 7 · its message; edit it here before continuing" },
        TextCase { "SevenStepsLines",
            [] {
                QStringList lines;
                // Covers the three kinds of step in one list: 1 and 2 applied, 3 stopped by the
                // conflict, 4 to 7 waiting.
                for (const RebaseStepLine& line : rebaseOverview(Stop {}, 2).steps())
                    lines << QString::number(line.number) + " " + line.commit.subject + " " + line.note;
                return lines.join("\n");
            },
            "1 Step 1 applied\n2 Step 2 applied\n3 Step 3 stopped · conflict\n4 Step 4 waiting\n5 Step 5 waiting\n6 "
            "Step 6 waiting\n7 Step 7 waiting" },
        TextCase { "ResolvedWithRest", [] { return rebaseOverview(Stop {}).remaining(); },
            "commit 3 of 7: every conflict is resolved. Continue commits it and replays the 4 commits left." },
        TextCase { "OneFileNotStaged",
            [] {
                // Conflicts are settled but a tracked file has changes outside the index, so both
                // texts ask for staging instead of offering Continue.
                const RebaseOverview stop = withUnstaged({ "rb-notes.txt" });
                return stop.remaining() + "\n" + stop.continueHint();
            },
            "commit 3 of 7: rb-notes.txt has changes that are not staged. Git continues the rebase only once every "
            "change is staged: stage or discard them, then continue.\nContinue is available once every change is "
            "staged · 1 not staged" },
        TextCase { "FiveFilesNotStaged",
            [] {
                // As with the marker list of a merge, three names are shown and the rest counted:
                // 5 - 3 = 2 more.
                return withUnstaged({ "a", "b", "c", "d", "e" }).remaining();
            },
            "commit 3 of 7: a, b, c and 2 more have changes that are not staged. Git continues the rebase only once "
            "every change is staged: stage or discard them, then continue." },
        TextCase { "LastStepResolved",
            [] {
                // With `done` equal to the total of 7 the waiting list is empty, so the wording
                // changes from replaying the rest to finishing the rebase.
                const RebaseOverview last = rebaseOverview(Stop { .done = 7 });
                return last.remaining() + "\n" + last.continueHint();
            },
            "commit 7 of 7: every conflict is resolved. Continue commits it and finishes the rebase.\nContinue "
            "commits the last commit with this message and finishes the rebase." },
        TextCase { "ContinueWithRest", [] { return rebaseOverview(Stop {}).continueHint(); },
            "Continue commits commit 3 of 7 with this message, then replays the rest; a new conflict stops it here "
            "again." },
        TextCase { "StoppedForEdit",
            [] {
                const RebaseOverview edit = rebaseOverview(Stop { .edit = true });
                // Index 2 is step 3, the current one. Without conflicts its note is "ready to
                // continue"; the next case adds one open file and expects "stopped · edit".
                return edit.remaining() + "\n" + edit.steps().at(2).note;
            },
            "commit 3 of 7 stopped so you can edit it. Continue replays the rest.\nready to continue" },
        TextCase { "EditWithConflictNote", [] { return rebaseOverview(Stop { .edit = true }, 1).steps().at(2).note; },
            "stopped · edit" },
        TextCase { "Markers", [] { return rebaseOverview(Stop {}, 0, 2).remaining(); },
            "commit 3 of 7: 2 files still contain conflict markers." },
        TextCase { "FoldNotCommitted",
            [] {
                // The message typed in the view is not used for a repeated fold, so both the hint
                // and the caption say that the plan's message is kept.
                const RebaseOverview fold = rebaseOverview(Stop { .foldNotCommitted = true });
                return fold.remaining() + "\n" + fold.continueHint() + "\n" + fold.messageCaption();
            },
            "commit 3 of 7: Git could not fold it into the commit before it. Continue folds it again and replays the 4 "
            "commits left.\nContinue folds commit 3 of 7 into the commit before it with the message the plan gives, "
            "not this one.\nCommit 3 of 7 · the fold keeps the plan's message" },
        TextCase { "FoldRepeats",
            [] {
                // Here the message is set in Git's own editor, so the note and the caption point
                // to a terminal rather than to Continue.
                const RebaseOverview fold = rebaseOverview(Stop { .foldRepeats = true });
                return fold.remaining() + "\n" + fold.steps().at(2).note + "\n" + fold.messageCaption();
            },
            "commit 3 of 7: Git could not fold it into the commit before it. Finish it in a terminal or "
            "abort.\nfinish in a terminal\nCommit 3 of 7 · the message is set in Git's editor in a terminal" },
        TextCase { "PlanChanged",
            [] {
                // A plan changed outside the application also rules out Continue; the hint
                // explains this and names Abort as the other way out.
                const RebaseOverview fold = rebaseOverview(Stop { .planChanged = true });
                return fold.remaining() + "\n" + fold.continueHint();
            },
            "commit 3 of 7: Git could not fold it into the commit before it, and its plan was changed in a terminal. "
            "Finish the rebase there or abort.\nGit could not fold this commit into the one before it, and its plan "
            "was changed in a terminal since. Finish the rebase there, or Abort puts the branch back as it was." },
        TextCase { "Unsupported",
            [] {
                const RebaseOverview other = rebaseOverview(Stop { .limitation = QString("Continue it in Git.") });
                return other.direction() + "|" + other.remaining();
            },
            "|Continue it in Git." },
        TextCase { "UnsupportedWithoutLimitation",
            [] { return rebaseOverview(Stop { .limitation = std::nullopt }).remaining(); }, "" },
        TextCase { "Empty",
            [] {
                // Nine empty texts joined by bars give exactly eight bars, so any stray word from
                // one of them fails the case.
                const RebaseOverview& none = RebaseOverview::empty();
                return QStringList { none.step(), none.direction(), none.remaining(), none.progressText(),
                    none.sidebarCount(), none.sidebarTip(), none.messageCaption(), none.branch(), none.onto() }
                    .join("|");
            },
            "||||||||" }),
    Orvo::Tests::CaseName());

TEST(RebaseOverviewTest, ProgressAndStepStates)
{
    // At the first commit nothing is applied yet, so progress is (1 - 1) / 7 = 0.
    EXPECT_DOUBLE_EQ(rebaseOverview(Stop { .done = 1 }).progress(), 0.0);
    // Two applied commits of seven give 200 / 7, about 28.6.
    EXPECT_DOUBLE_EQ(rebaseOverview(Stop {}).progress(), 200.0 / 7);
    // With no steps the result is 0 rather than a division by zero. A merge overview without files
    // reports 100 instead.
    EXPECT_DOUBLE_EQ(RebaseOverview::empty().progress(), 0.0);
    EXPECT_TRUE(RebaseOverview::empty().steps().isEmpty());
    const QList<RebaseStepLine> lines = rebaseOverview(Stop {}, 2).steps();
    // ASSERT ends the test on a wrong size, because the at() calls below need those elements to
    // exist.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines.at(1).isApplied());
    EXPECT_TRUE(lines.at(2).isCurrent());
    EXPECT_TRUE(lines.at(3).isWaiting());
    EXPECT_TRUE(rebaseOverview(Stop {}, 1).showsFileStatusBanner());
    // One file is in conflict in both checks; the limitation alone hides the banner.
    EXPECT_FALSE(rebaseOverview(Stop { .limitation = QString("x") }, 1).showsFileStatusBanner());
}

} // namespace
