/*
 * Checks how rebase progress, the target and the reason for a stop are worded, first from plain
 * arguments and then from one sample rebase that several sentences share.
 */
#include "Domain/Presentation/Text/RebaseText.h"
#include "Support/Edited.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::edited;

namespace {

TEST(RebaseTextTest, StepStopAndUpstream)
{
    EXPECT_EQ(RebaseText::step(3, 7), "commit 3 of 7");
    // Numbers in progress texts are not grouped, unlike the commit counts in the history.
    EXPECT_EQ(RebaseText::step(1234, 10000), "commit 1234 of 10000");
    EXPECT_EQ(RebaseText::stop("commit 3 of 5", "abc1234", "Fix it"), "commit 3 of 5 · abc1234 Fix it");
    // Zero commits leaves the bare branch name, one is named singly and three become a range.
    EXPECT_EQ(RebaseText::upstream("main", 0), "main");
    EXPECT_EQ(RebaseText::upstream("main", 1), "main + commit 1");
    EXPECT_EQ(RebaseText::upstream("main", 3), "main + commits 1–3");
}

TEST(RebaseTextTest, SentencesAboutARunningRebase)
{
    // Two commits done and one to do make "commit 2 of 3", and the forty-character target is cut
    // to seven.
    const RepositoryRebase rebase { .branch = QString("topic"),
        .onto = QString(40, u'f'),
        .linesDone = 2,
        .done = { RebaseCommit { .action = "pick", .id = "1", .subject = "a" },
            RebaseCommit { .action = "pick", .id = "2", .subject = "b" } },
        .todo = { RebaseCommit { .action = "pick", .id = "3", .subject = "c" } } };
    EXPECT_EQ(RebaseText::rebasing(rebase), "Rebasing topic onto fffffff");
    EXPECT_EQ(RebaseText::rebased("topic", "main"), "Rebased topic onto main.");
    EXPECT_EQ(RebaseText::aborted("topic"), "Rebase aborted. topic is back where it was before the rebase.");
    EXPECT_EQ(RebaseText::stopped(rebase, true),
        "The rebase stopped at commit 2 of 3. Resolve its conflicts, then continue.");
    EXPECT_EQ(RebaseText::stopped(rebase, false),
        "The rebase stopped at commit 2 of 3 without a conflict. Review Details for Git's reason, then continue.");
    // The edit stop wins even though the conflict argument is true. The change is made on a copy,
    // so the shared sample stays as it was.
    EXPECT_EQ(RebaseText::stopped(edited(rebase, [&](auto& copy) { copy.stoppedForEdit = true; }), true),
        "The rebase stopped at commit 2 of 3 so you can edit it.");
}

} // namespace
