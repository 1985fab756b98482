/*
 * Holds the merge view texts and the outcome sentences for merge and pull to their exact wording.
 * The view texts are checked one by one, while the outcomes go through a table of actual and
 * expected strings that a single loop compares.
 */
#include "Domain/Presentation/Text/MergeOutcomeText.h"
#include "Domain/Presentation/Text/MergeText.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

TEST(MergeTextTest, TooLargeNamesTheLimitInMegabytes)
{
    // The limit is written out in the expected text, so changing the size the function reports has
    // to be matched here.
    EXPECT_EQ(MergeText::tooLarge(), "This file is larger than 2 MB. Use a side, the editor or the merge tool.");
}

TEST(MergeTextTest, UseSideTipNamesTheSide)
{
    EXPECT_EQ(MergeText::useSideTip("theirs"), "Take theirs for the whole file, and stage it");
}

} // namespace

namespace {

TEST(MergeOutcomeTextTest, SentencesOfBothKinds)
{
    // merge() and pull() each give a set of sentences with the same member names, which is why
    // changed appears twice with different words: the pull version must also say that the fetch
    // completed. Every entry is a QString value built before the loop starts.
    const std::tuple<QString, QString> table[] = {
        { Orvo::Domain::MergeOutcomeText::merge().fastForward,
            "Merge completed as a fast-forward. No merge commit was created." },
        { Orvo::Domain::MergeOutcomeText::pull().changed,
            "Fetch completed, but the branch, index, working tree or remote changed. Review the refreshed state before "
            "pulling again." },
        { Orvo::Domain::MergeOutcomeText::merge().changed,
            "The repository changed before merge. Review it and retry." },
        { Orvo::Domain::MergeOutcomeText::incomingLfs("pull"),
            "The incoming commits contain Git LFS files, and Git LFS is not set up for Git. Install Git LFS if it is "
            "missing, run git lfs install, then pull again." },
        { Orvo::Domain::MergeOutcomeText::alreadyContains("main", "feature/x"),
            "main already contains feature/x. Nothing was merged." },
        { Orvo::Domain::MergeOutcomeText::mergeCommitAfterInterruption(),
            "Merge commit completed and was verified after interruption." },
        { Orvo::Domain::MergeOutcomeText::fastForwardAfterInterruption(),
            "Fast-forward completed and was verified after interruption." },
        { Orvo::Domain::MergeOutcomeText::rejected(),
            "Merge was rejected. The branch and working tree are unchanged." },
        { Orvo::Domain::MergeOutcomeText::readyToSign(),
            "The merge is ready: finish it once the key can sign, or abort it." },
    };
    // EXPECT_EQ does not stop at a mismatch, so one run reports every row that differs.
    for (const auto& [text, expected] : table)
        EXPECT_EQ(text, expected);
}

} // namespace
