/*
 * Pins the exact wording of the texts about synchronizing a branch with its remote, together with
 * the yes-or-no rules behind them. The texts sit in one table of cases: a name, a lambda that
 * builds the text, and the string expected back. The builders at the top turn a few numbers or a
 * branch name into complete inputs, so a case states only what matters to it. Some expected
 * strings quote values set in those builders, so a change there has to be matched in the table.
 * The separate tests at the end cover rules that do not come down to one string.
 */
#include "Domain/Presentation/Text/SyncOutcomeText.h"
#include "Domain/Presentation/Text/TransportText.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Views/Sync/ForcePushSummary.h"
#include "Domain/Views/Sync/SyncCounts.h"
#include "Domain/Views/Sync/SyncTarget.h"
#include "Domain/Views/Sync/SyncText.h"
#include "Support/Edited.h"

#include "Support/TextCases.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::TextCase;

namespace {

// Expected texts refer to this branch in two forms: warnings and titles say origin/main, while the
// push destination shows the full refs/heads/main.
const SyncBranch mainSyncBranch { .sourceRef = "refs/heads/main", .trackingRef = "refs/remotes/origin/main" };
// A branch with no tracking ref. With isNew set, the texts say it is not on the remote yet instead
// of showing counts.
const SyncBranch newBranch { .sourceRef = "refs/heads/topic", .isNew = true };

// The counts are optional so that a case can leave one unknown with std::nullopt. The fetch and
// push addresses differ on purpose of telling them apart: a text that showed the wrong one would
// fail. The tracking head is forty c's, which the force push confirmation shortens to ccccccc.
RepositorySyncState state(std::optional<int> ahead, std::optional<int> behind, bool rewritten = false)
{
    return RepositorySyncState {
        .remote = SyncRemote { .name = "origin",
            .fetchAddress = "https://example.com/fetch.git",
            .pushAddress = "https://example.com/push.git" },
        .branch = mainSyncBranch,
        .ahead = ahead,
        .behind = behind,
        .trackingHead = QString(40, u'c'),
        .rewritten = rewritten,
    };
}

// Starts from a default snapshot and sets only the root, branch and head. The result is a shared
// pointer to const, which ForcePushSummary takes as it is and the SyncTarget calls dereference.
// The head is forty a's, so it cannot be confused with the c's of the tracking head.
std::shared_ptr<const RepositorySnapshot> onBranch(const QString& branch)
{
    return std::make_shared<const RepositorySnapshot>(Orvo::Tests::edited(RepositorySnapshot(), [&](auto& s) {
        s.root = "/repo";
        s.branch = branch;
        s.head = QString(40, u'a');
    }));
}

// A fixed moment handed to SyncCounts::from() in place of the system clock, so the results do not
// change with the day the tests run. The fetched-time test relies on this being 7 March.
const QDateTime now(QDate(2024, 3, 7), QTime(14, 5), Qt::UTC);

class SyncTexts : public Orvo::Tests::TextCaseTest { };

// The body only calls the inherited check(), so a new text is covered by adding a row below, not
// by writing another test.
TEST_P(SyncTexts, AreExactAndInvariant)
{
    check();
}

// Counts are written without digit grouping (1234, 56789), whatever the locale. One missing count
// makes the whole description unknown: with 2 ahead and no behind count, the 2 is not shown
// either. Button labels leave out a zero, so 0 behind gives "Pull" and 3 behind gives "Pull · 3".
INSTANTIATE_TEST_SUITE_P(Sync, SyncTexts,
    testing::Values(
        TextCase { "DescribeZeroZero", [] { return SyncCounts::describe(state(0, 0)); }, "↑ 0 ahead  ·  ↓ 0 behind" },
        TextCase { "DescribeLarge", [] { return SyncCounts::describe(state(1234, 56789)); },
            "↑ 1234 ahead  ·  ↓ 56789 behind" },
        TextCase { "DescribeWithoutBehind", [] { return SyncCounts::describe(state(2, std::nullopt)); },
            "Ahead / behind unknown" },
        TextCase { "DescribeNewBranch",
            [] {
                // The counts stay at 0 and 0 here to show that a new branch takes precedence over
                // them: the text names the branch and the remote, not "0 ahead".
                RepositorySyncState fresh = state(0, 0);
                fresh.branch = newBranch;
                return SyncCounts::describe(fresh);
            },
            "topic is not on origin yet" },
        TextCase { "EmptyCounts", [] { return SyncCounts::empty().text; }, "Ahead / behind unknown" },
        TextCase {
            "PullLabelZero", [] { return SyncCounts::from(state(0, 0), std::nullopt, now).pullLabel(); }, "Pull" },
        TextCase {
            "PullLabelThree", [] { return SyncCounts::from(state(0, 3), std::nullopt, now).pullLabel(); }, "Pull · 3" },
        TextCase {
            "PushLabelTwo", [] { return SyncCounts::from(state(2, 0), std::nullopt, now).pushLabel(); }, "Push · 2" },
        TextCase { "NotFetched", [] { return SyncCounts::from(state(0, 0), std::nullopt, now).fetchedText; }, "" },
        TextCase { "PullTip", [] { return SyncCounts::from(state(1, 1), std::nullopt, now).pullTip(); },
            "Fetch and merge the selected branch. Requires clean working files and index (Ctrl+Shift+L)." },
        TextCase { "PullTipRewritten", [] { return SyncCounts::from(state(1, 1, true), std::nullopt, now).pullTip(); },
            "Pull is off: this branch was rewritten after it was pushed, so pulling would merge its old commits from "
            "origin/main back in. To replace origin/main, use Force push with lease in File status." },
        TextCase { "EmptyTargetWithAddress",
            [] {
                // The remote is passed by pointer because having none is a valid input. The next
                // row passes nullptr and gets a prompt to choose one. The address is dereferenced
                // in both rows, so it must be set even when there is no remote.
                const SyncRemote remote { .name = "origin", .fetchAddress = "git@example.com:a.git" };
                return *SyncTarget::empty(&remote).fetchAddress;
            },
            "git@example.com:a.git" },
        TextCase {
            "EmptyTargetWithoutRemote", [] { return *SyncTarget::empty(nullptr).fetchAddress; }, "Choose a remote" },
        TextCase { "EmptyTargetDestination", [] { return SyncTarget::empty(nullptr).pushDestination; },
            "Choose a remote and upstream branch" },
        TextCase { "Destination", [] { return SyncTarget::from(*onBranch("main"), state(0, 0)).pushDestination; },
            "main → refs/heads/main\nhttps://example.com/push.git" },
        TextCase { "DestinationWithoutBranch",
            [] {
                // Only the branch is removed and the remote stays, so the text asks for the
                // upstream branch alone. Compare the row above with neither, which asks for both.
                RepositorySyncState none = state(0, 0);
                none.branch.reset();
                return SyncTarget::destination(*onBranch("main"), none);
            },
            "Choose an upstream branch" },
        TextCase { "PushWarning", [] { return SyncTarget::pushWarning(*onBranch("work"), state(0, 0)); },
            "Push sends work into origin/main." },
        TextCase { "PushWarningNewBranch",
            [] {
                // The warning is about sending a branch into an existing one of another name, as
                // work into origin/main does. A branch that is still to be created yields an empty
                // text, although work and topic differ too.
                RepositorySyncState fresh = state(0, 0);
                fresh.branch = newBranch;
                return SyncTarget::pushWarning(*onBranch("work"), fresh);
            },
            "" },
        TextCase { "ForcePushTextOne",
            [] { return ForcePushSummary { .state = state(1, 1, true), .snapshot = onBranch("main") }.text(); },
            "It was rewritten after it was pushed: 1 commit here is new to the remote, and 1 there is no longer part "
            "of it. Pushing replaces the remote branch; anyone who already pulled it has to reset it." },
        TextCase { "ForcePushTextMany",
            [] { return ForcePushSummary { .state = state(3, 2, true), .snapshot = onBranch("main") }.text(); },
            "It was rewritten after it was pushed: 3 commits here are new to the remote, and 2 there are no longer "
            "part of it. Pushing replaces the remote branch; anyone who already pulled it has to reset it." },
        TextCase { "ForcePushTitles",
            [] {
                // One summary supplies all three texts, joined with "|", so the row also shows
                // that they agree on the branch names.
                const ForcePushSummary summary { .state = state(1, 1, true), .snapshot = onBranch("main") };
                return summary.title() + "|" + summary.confirmTitle() + "|" + summary.confirmText();
            },
            "main no longer matches origin/main|Replace origin/main with main?|Orvo replaces it only while it is "
            "still at ccccccc, where your last fetch saw it. If someone pushed since, nothing is sent." },
        TextCase { "ForcePushAbsent",
            [] {
                // A default summary has no snapshot, remote or branch. The names become empty
                // while the surrounding words and spaces stay, hence the leading space in the
                // expected title, and ahead() gives 0. The text methods must therefore cope with a
                // null snapshot.
                const ForcePushSummary summary;
                return summary.title() + "|" + summary.confirmText() + "|" + QString::number(summary.ahead());
            },
            " no longer matches |Orvo replaces it only while it is still at , where your last fetch saw it. If "
            "someone pushed since, nothing is sent.|0" },
        TextCase { "BranchLabelNew", [] { return SyncText::branchLabel(newBranch); }, "topic · new branch" },
        TextCase { "TooManyBranches", [] { return SyncText::tooManyBranches(); },
            "More than 5,000 upstream branches. Narrow the remote fetch configuration in Git." },
        TextCase { "StateUnsupported", [] { return SyncOutcomeText::stateUnsupported("publishing"); },
            "The repository changed or has an unsupported state. Refresh and review before publishing." },
        TextCase { "DestinationUnreadable", [] { return SyncOutcomeText::destinationUnreadable("No route."); },
            "The push destination could not be read. No route. Nothing was sent." },
        TextCase { "OverlappingNames", [] { return SyncOutcomeText::overlappingNames("a", "a/b"); },
            "The names of remotes a and a/b overlap, so their remote-tracking branches mix. Rename one of them "
            "before synchronizing." },
        TextCase { "ServerSilent", [] { return SyncOutcomeText::serverSilent(); },
            "The server sent nothing for 2 minutes, so Orvo stopped waiting. Check the connection or the sign-in, "
            "then try again." },
        TextCase { "MappingCount", [] { return SyncOutcomeText::mappingCount(); },
            "A remote needs between 1 and 32 supported branch fetch mappings." },
        TextCase { "OneTagClobbered", [] { return TransportText::tagsWouldBeClobbered({ "v1" }); },
            "The remote's tag v1 differs from the tag of that name here, and this remote's tagOpt setting --tags "
            "makes every fetch take all of its tags, so nothing was fetched. Delete the tag here to take the "
            "remote's, or remove the tagOpt setting." },
        TextCase { "TagsClobbered",
            [] {
                // Two names switch the whole sentence to the plural, not just the noun: "differs"
                // becomes "differ", "that name" becomes "those names" and "the tag" becomes "those
                // tags". The names are joined with a comma and a space.
                return TransportText::tagsWouldBeClobbered({ "v1", "v2" });
            },
            "The remote's tags v1, v2 differ from the tags of those names here, and this remote's tagOpt setting "
            "--tags makes every fetch take all of its tags, so nothing was fetched. Delete those tags here to take "
            "the remote's, or remove the tagOpt setting." },
        TextCase { "OneSubmoduleNotPushed", [] { return TransportText::submodulesNotPushed({ "lib" }); },
            "Push submodule lib first. This branch records a commit of it that none of its remotes has, so others "
            "could not fetch that commit." },
        TextCase { "SubmodulesNotPushed",
            [] {
                // The plural changes the pronouns as well: "a commit of it" becomes "commits of
                // them", and "that commit" becomes "those commits".
                return TransportText::submodulesNotPushed({ "lib", "doc" });
            },
            "Push submodules lib, doc first. This branch records commits of them that none of their remotes has, so "
            "others could not fetch those commits." }),
    Orvo::Tests::CaseName());

// The upstream is reported as rewritten only when there are commits on both sides and the
// rewritten flag is set. With 1 ahead and 0 behind, the flag alone is not enough.
TEST(SyncCountsTest, RewrittenUpstreamOnlyWhenDivergedAndRewritten)
{
    EXPECT_EQ(SyncCounts::from(state(1, 1, true), std::nullopt, now).rewrittenUpstream, QString("origin/main"));
    EXPECT_FALSE(SyncCounts::from(state(1, 0, true), std::nullopt, now).rewrittenUpstream.has_value());
    EXPECT_FALSE(SyncCounts::from(state(1, 1, false), std::nullopt, now).rewrittenUpstream.has_value());
    EXPECT_TRUE(SyncCounts::from(state(0, 3), std::nullopt, now).suggestsPull());
    // Being 3 behind would normally suggest a pull, as the line above shows for 0 ahead. A
    // rewritten, diverged branch must not, which fits the tip saying that pull is off.
    EXPECT_FALSE(SyncCounts::from(state(1, 3, true), std::nullopt, now).suggestsPull());
    EXPECT_FALSE(SyncCounts::empty().hasPushCount());
}

TEST(SyncCountsTest, FetchedTimeIsTheLocalClockToday)
{
    // Held in a named variable so that it lasts until the end of the test, since the expected
    // texts depend on the local time.
    Orvo::Tests::ForeignCulture culture;
    // Berlin is one hour ahead of UTC in March.
    const QDateTime fetched(QDate(2024, 3, 7), QTime(13, 4), Qt::UTC);
    // The stored 13:04 UTC becomes 14:04 on the local clock. It falls on the same day as now, so
    // the time is enough. One day earlier, the date is put in front in year-month-day form.
    EXPECT_EQ(SyncCounts::from(state(0, 0), fetched, now).fetchedText, "Fetched 14:04");
    EXPECT_EQ(SyncCounts::from(state(0, 0), fetched.addDays(-1), now).fetchedText, "Fetched 2024-03-06 14:04");
}

TEST(SyncTextTest, FilterIsTrimmedAndIgnoresCase)
{
    const SyncBranch branch { .sourceRef = "refs/heads/main" };
    // A filter that is empty after trimming matches every branch, and "ai" shows that a match may
    // start inside the name main.
    const std::pair<QString, bool> table[] = {
        { "  MAIN ", true },
        { "", true },
        { "   ", true },
        { "ai", true },
        { "topic", false },
    };
    for (const auto& [filter, matches] : table)
        EXPECT_EQ(SyncText::matches(branch, filter), matches) << filter.toStdString();
    // These words are not in the ref. They come from the label "topic · new branch", so the filter
    // also finds what the user sees.
    EXPECT_TRUE(SyncText::matches(newBranch, "new branch"));
}

// Showing the summary takes a rewritten, diverged state and a snapshot; leaving out either hides
// it. The extra parentheses keep the commas inside the braces from being read as separate macro
// arguments.
TEST(ForcePushSummaryTest, ShowsOnlyForARewrittenDivergedBranch)
{
    EXPECT_TRUE((ForcePushSummary { .state = state(1, 1, true), .snapshot = onBranch("main") }.shows()));
    EXPECT_FALSE((ForcePushSummary { .state = state(1, 1, false), .snapshot = onBranch("main") }.shows()));
    EXPECT_FALSE((ForcePushSummary { .state = state(1, 1, true) }.shows()));
    EXPECT_FALSE(ForcePushSummary {}.shows());
    // The local branch and its upstream are both called main, so there is no mismatch to warn
    // about.
    EXPECT_EQ((SyncTarget::from(*onBranch("main"), state(0, 0)).hasWarning()), false);
}

} // namespace
