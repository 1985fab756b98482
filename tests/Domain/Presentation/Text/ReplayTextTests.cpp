/*
 * Checks the sentences shown for reset, revert, cherry-pick and history rewriting, and the word
 * set shared by a cherry-pick or revert in progress. One fixture and one test body serve five
 * tables, told apart by their instantiation prefix, so "Title" can appear in several of them
 * without a clash. Lists are flattened into one string with '|' so they fit the same
 * one-text-per-row form. Equality of the word set is not a text, so it has a plain test of its own
 * at the end.
 */
#include "Domain/Presentation/Text/CherryPickText.h"
#include "Domain/Presentation/Text/PickWords.h"
#include "Domain/Presentation/Text/ResetText.h"
#include "Domain/Presentation/Text/RevertText.h"
#include "Domain/Presentation/Text/RewriteText.h"

#include "Support/ObjectIds.h"
#include "Support/TextCases.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::sampleObjectId;
using Orvo::Tests::TextCase;

namespace {

// Builds the list of untracked paths for the hard-reset rows: a count of 3 gives f1.txt, f2.txt,
// f3.txt in that order. The expected sentences quote these names, so the pattern and the order are
// part of what those rows compare. A count of zero or less skips the loop and returns an empty
// list.
QList<GitPath> untrackedTextFiles(int count)
{
    QList<GitPath> list;
    // Counting from 1 makes the last name equal the count, so the row with five files ends at
    // f5.txt and its "2 more" stands for f4.txt and f5.txt.
    for (int i = 1; i <= count; ++i)
        list.append(GitPath::fromText(QStringLiteral("f%1.txt").arg(i)));
    return list;
}

// Shared by all five tables below, which is why their prefixes must differ: GoogleTest needs each
// prefix to be unique within a suite, while row names need to be unique only inside their own
// table.
class ReplayTexts : public Orvo::Tests::TextCaseTest { };

TEST_P(ReplayTexts, AreExactAndInvariant)
{
    check();
}

// The hard-loss rows walk through the list wording: no file gives only "Untracked files stay.",
// one is named in a singular sentence, three are all named, and five name the first three and then
// count the rest, 5 - 3 = 2 more. Counts of 1 take the singular and 0 takes the plural, as in "0
// commits". The 1204 rows show that no thousands separator is inserted. The mode cast from 9
// matches no named mode in this table and must give the same sentence as Hard.
INSTANTIATE_TEST_SUITE_P(Reset, ReplayTexts,
    testing::Values(TextCase { "DistanceUnreadable", [] { return ResetText::distanceUnreadable("main"); },
                        "How far main would go back could not be read. Refresh and try again." },
        TextCase { "Title", [] { return ResetText::title("main", "abc1234"); }, "Reset main to abc1234?" },
        TextCase { "NotOnBranch", [] { return ResetText::notOnBranch("abc1234", "main"); },
            "Commit abc1234 is not in the history of main. A reset moves main back to one of its own commits." },
        TextCase { "SummaryOne", [] { return ResetText::summary("main", 1, "abc1234", "def5678"); },
            "main moves back 1 commit, from abc1234 to def5678." },
        TextCase { "SummaryNone", [] { return ResetText::summary("main", 0, "abc1234", "abc1234"); },
            "main moves back 0 commits, from abc1234 to abc1234." },
        TextCase { "SummaryMany", [] { return ResetText::summary("main", 1204, "abc1234", "def5678"); },
            "main moves back 1204 commits, from abc1234 to def5678." },
        TextCase { "PushedOne", [] { return ResetText::pushed(1, "origin/main"); },
            "1 of these commits is already on origin/main; a Pull would bring it back." },
        TextCase { "PushedMany", [] { return ResetText::pushed(1204, "origin/main"); },
            "1204 of these commits are already on origin/main; a Pull would bring them back." },
        TextCase { "HardLossNothing", [] { return ResetText::hardLoss(0, {}); },
            "No uncommitted change is lost. Untracked files stay." },
        TextCase { "HardLossOneFileOneUntracked", [] { return ResetText::hardLoss(1, untrackedTextFiles(1)); },
            "1 changed file loses its uncommitted changes for good. The untracked file f1.txt is lost for good: the "
            "commit has a file in its place. Other untracked files stay." },
        TextCase { "HardLossThreeUntracked", [] { return ResetText::hardLoss(2, untrackedTextFiles(3)); },
            "2 changed files lose their uncommitted changes for good. 3 untracked files are lost for good, as the "
            "commit has files in their place: f1.txt, f2.txt, f3.txt. Other untracked files stay." },
        TextCase { "HardLossFiveUntracked", [] { return ResetText::hardLoss(0, untrackedTextFiles(5)); },
            "No uncommitted change is lost. 5 untracked files are lost for good, as the commit has files in their "
            "place: f1.txt, f2.txt, f3.txt and 2 more. Other untracked files stay." },
        TextCase { "DoneSoft", [] { return ResetText::done("main", "abc1234", ResetMode::Soft); },
            "main reset to abc1234; the changes after it are staged." },
        TextCase { "DoneMixed", [] { return ResetText::done("main", "abc1234", ResetMode::Mixed); },
            "main reset to abc1234; the changes after it are in the working tree." },
        TextCase { "DoneHard", [] { return ResetText::done("main", "abc1234", ResetMode::Hard); },
            "main reset to abc1234; the working tree matches it." },
        TextCase { "DoneUnknownModeWordsHard",
            [] { return ResetText::done("main", "abc1234", static_cast<ResetMode>(9)); },
            "main reset to abc1234; the working tree matches it." },
        TextCase { "NotVerified", [] { return ResetText::notVerified(); },
            "The reset could not be verified. Review the branch and the working tree before continuing." },
        TextCase { "Interrupted", [] { return ResetText::interrupted(); },
            "The reset was interrupted before anything changed." },
        TextCase {
            "NotReset", [] { return ResetText::notReset(); }, "Git did not reset the branch. See the details below." }),
    Orvo::Tests::CaseName {});

// The title takes a full object id and shortens it to seven digits, while the other functions
// receive hashes already cut to length and print them as given. A missing branch is worded as "the
// current commit". The stopped rows change two words together: 1 gives "file" and "Resolve it",
// 1204 gives "files" and "Resolve them".
INSTANTIATE_TEST_SUITE_P(Revert, ReplayTexts,
    testing::Values(TextCase { "Title", [] { return RevertText::title(sampleObjectId); }, "Revert commit 0123456?" },
        TextCase { "QuestionOnBranch", [] { return RevertText::question(QString("main"), "Fix it"); },
            "A new commit on top of main undoes “Fix it”. The commit itself stays in the history." },
        TextCase { "QuestionDetached", [] { return RevertText::question(std::nullopt, "Fix it"); },
            "A new commit on top of the current commit undoes “Fix it”. The commit itself stays in the history." },
        TextCase { "AlreadyUndone", [] { return RevertText::alreadyUndone("abc1234"); },
            "Nothing to revert: the changes of abc1234 are already undone here." },
        TextCase { "Reverted", [] { return RevertText::reverted("abc1234", "def5678"); },
            "Commit abc1234 reverted: the new commit def5678 undoes it." },
        TextCase { "StoppedOne", [] { return RevertText::stopped("abc1234", 1); },
            "Reverting abc1234 stopped at 1 conflicted file. Resolve it, then finish the revert." },
        TextCase { "StoppedMany", [] { return RevertText::stopped("abc1234", 1204); },
            "Reverting abc1234 stopped at 1204 conflicted files. Resolve them, then finish the revert." }),
    Orvo::Tests::CaseName {});

// The stopped rows use 1 and 2, the two sides of the step from singular to plural. In the
// already-on rows only the place changes between a named branch and std::nullopt; the advice about
// reverting the revert stays the same.
INSTANTIATE_TEST_SUITE_P(CherryPick, ReplayTexts,
    testing::Values(
        TextCase { "Title", [] { return CherryPickText::title(sampleObjectId); }, "Cherry-pick commit 0123456?" },
        TextCase { "QuestionDetached", [] { return CherryPickText::question(std::nullopt, "Fix it"); },
            "A new commit on top of the current commit applies “Fix it” again. The original commit stays where it "
            "is." },
        TextCase { "AlreadyOnBranch", [] { return CherryPickText::alreadyOnBranch("abc1234", QString("main")); },
            "Commit abc1234 is already on main. To bring back a reverted commit, revert its revert." },
        TextCase { "AlreadyOnDetached", [] { return CherryPickText::alreadyOnBranch("abc1234", std::nullopt); },
            "Commit abc1234 is already on the current commit. To bring back a reverted commit, revert its revert." },
        TextCase { "NothingToApply", [] { return CherryPickText::nothingToApply("abc1234"); },
            "Nothing to apply: the changes of abc1234 are already here." },
        TextCase { "Picked", [] { return CherryPickText::picked("abc1234", "def5678"); },
            "Commit abc1234 cherry-picked: the new commit def5678 applies it." },
        TextCase { "StoppedOne", [] { return CherryPickText::stopped("abc1234", 1); },
            "Cherry-picking abc1234 stopped at 1 conflicted file. Resolve it, then finish the cherry-pick." },
        TextCase { "StoppedTwo", [] { return CherryPickText::stopped("abc1234", 2); },
            "Cherry-picking abc1234 stopped at 2 conflicted files. Resolve them, then finish the cherry-pick." }),
    Orvo::Tests::CaseName {});

// A single commit is named alone, "1 commit: 0123456", while more give a range that ends at the
// tip. The casts to 7 and -1 lie on either side of the valid actions 0 to 4, and both must fall
// back to the wording of Pick, the action that keeps a commit unchanged.
INSTANTIATE_TEST_SUITE_P(Rewrite, ReplayTexts,
    testing::Values(
        TextCase { "NotOnBranch", [] { return RewriteText::notOnBranch("abc1234", "main"); },
            "Commit abc1234 is not in the history of main. Only the current branch's own commits can be edited." },
        TextCase { "ShallowStart", [] { return RewriteText::shallowStart("abc1234"); },
            "The commit before abc1234 is not in this shallow clone, so editing from here would start the branch "
            "anew without its older history. Choose a newer commit, or fetch the full history in Git." },
        TextCase { "Rewritten", [] { return RewriteText::rewritten("main"); }, "Edited the commits of main." },
        TextCase { "SubtitleOne", [] { return RewriteText::subtitle(1, sampleObjectId); }, "1 commit: 0123456" },
        TextCase { "SubtitleMany", [] { return RewriteText::subtitle(1204, sampleObjectId); },
            "1204 commits, from 0123456 to the tip" },
        TextCase { "PushedOne", [] { return RewriteText::pushed(1, "origin/main"); },
            "1 of these commits is already on origin/main; after the edit, a push will have to replace it there." },
        TextCase { "PushedMany", [] { return RewriteText::pushed(3, "origin/main"); },
            "3 of these commits are already on origin/main; after the edit, a push will have to replace them "
            "there." },
        TextCase { "NameOutOfRangeIsPick", [] { return RewriteText::name(static_cast<RewriteAction>(7)); }, "Pick" },
        TextCase { "HintOutOfRangeIsPick", [] { return RewriteText::hint(static_cast<RewriteAction>(-1)); },
            "Keep the commit as it is" },
        TextCase { "Choices",
            [] {
                // Puts every offered choice into one text, so the row pins the numeric value,
                // name, hint and position of each. Inserting or reordering an action shifts the
                // leading numbers and fails this row even when no wording changed.
                QStringList rows;
                for (const RewriteChoice& choice : RewriteText::choices())
                    rows.append(
                        QString::number(static_cast<int>(choice.action)) + ' ' + choice.name + ": " + choice.hint);
                // None of the expected names or hints contains '|', so the separator marks the row
                // boundaries without ambiguity.
                return rows.join('|');
            },
            "0 Pick: Keep the commit as it is|1 Reword: Keep the commit with a new message|2 Squash: Join it into "
            "the commit above, messages together|3 Fixup: Join it into the commit above, dropping its message|4 "
            "Drop: Leave the commit out" }),
    Orvo::Tests::CaseName {});

INSTANTIATE_TEST_SUITE_P(PickWords, ReplayTexts,
    testing::Values(
        TextCase { "CherryPick",
            [] {
                // Joins eight texts in a fixed order, so the expected string has seven separators
                // and a mismatch can be placed by counting them. Swapping two calls here means
                // swapping the same two parts below.
                const PickWords words { .operation = RepositoryOperation::CherryPick };
                return QStringList { words.title(), words.finishAction(), words.finishHint(), words.abortAction(),
                    words.abortTitle(), words.abortQuestion(), words.keepAction(), words.confirmAbortAction() }
                    .join('|');
            },
            "Cherry-pick in progress|Finish cherry-pick|Finishing commits the cherry-pick with the message Git "
            "prepared for it.|Abort cherry-pick…|Abort this cherry-pick?|Git puts the branch and its files back as "
            "they were before the cherry-pick. Resolutions made so far are discarded.|Keep cherry-pick|Abort this "
            "cherry-pick" },
        TextCase { "Revert",
            [] {
                // Samples three of the texts for the other operation, enough to show that the
                // operation's name is replaced in the title, the finish action and the keep
                // action.
                const PickWords words { .operation = RepositoryOperation::Revert };
                return words.title() + '|' + words.finishAction() + '|' + words.keepAction();
            },
            "Revert in progress|Finish revert|Keep revert" }),
    Orvo::Tests::CaseName {});

// Compares separately built objects, so equality has to come from the stored operation and not
// from identity.
TEST(PickWordsTest, EqualByOperation)
{
    const PickWords pick { .operation = RepositoryOperation::CherryPick };
    const PickWords revert { .operation = RepositoryOperation::Revert };
    EXPECT_EQ(pick, (PickWords { .operation = RepositoryOperation::CherryPick }));
    EXPECT_EQ(revert, (PickWords { .operation = RepositoryOperation::Revert }));
    // Needed next to the two equality checks: a comparison that returned true for everything would
    // pass those and fail here.
    EXPECT_NE(pick, revert);
}

} // namespace
