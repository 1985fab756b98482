/*
 * Pins the exact English sentences that the remote, remote-tag and remote-branch-deletion text
 * functions return. Each row pairs a case name with a lambda that builds one sentence and the full
 * text expected from it; the single parameterized test hands the row to the inherited check().
 * Rows share no state and depend on no order, so one can be added, moved or removed alone. Whole
 * sentences are written out rather than fragments, so a change in wording, punctuation or spacing
 * has to be repeated here.
 */
#include "Domain/Presentation/Text/RemoteText.h"
#include "Support/CaseNames.h"
#include "Support/TextCases.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::TextCase;

namespace {

// Adds nothing to the base but gives these rows a suite name of their own. GoogleTest keys suites
// by that name across the whole test program, and the anonymous namespace does not shield it: a
// second fixture called RemoteTexts in another source file linked into the same program would
// clash at registration even though the C++ types are distinct.
class RemoteTexts : public Orvo::Tests::TextCaseTest { };

// Runs once per row of the table below, and that instantiation is what gives it values to run on.
// GoogleTest builds the full test name from the instantiation prefix, the suite, this test and the
// row's generated name, in the pattern Remote/RemoteTexts.AreExact/<row>, which is the form a
// filter has to match. Renaming any of these parts changes which filters select the rows.
TEST_P(RemoteTexts, AreExact)
{
    // The body stays at one call because the sentence and its expected text both travel in the
    // row. A new sentence therefore needs a new row and no new test body; anything that cannot be
    // written as one returned text against one expected text belongs in a separate test.
    check();
}

// Optional arguments are tested by presence, not by content. With the reason "Timed out." the tag
// sentence reads "verified: Timed out. Fetch"; with std::nullopt the colon goes and it reads
// "verified. Fetch"; with an empty QString the colon stays and two spaces follow it, one from
// either side of the empty reason. Reasons bring their own full stop: "hook declined" ends its
// sentence without one, "Hook declined." with one. Row names must be unique within this list and
// use only letters, digits and underscores, or GoogleTest stops at registration.
INSTANTIATE_TEST_SUITE_P(Remote, RemoteTexts,
    testing::Values(TextCase { "Added", [] { return RemoteText::added("origin"); }, "Remote origin added." },
        TextCase { "Saved", [] { return RemoteText::saved("origin"); }, "Remote origin saved." },
        TextCase { "SavedPushingElsewhere",
            [] { return RemoteText::savedPushingElsewhere("origin", "ssh://example.com/o.git"); },
            "Remote origin saved. Pushes still go to ssh://example.com/o.git." },
        TextCase { "RemovalWithoutBranch", [] { return RemoteText::removal("origin", std::nullopt); },
            "Removing origin takes its remote-tracking branches out of this repository. Nothing is deleted on the "
            "server." },
        TextCase { "RemovalWithBranch", [] { return RemoteText::removal("origin", QString("main")); },
            "Removing origin takes its remote-tracking branches out of this repository, and main loses its upstream. "
            "Nothing is deleted on the server." },
        TextCase { "Removed", [] { return RemoteText::removed("origin"); },
            "Remote origin removed; nothing was deleted on the server." },
        TextCase { "NotVerified", [] { return RemoteText::notVerified(); },
            "The remote change could not be verified. Review the remotes before continuing." },
        TextCase { "Interrupted", [] { return RemoteText::interrupted(); },
            "The remote change was interrupted before anything changed." },
        TextCase { "Unchanged", [] { return RemoteText::unchanged(); },
            "Git did not change the remote. See the details below." },
        TextCase { "TagMissing", [] { return RemoteTagText::missing("v1.0"); },
            "Tag v1.0 no longer exists in this repository. Refresh and try again." },
        TextCase { "TagRemoteUnreadable", [] { return RemoteTagText::remoteUnreadable("Sign-in failed."); },
            "The remote could not be read. Sign-in failed. Nothing was changed." },
        TextCase { "TagAlreadyThere", [] { return RemoteTagText::alreadyThere("v1.0", "origin"); },
            "Tag v1.0 is already on origin." },
        TextCase { "TagAlreadyGone", [] { return RemoteTagText::alreadyGone("v1.0", "origin"); },
            "Tag v1.0 is not on origin; nothing was deleted there." },
        TextCase {
            "TagPushing", [] { return RemoteTagText::pushing("v1.0", "origin"); }, "Pushing tag v1.0 to origin…" },
        TextCase {
            "TagDeleting", [] { return RemoteTagText::deleting("v1.0", "origin"); }, "Deleting tag v1.0 on origin…" },
        TextCase { "TagPushed", [] { return RemoteTagText::pushed("v1.0", "origin"); }, "Tag v1.0 pushed to origin." },
        TextCase {
            "TagDeleted", [] { return RemoteTagText::deleted("v1.0", "origin"); }, "Tag v1.0 deleted on origin." },
        TextCase { "TagRefusedBeginsWithRemote",
            [] { return RemoteTagText::refused("v1.0", "origin", "hook declined"); },
            "origin refused tag v1.0: hook declined" },
        TextCase { "TagInterrupted", [] { return RemoteTagText::interrupted("v1.0", "origin"); },
            "Sending tag v1.0 to origin was interrupted; origin is unchanged." },
        TextCase { "TagChangedMeanwhile", [] { return RemoteTagText::changedMeanwhile("v1.0", "origin"); },
            "Tag v1.0 changed on origin meanwhile. Fetch and review it before trying again." },
        TextCase { "TagNotVerifiedWithReason",
            [] { return RemoteTagText::notVerified("v1.0", "origin", QString("Timed out.")); },
            "Tag v1.0 on origin could not be verified: Timed out. Fetch to check the remote." },
        TextCase { "TagNotVerifiedEmptyReason", [] { return RemoteTagText::notVerified("v1.0", "origin", QString()); },
            "Tag v1.0 on origin could not be verified:  Fetch to check the remote." },
        TextCase { "TagNotVerifiedNoReason", [] { return RemoteTagText::notVerified("v1.0", "origin", std::nullopt); },
            "Tag v1.0 on origin could not be verified. Fetch to check the remote." },
        TextCase { "TagCanceled", [] { return RemoteTagText::canceled("v1.0", "origin"); },
            "Canceled. Fetch to check tag v1.0 on origin." },
        TextCase { "BranchRemoteUnreadable", [] { return RemoteBranchDeleteText::remoteUnreadable("Offline."); },
            "The remote could not be read. Offline. Nothing was deleted." },
        TextCase { "BranchDeleting", [] { return RemoteBranchDeleteText::deleting("feature", "origin"); },
            "Deleting feature on origin…" },
        TextCase { "BranchNotVerifiedWithReason",
            [] { return RemoteBranchDeleteText::notVerified("feature", QString("Offline.")); },
            "The deletion of feature could not be verified: Offline. Fetch to check the remote." },
        TextCase { "BranchNotVerifiedEmptyReason",
            [] { return RemoteBranchDeleteText::notVerified("feature", QString()); },
            "The deletion of feature could not be verified:  Fetch to check the remote." },
        TextCase { "BranchNotVerifiedNoReason",
            [] { return RemoteBranchDeleteText::notVerified("feature", std::nullopt); },
            "The deletion of feature could not be verified. Fetch to check the remote." },
        TextCase { "BranchCanceled", [] { return RemoteBranchDeleteText::canceled("feature"); },
            "Deletion canceled. Fetch to check whether feature still exists." },
        TextCase { "BranchDeleted", [] { return RemoteBranchDeleteText::deleted("feature", "origin", "0123abcd"); },
            "feature was deleted on origin. It pointed at 0123abcd." },
        TextCase { "BranchInterrupted", [] { return RemoteBranchDeleteText::interrupted("feature"); },
            "Deleting the remote branch was interrupted; feature is unchanged." },
        TextCase { "TagInvalidName", [] { return RemoteTagText::invalidName(); },
            "The tag name is not valid. Refresh and try again." },
        TextCase { "TagRemoteMissing", [] { return RemoteTagText::remoteMissing(); },
            "This remote no longer exists. Refresh and try again." },
        TextCase { "TagDifferent", [] { return RemoteTagText::different("v1.0", "origin"); },
            "origin has a different tag named v1.0. Delete one of them or choose another name." },
        TextCase { "TagNotSent", [] { return RemoteTagText::notSent("No token."); },
            "Nothing was sent to the remote: No token." },
        TextCase { "TagFailed", [] { return RemoteTagText::failed(); },
            "The tag could not be sent to the remote. Check the remote, network and Git credentials, then refresh." },
        TextCase { "BranchInvalidName", [] { return RemoteBranchDeleteText::invalidName(); },
            "The remote branch name is not valid. Refresh the branch list." },
        TextCase { "BranchRemoteMissing", [] { return RemoteBranchDeleteText::remoteMissing(); },
            "This remote no longer exists. Refresh the branch list." },
        TextCase { "BranchUnmapped", [] { return RemoteBranchDeleteText::unmapped("origin/feature", "origin"); },
            "origin's fetch settings do not bring in origin/feature, so Orvo cannot tell which branch of the remote it "
            "stands for. Nothing was deleted." },
        TextCase { "BranchStaleRemoved",
            [] { return RemoteBranchDeleteText::staleRemoved("origin/feature", "origin"); },
            "origin/feature no longer exists on origin. The stale local reference was removed." },
        TextCase { "BranchRefused", [] { return RemoteBranchDeleteText::refused("origin/feature", "Hook declined."); },
            "The remote refused to delete origin/feature: Hook declined." },
        TextCase { "BranchChangedMeanwhile", [] { return RemoteBranchDeleteText::changedMeanwhile("origin/feature"); },
            "origin/feature changed while it was being deleted. Fetch and review it before trying again." },
        TextCase { "BranchNotStarted", [] { return RemoteBranchDeleteText::notStarted("No token."); },
            "The deletion did not start: No token." },
        TextCase { "BranchFailed", [] { return RemoteBranchDeleteText::failed(); },
            "The remote branch could not be deleted. Check the remote, network and Git credentials, then refresh." }),
    Orvo::Tests::CaseName());

} // namespace
