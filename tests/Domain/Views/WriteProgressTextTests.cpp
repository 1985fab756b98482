/*
 * Checks the progress line shown for each kind of write request, and which requests are reported
 * in the sync panel. The first table builds a request, passes it through progressOf() and compares
 * the exact text. The second table holds a request and a flag instead of a string. What a text
 * says can depend on the request's type, on its own fields and on the repository snapshot it
 * carries, so the helpers at the top build snapshots that differ only in signing, tag signing and
 * running operation.
 */
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Views/WriteProgressText.h"
#include "Support/Edited.h"

#include "Support/TextCases.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::TextCase;

namespace {

// Signing and the signing key get the same value, while tag signing is a separate flag, because a
// repository may sign commits and not tags. The arguments are positional, so a case that sets the
// tag flag has to spell out the operation first.
std::shared_ptr<const RepositorySnapshot> signingSnapshot(
    CommitSigning signing, RepositoryOperation operation = RepositoryOperation::None, bool signsTags = false)
{
    return std::make_shared<const RepositorySnapshot>(Orvo::Tests::edited(RepositorySnapshot(), [&](auto& s) {
        s.root = "/repo";
        s.branch = "main";
        s.head = QString(40, u'a');
        s.signing = signing;
        s.signingKey = signing;
        s.signsTags = signsTags;
        s.operation = operation;
    }));
}

// The trailing underscore is needed because unsigned is a keyword. Both snapshots are const and
// can be shared by many requests.
const auto unsigned_ = signingSnapshot(CommitSigning::None);
const auto signedSsh = signingSnapshot(CommitSigning::Ssh);

// Defaults to the unsigned snapshot, so a row names another only when signing or a running
// operation affects its text.
WriteRequestBase requestBase(std::shared_ptr<const RepositorySnapshot> expected = unsigned_)
{
    return WriteRequestBase { .expected = std::move(expected) };
}

// Taking GitWriteRequest lets a row pass any specific request type, which converts on the call.
QString progressOf(const GitWriteRequest& request)
{
    return WriteProgressText::progress(request);
}

class WriteProgressTexts : public Orvo::Tests::TextCaseTest { };

TEST_P(WriteProgressTexts, AreExactAndInvariant)
{
    check();
}

// The first row sets both signing and finishesMerge, and the signing text wins. The same merge
// flag without signing gives the "Finishing merge" text. The passphrase sentence is added only
// where a signature will be made, so staging with a signing snapshot leaves it out.
INSTANTIATE_TEST_SUITE_P(WriteProgress, WriteProgressTexts,
    testing::Values(
        TextCase { "SignedCommit",
            [] { return progressOf(CommitRequest { .common = requestBase(signedSsh), .finishesMerge = true }); },
            "Signing the commit… Your key may ask for its passphrase." },
        TextCase { "UnsignedAmend", [] { return progressOf(CommitRequest { .common = requestBase(), .amend = true }); },
            "Amending the last commit…" },
        TextCase { "FinishingMerge",
            [] { return progressOf(CommitRequest { .common = requestBase(), .finishesMerge = true }); },
            "Finishing merge and verifying both parents…" },
        TextCase { "PlainCommit", [] { return progressOf(CommitRequest { .common = requestBase() }); },
            "Committing staged content…" },
        TextCase { "DiscardLines",
            [] {
                // The lines flag selects "the lines". Without it, as in the next row, the text
                // speaks of the hunk.
                return progressOf(
                    PatchRequest { .common = requestBase(), .action = PatchAction::Discard, .lines = true });
            },
            "Discarding the lines…" },
        TextCase { "UnstageHunk",
            [] { return progressOf(PatchRequest { .common = requestBase(), .action = PatchAction::Unstage }); },
            "Unstaging the hunk…" },
        TextCase { "PatchOutOfRange",
            [] { return progressOf(PatchRequest { .common = requestBase(), .action = static_cast<PatchAction>(9) }); },
            "Committing staged content…" },
        TextCase { "BranchOutOfRange",
            [] {
                // The cast makes an action that has no wording of its own. The text then falls
                // back to the one for a plain commit, the same as for patch and sync requests and
                // for no request at all.
                return progressOf(BranchRequest { .common = requestBase(), .action = static_cast<BranchAction>(9) });
            },
            "Committing staged content…" },
        TextCase { "BranchCheckout",
            [] { return progressOf(BranchRequest { .common = requestBase(), .action = BranchAction::Checkout }); },
            "Moving to the commit…" },
        TextCase { "SignedMerge",
            [] { return progressOf(MergeRequest { .common = requestBase(signedSsh), .fromName = "topic" }); },
            "Merging topic and verifying the result… Your key may ask for its passphrase." },
        TextCase { "RebaseOnto",
            [] { return progressOf(RebaseRequest { .common = requestBase(), .ontoName = "main" }); },
            "Rebasing onto main and verifying the result…" },
        TextCase { "SignedTagWhenTagsSigned",
            [] {
                // Signing is set up and tags are signed, so the passphrase sentence appears. The
                // next row has a signing key too, but its tag flag is off, and the sentence is
                // gone.
                return progressOf(TagRequest {
                    .common = requestBase(signingSnapshot(CommitSigning::OpenPgp, RepositoryOperation::None, true)) });
            },
            "Creating tag… Your key may ask for its passphrase." },
        TextCase { "TagUnsignedWhenTagsNotSigned",
            [] { return progressOf(TagRequest { .common = requestBase(signedSsh) }); }, "Creating tag…" },
        TextCase { "StageNeverSigns", [] { return progressOf(StageRequest { .common = requestBase(signedSsh) }); },
            "Staging selected whole files…" },
        TextCase { "PickContinue",
            [] {
                // The request does not say what is being continued. The word "cherry-pick" comes
                // from the operation in its snapshot, just as "revert" does in the next row.
                return progressOf(PickContinueRequest {
                    .common = requestBase(signingSnapshot(CommitSigning::None, RepositoryOperation::CherryPick)) });
            },
            "Finishing the cherry-pick…" },
        TextCase { "PickAbort",
            [] {
                return progressOf(PickAbortRequest {
                    .common = requestBase(signingSnapshot(CommitSigning::None, RepositoryOperation::Revert)) });
            },
            "Aborting the revert and verifying the result…" },
        TextCase { "StashDrop",
            [] { return progressOf(StashRequest { .common = requestBase(), .action = StashAction::Drop }); },
            "Dropping the stash…" },
        TextCase { "RemoteTagDelete",
            [] { return progressOf(RemoteTagRequest { .common = requestBase(), .action = RemoteTagAction::Delete }); },
            "Deleting the tag on the remote…" },
        TextCase { "ForcePush",
            [] { return progressOf(SyncRequest { .common = requestBase(), .action = SyncAction::ForcePush }); },
            "Checking the push destination…" },
        TextCase { "SyncOutOfRange",
            [] { return progressOf(SyncRequest { .common = requestBase(), .action = static_cast<SyncAction>(9) }); },
            "Committing staged content…" },
        TextCase { "PlainDropsSigningSentence",
            [] { return WriteProgressText::plain(CommitRequest { .common = requestBase(signedSsh) }); },
            "Signing the commit…" },
        TextCase {
            "PlainOfNone", [] { return WriteProgressText::plain(std::nullopt); }, "Committing staged content…" }),
    Orvo::Tests::CaseName());

// An empty request stands for no write at all, and is a case of its own in the table.
struct PanelCase {
    std::string name;
    std::optional<GitWriteRequest> request;
    bool reported = false;
};

// GoogleTest finds this through argument-dependent lookup and prints the name of a failing case
// instead of its raw bytes.
void PrintTo(const PanelCase& panelCase, std::ostream* out)
{
    *out << panelCase.name;
}

class WriteProgressPanel : public testing::TestWithParam<PanelCase> { };

TEST_P(WriteProgressPanel, ReportsTransfersAndRunningOperations)
{
    EXPECT_EQ(WriteProgressText::reportsInSyncPanel(GetParam().request), GetParam().reported);
}

// Every request here carries the same snapshot with no operation running, so the differing answers
// come from the request's type. Merge is reported and Rebase is not, yet RebaseContinue is.
INSTANTIATE_TEST_SUITE_P(WriteProgress, WriteProgressPanel,
    testing::Values(PanelCase { "Sync", SyncRequest { .common = requestBase() }, true },
        PanelCase { "Publish", PublishRequest { .common = requestBase() }, true },
        PanelCase { "Merge", MergeRequest { .common = requestBase(), .fromName = "topic" }, true },
        PanelCase { "Rebase", RebaseRequest { .common = requestBase(), .ontoName = "main" }, false },
        PanelCase { "RebaseContinue", RebaseContinueRequest { .common = requestBase() }, true },
        PanelCase { "Pick", PickContinueRequest { .common = requestBase() }, false },
        PanelCase { "ConflictSide", ConflictSideRequest { .common = requestBase() }, true },
        PanelCase { "Commit", CommitRequest { .common = requestBase() }, false },
        PanelCase { "None", std::nullopt, false }),
    Orvo::Tests::CaseName());

} // namespace
