/*
 * Checks what the publish feature offers for a given repository state and how it words it. The
 * flag cases turn a snapshot into a PublishContext and compare eight answers at once; the text
 * cases cover the context's own labels, the dialog's summaries and warnings, and the messages
 * about how a publish went. Both start from base(), a repository on main with one commit id and no
 * remotes, and change a copy of it. The constants for remotes and targets are shared and never
 * modified.
 */
#include "Domain/Presentation/Text/PublishOutcomeText.h"
#include "Domain/Presentation/Text/PublishText.h"
#include "Domain/Publish/PublishInput.h"
#include "Domain/Publish/PublishTarget.h"
#include "Domain/Views/Sync/PublishContext.h"
#include "Domain/Views/Sync/PublishDialogText.h"
#include "Support/CaseNames.h"
#include "Support/Edited.h"
#include "Support/TextCases.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::edited;
using Orvo::Tests::TextCase;

namespace {

// Both remotes leave the push address empty, so they differ just in name and fetch address.
const RepositoryRemote origin { .name = "origin", .fetchAddress = "https://example.com/o.git", .pushAddress = {} };
const RepositoryRemote upstream { .name = "upstream", .fetchAddress = "https://example.com/u.git", .pushAddress = {} };

// This is the state of a repository that can be published but has not been: a branch and a head,
// with neither a remote nor a tracking remote. Each case adds or removes only the parts it is
// about.
RepositorySnapshot base()
{
    return RepositorySnapshot { .root = "/work/orvo",
        .gitVersion = "2.47.0",
        .branch = QString("main"),
        .head = QString("0123456789abcdef0123456789abcdef01234567") };
}

// The repository name is fixed here and not taken from the root, and texts such as "Choose where
// to publish orvo." show it.
PublishContext contextOf(const RepositorySnapshot& snapshot)
{
    return PublishContext { .snapshot = snapshot, .repositoryName = "orvo" };
}

// One repository state with the eight answers expected for it. The answers have no names in the
// array, so their meaning comes from position alone.
struct FlagCase {
    std::string name;
    PublishContext context;
    // hasRemotes, hasMultipleRemotes, canPush, canOpen, showPublish, showBranchCard, showSyncSelectors,
    // showNoRemoteCard
    std::array<bool, 8> flags;
};

// GoogleTest finds this function by argument lookup and uses it to print the parameter. Without
// it, a failure would dump the raw bytes of the struct. The attribute is there because nothing in
// this code calls it directly.
[[maybe_unused]] void PrintTo(const FlagCase& test, std::ostream* out)
{
    *out << test.name;
}

class PublishContextFlags : public testing::TestWithParam<FlagCase> { };

TEST_P(PublishContextFlags, FollowTheSnapshot)
{
    // A reference is enough, since GoogleTest keeps the parameter alive while the test runs.
    const PublishContext& context = GetParam().context;
    // The calls must stay in the order given at FlagCase::flags. All entries are plain bools, so a
    // swapped pair would still compile and compare the wrong answers.
    const std::array<bool, 8> actual { context.hasRemotes(), context.hasMultipleRemotes(), context.canPush(),
        context.canOpen(), context.showPublish(), context.showBranchCard(), context.showSyncSelectors(),
        context.showNoRemoteCard() };
    // Comparing the whole array shows all eight answers in one failure instead of stopping at the
    // first difference.
    EXPECT_EQ(actual, GetParam().flags);
}

// The cases separate rules that are easy to mix up. Pushing needs a head commit, so it is off for
// Unborn, while opening the dialog needs a branch, so it is off when detached. The branch card
// needs a remote as well as an unpublished branch. The card about missing remotes also shows
// without any snapshot, but not for a detached HEAD.
INSTANTIATE_TEST_SUITE_P(Publish, PublishContextFlags,
    testing::Values(
        FlagCase { "NoSnapshot", PublishContext::empty(), { false, false, false, false, false, false, false, true } },
        FlagCase { "UnpublishedWithOneRemote", contextOf(edited(base(), [](auto& s) { s.remotes = { origin }; })),
            { true, false, true, true, true, true, false, false } },
        FlagCase { "TrackingWithTwoRemotes",
            contextOf(edited(base(),
                [](auto& s) {
                    // The second remote turns on hasMultipleRemotes. The tracking remote is what
                    // ends the publish offer and brings in the sync selectors.
                    s.remotes = { origin, upstream };
                    s.trackingRemote = QString("origin");
                })),
            { true, true, true, true, false, false, true, false } },
        FlagCase { "NoRemotes", contextOf(base()), { false, false, true, true, true, false, false, true } },
        FlagCase { "DetachedWithoutRemotes", contextOf(edited(base(), [](auto& s) { s.branch.reset(); })),
            { false, false, true, false, false, false, false, false } },
        FlagCase { "DetachedWithRemote",
            contextOf(edited(base(),
                [](auto& s) {
                    // With no branch there is nothing to publish, so a configured remote alone
                    // does not bring up the branch card or the selectors.
                    s.branch.reset();
                    s.remotes = { origin };
                })),
            { true, false, true, false, false, false, false, false } },
        FlagCase { "Unborn", contextOf(edited(base(), [](auto& s) { s.head.reset(); })),
            { false, false, false, true, true, false, false, true } },
        FlagCase { "Merging",
            contextOf(edited(base(),
                [](auto& s) {
                    // A merge in progress closes the dialog although a branch is checked out.
                    // Pushing stays possible, and the selectors stay because the branch tracks a
                    // remote.
                    s.operation = RepositoryOperation::Merge;
                    s.remotes = { origin };
                    s.trackingRemote = QString("origin");
                })),
            { true, false, true, false, false, false, true, false } }),
    Orvo::Tests::CaseName());

TEST(PublishContextTest, PreferredRemoteComesFromTheSnapshot)
{
    // Without a snapshot the result is an empty optional, so callers have to check it before use.
    EXPECT_FALSE(PublishContext::empty().preferredRemote());
    // origin is listed second and is still chosen, so the preference does not simply take the
    // first remote.
    EXPECT_EQ(contextOf(edited(base(), [](auto& s) { s.remotes = { upstream, origin }; })).preferredRemote(), origin);
}

PublishInput input(PublishKind kind)
{
    // The spaces around the remote name stand for untidy typing. The summaries must still say "add
    // origin", so the name has to be trimmed before it goes into the text.
    return PublishInput { .kind = kind, .repositoryName = "orvo", .remoteName = "  origin " };
}

// An existing branch with another name than main, which is the case that must warn: commits of
// main would go into release.
const PublishTarget release { .name = "release", .remote = "origin", .isNew = false };
// Has the same name as the local branch, so pushing to it is expected and gives no warning.
// Compared with "Main" it does warn, because upper and lower case count as different.
const PublishTarget mainOnOrigin { .name = "main", .remote = "origin", .isNew = false };
// A branch that does not exist on the remote yet holds no commits to mix with, so its different
// name gives no warning.
const PublishTarget fresh { .name = "feature", .remote = "origin", .isNew = true };

// Runs the wording of three text sources in one suite. The reasons passed to the outcome messages
// already end in a full stop and are inserted as they are, so "timeout." is followed directly by
// the advice to fetch. With no reason, the colon goes away as well.
class PublishTexts : public Orvo::Tests::TextCaseTest { };

TEST_P(PublishTexts, AreExact)
{
    check();
}

// Missing values fall back to general words instead of leaving gaps. With nothing known, the
// target summary says "the remote/the current branch", and a missing target name takes the name of
// the branch, so main goes to origin/main. Subtitle mode 2 is the one for pushing a branch, and
// another number such as 7 gives the general sentence.
INSTANTIATE_TEST_SUITE_P(Publish, PublishTexts,
    testing::Values(
        TextCase { "EmptyBranchName", [] { return PublishContext::empty().branchName(); }, "the current branch" },
        TextCase { "EmptyTip", [] { return PublishContext::empty().tip(); },
            "Publish this repository to GitHub, GitLab or an existing remote" },
        TextCase { "DetachedBranchName",
            [] { return contextOf(edited(base(), [](auto& s) { s.branch.reset(); })).branchName(); },
            "the current branch" },
        TextCase { "BranchCard", [] { return contextOf(base()).branchCardText(); }, "main is not published yet" },
        TextCase { "TipWithRemotes",
            [] { return contextOf(edited(base(), [](auto& s) { s.remotes = { origin }; })).tip(); },
            "Push main to a remote and set it as the upstream" },
        TextCase { "PushLabel", [] { return contextOf(base()).pushLabel(); }, "Push main after publishing" },
        TextCase { "SubtitlePushBranch", [] { return PublishDialogText::subtitle(2, contextOf(base())); },
            "Push main to a remote and set it as the upstream." },
        TextCase { "SubtitleOtherMode", [] { return PublishDialogText::subtitle(7, contextOf(base())); },
            "Choose where to publish orvo." },
        TextCase { "SummaryCreate",
            [] { return PublishDialogText::summary(input(PublishKind::CreateRepository), contextOf(base()), "x"); },
            "Orvo will create the repository, add origin, and set main to track it." },
        TextCase { "SummaryAddRemote",
            [] { return PublishDialogText::summary(input(PublishKind::AddRemote), contextOf(base()), "x"); },
            "Orvo will add origin with this address and set main to track it." },
        TextCase { "SummaryExistingGivesFallback",
            [] {
                // For an existing remote the caller's own text is returned unchanged. The spaces
                // at both ends prove that it is not trimmed, unlike the remote name.
                return PublishDialogText::summary(
                    input(PublishKind::ExistingRemote), contextOf(base()), " Pick a remote. ");
            },
            " Pick a remote. " },
        TextCase { "SummaryUnknownKindGivesFallback",
            [] {
                // The cast makes a kind that has no summary of its own. It must end in the
                // fallback text too, and the empty context shows that this path needs no snapshot.
                return PublishDialogText::summary(
                    input(static_cast<PublishKind>(9)), PublishContext::empty(), "fallback");
            },
            "fallback" },
        TextCase { "TargetSummaryOwnName",
            [] { return PublishText::targetSummary(QString("main"), QString("origin"), std::nullopt); },
            "Orvo will push main to origin/main and set it as the upstream." },
        TextCase { "TargetSummaryNothingKnown",
            [] { return PublishText::targetSummary(std::nullopt, std::nullopt, std::nullopt); },
            "Orvo will push the current branch to the remote/the current branch and set it as the upstream." },
        TextCase { "TargetSummaryOtherTarget",
            [] { return PublishText::targetSummary(QString("main"), QString("origin"), QString("release")); },
            "Orvo will push main to origin/release and set it as the upstream." },
        TextCase { "TargetWarningNone", [] { return PublishDialogText::targetWarning(nullptr, "main"); }, "" },
        TextCase { "TargetWarningNew", [] { return PublishDialogText::targetWarning(&fresh, "main"); }, "" },
        TextCase {
            "TargetWarningSameName", [] { return PublishDialogText::targetWarning(&mainOnOrigin, "main"); }, "" },
        TextCase { "TargetWarningOtherName", [] { return PublishDialogText::targetWarning(&release, "main"); },
            "origin/release already exists. Commits of main will be pushed into it." },
        TextCase { "TargetWarningComparesCase", [] { return PublishDialogText::targetWarning(&mainOnOrigin, "Main"); },
            "origin/main already exists. Commits of Main will be pushed into it." },
        TextCase { "TargetDisplayNew", [] { return PublishDialogText::targetDisplay(fresh); },
            "feature · new branch on origin" },
        TextCase { "TargetDisplayExisting", [] { return PublishDialogText::targetDisplay(release); },
            "release · existing on origin" },
        TextCase { "RemoteTaken", [] { return PublishOutcomeText::remoteTaken("origin", "main"); },
            "A remote named origin already exists. Choose another name, or publish main to that remote instead." },
        TextCase { "Adding", [] { return PublishOutcomeText::adding("origin"); }, "Adding remote origin…" },
        TextCase { "Creating", [] { return PublishOutcomeText::creating("orvo"); }, "Creating orvo on the provider…" },
        TextCase { "Recording", [] { return PublishOutcomeText::recording("origin/main"); },
            "Recording origin/main as the upstream…" },
        TextCase { "Pushing", [] { return PublishOutcomeText::pushing("main", "origin/main"); },
            "Pushing main to origin/main…" },
        TextCase {
            "RemoteAdded", [] { return PublishOutcomeText::remoteAdded("origin"); }, "Remote origin was added." },
        TextCase { "CanceledBeforeRemote",
            [] { return PublishOutcomeText::canceledBeforeRemote("https://example.com/o.git", "origin"); },
            "Publishing was canceled before the remote was added. Add https://example.com/o.git as origin in Remotes, "
            "then push." },
        TextCase { "CreatedButNotAdded",
            [] { return PublishOutcomeText::createdButNotAdded("orvo", "https://example.com/o.git", "origin"); },
            "orvo was created, but Git could not add the remote. Add https://example.com/o.git as origin in your Git "
            "tools." },
        TextCase { "NotVerifiedWithReason", [] { return PublishOutcomeText::notVerified(QString("timeout.")); },
            "The push result could not be verified: timeout. Fetch to check the remote before retrying." },
        TextCase { "NotVerifiedEmptyReason", [] { return PublishOutcomeText::notVerified(QString()); },
            "The push result could not be verified:  Fetch to check the remote before retrying." },
        TextCase { "NotVerifiedNoReason", [] { return PublishOutcomeText::notVerified(std::nullopt); },
            "The push result could not be verified. Fetch to check the remote before retrying." },
        TextCase { "NotStarted", [] { return PublishOutcomeText::notStarted("No network."); },
            "The push did not start: No network. Use Push to retry." },
        TextCase { "Published", [] { return PublishOutcomeText::published("main", "origin/main", "origin/main"); },
            "Published main to origin/main. origin/main is now its upstream." },
        TextCase { "NotCompleted", [] { return PublishOutcomeText::notCompleted("Rejected."); },
            "The push did not complete: Rejected. Use Push to retry." },
        TextCase { "DifferentTarget", [] { return PublishOutcomeText::differentTarget("main"); },
            "The destination already holds a different main. Fetch and review it before pushing." }),
    Orvo::Tests::CaseName());

} // namespace
