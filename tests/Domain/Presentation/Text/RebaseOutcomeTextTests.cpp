/*
 * Pins the messages for rebases that did not start, could not go on or could not be verified.
 * Apart from the first, which takes two branch names, the functions have no arguments, so each
 * case simply compares a fixed sentence. Many of the texts carry instructions on what to stage,
 * continue or abort, which makes their exact wording matter to someone whose rebase has stopped
 * halfway.
 */
#include "Domain/Presentation/Text/RebaseOutcomeText.h"
#include "Support/TextCases.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::TextCase;
using Orvo::Tests::TextCaseTest;

namespace {

// Gives these cases their own suite, while the comparison stays in the shared base.
class RebaseOutcomeTextTest : public TextCaseTest { };

// Runs once for each row of the table below, and the row's name tells which sentence failed.
TEST_P(RebaseOutcomeTextTest, ReadsExactly)
{
    check();
}

// Several neighbouring cases look alike but call for different actions. The three fold failures
// separate a plan changed in a terminal, a message that would be repeated and changes that are not
// staged. Skipping has its own text, because the plan would fold the commit again. The two edit
// stop texts differ in where the unstaged changes came from: the second says they appeared during
// the amend, and so offers discarding as well as staging.
INSTANTIATE_TEST_SUITE_P(RebaseOutcomeText, RebaseOutcomeTextTest,
    testing::Values(
        TextCase { "already_contains", [] { return RebaseOutcomeText::alreadyContains("topic", "origin/main"); },
            "topic already contains origin/main. Nothing was rebased." },
        TextCase { "onto_missing", [] { return RebaseOutcomeText::ontoMissing(); },
            "The commit to rebase onto is no longer available. Review the branches and try again." },
        TextCase { "not_started", [] { return RebaseOutcomeText::notStarted(); },
            "Git did not start the rebase. Review Details for its reason." },
        TextCase { "not_continued", [] { return RebaseOutcomeText::notContinued(); },
            "Git did not continue the rebase. Review Details for its reason." },
        TextCase { "not_skipped", [] { return RebaseOutcomeText::notSkipped(); },
            "Git did not skip the commit. Review Details for its reason." },
        TextCase { "plan_stale", [] { return RebaseOutcomeText::planStale(); },
            "The branch no longer has exactly the commits the plan lists. Refresh and try again." },
        TextCase { "fold_plan_changed", [] { return RebaseOutcomeText::foldPlanChanged(); },
            "Git could not fold this commit into the one before it, and its plan was changed in a terminal since. "
            "Finish the rebase there, or Abort puts the branch back as it was." },
        TextCase { "fold_repeats_message", [] { return RebaseOutcomeText::foldRepeatsMessage(); },
            "Git could not fold this commit into the one before it, and folding it again adds its message a second "
            "time. In a terminal, run git commit --amend --no-edit if changes are staged, then git rebase --continue, "
            "and delete the repeated message in the editor Git opens; or Abort puts the branch back as it was." },
        TextCase { "fold_needs_staged", [] { return RebaseOutcomeText::foldNeedsStaged(); },
            "Git folds only staged changes into the commit before. Stage or discard the changes that are not staged, "
            "then continue." },
        TextCase { "skip_folds_again", [] { return RebaseOutcomeText::skipFoldsAgain(); },
            "Git could not fold this commit into the one before it, and skipping it would fold it again from the "
            "plan. Continue folds it, or Abort puts the branch back as it was." },
        TextCase { "edit_stop_unstaged", [] { return RebaseOutcomeText::editStopUnstaged(); },
            "Git continues an edit stop only once every change is staged. Stage the changes that are not staged, "
            "then continue." },
        TextCase { "amend_left_unstaged", [] { return RebaseOutcomeText::amendLeftUnstaged(); },
            "Changes that are not staged were made while the commit was amended, as a hook may make them. Git "
            "continues an edit stop only once every change is staged: stage or discard them, then continue." },
        TextCase { "unverified", [] { return RebaseOutcomeText::unverified(); },
            "The rebase stopped or finished, but its outcome could not be verified. Review the branch in your Git "
            "tools before continuing." },
        TextCase { "abort_not_verified", [] { return RebaseOutcomeText::abortNotVerified(); },
            "The rebase abort could not be verified. Review the branch and working files in your Git tools before "
            "continuing." }),
    Orvo::Tests::CaseName());

} // namespace
