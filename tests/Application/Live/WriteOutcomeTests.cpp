/*
 * Checks the answers a WriteOutcome gives about a finished write, which pairs the request that was
 * sent with the result it got, if there was one. A table holds such pairs with the answers
 * expected of them, and one parameterized test compares five answers per row. The rows vary the
 * request kind, its flags, the outcome and the commit id, to show which of them an answer depends
 * on. A last test checks equality by changing one part of the value at a time.
 */
#include "Application/Live/WriteOutcome.h"
#include "Support/CaseNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

using Application::WriteOutcome;
using namespace Domain;
using namespace Qt::StringLiterals;

// The message is fixed, so results differ only in outcome and commit id. Without a second argument
// the result carries no commit id, even when the outcome is Succeeded.
GitWriteResult ended(GitWriteOutcome outcome, std::optional<QString> commitId = std::nullopt)
{
    return GitWriteResult { .outcome = outcome, .message = u"Done."_s, .commitId = std::move(commitId) };
}

struct OutcomeCase {
    std::string name;
    WriteOutcome outcome;
    // The expected answers default to false or none, and a row names just those that differ. A
    // rejected commit therefore names none of them and still has all five checked.
    bool succeeded = false;
    bool isSync = false;
    // Compared as an optional, so a missing message and an empty one are different answers.
    std::optional<QString> committedMessage;
    bool endsAmend = false;
    bool clearsSelection = false;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing row by its name instead
// of the bytes of the struct.
void PrintTo(const OutcomeCase& outcomeCase, std::ostream* out)
{
    *out << outcomeCase.name;
}

// Rows that sit together usually change one input. The Uncertain amend carries a commit id and
// still does not end amending, so the id alone is not enough. The rejected push keeps isSync true
// while succeeded is false, because isSync follows the request and not the result.
const OutcomeCase outcomeCases[] = {
    { .name = "ANewCommitGivesItsMessage",
        .outcome = { CommitRequest { .message = u"Add the parser"_s }, ended(GitWriteOutcome::Succeeded, u"abc123"_s) },
        .succeeded = true,
        .committedMessage = u"Add the parser"_s },
    { .name = "AnAmendGivesNoMessageAndEndsAmending",
        .outcome = { CommitRequest { .message = u"Add the parser"_s, .amend = true },
            ended(GitWriteOutcome::Succeeded, u"abc123"_s) },
        .succeeded = true,
        .endsAmend = true },
    { .name = "AFailedCommitGivesNoMessage",
        .outcome = { CommitRequest { .message = u"Add the parser"_s }, ended(GitWriteOutcome::Rejected) } },
    { .name = "AFailedAmendDoesNotEndAmending",
        .outcome = { CommitRequest { .message = u"Add the parser"_s, .amend = true },
            ended(GitWriteOutcome::Uncertain, u"abc123"_s) } },
    { .name = "ACommitWithoutACommitIdGivesNoMessage",
        .outcome = { CommitRequest { .message = u"Add the parser"_s }, ended(GitWriteOutcome::Succeeded) },
        .succeeded = true },
    { .name = "ACommitWhoseOutcomeWasNotShown",
        .outcome = { CommitRequest { .message = u"Add the parser"_s }, std::nullopt } },
    { .name = "AStagedFileClearsTheSelection",
        .outcome = { StageRequest {}, ended(GitWriteOutcome::Succeeded) },
        .succeeded = true,
        .clearsSelection = true },
    { .name = "AStagingThatFailedKeepsTheSelection", .outcome = { StageRequest {}, ended(GitWriteOutcome::Rejected) } },
    { .name = "StagedLinesKeepTheSelection",
        .outcome = { PatchRequest { .lines = true }, ended(GitWriteOutcome::Succeeded) },
        .succeeded = true },
    { .name = "UnstagingClearsTheSelection",
        .outcome = { UnstageRequest {}, ended(GitWriteOutcome::Succeeded) },
        .succeeded = true,
        .clearsSelection = true },
    { .name = "DiscardingClearsTheSelection",
        .outcome = { DiscardRequest {}, ended(GitWriteOutcome::Succeeded) },
        .succeeded = true,
        .clearsSelection = true },
    { .name = "TakingAConflictSideClearsTheSelection",
        .outcome = { ConflictSideRequest {}, ended(GitWriteOutcome::Succeeded) },
        .succeeded = true,
        .clearsSelection = true },
    { .name = "TheMergeToolClearsTheSelection",
        .outcome = { MergeToolRequest {}, ended(GitWriteOutcome::Succeeded) },
        .succeeded = true,
        .clearsSelection = true },
    { .name = "ReopeningAConflictClearsTheSelection",
        .outcome = { ReopenConflictRequest {}, ended(GitWriteOutcome::Succeeded) },
        .succeeded = true,
        .clearsSelection = true },
    { .name = "AConflictStoppedByResolutionHasNotSucceeded",
        .outcome = { MergeRequest {}, ended(GitWriteOutcome::NeedsResolution) } },
    { .name = "AFetchIsASynchronisation",
        .outcome = { SyncRequest { .action = SyncAction::Fetch }, ended(GitWriteOutcome::Succeeded) },
        .succeeded = true,
        .isSync = true },
    { .name = "AFailedPushIsStillASynchronisation",
        .outcome = { SyncRequest { .action = SyncAction::Push }, ended(GitWriteOutcome::Rejected) },
        .isSync = true },
    { .name = "PublishingIsNoSynchronisationRequest",
        .outcome = { PublishRequest {}, ended(GitWriteOutcome::Succeeded) },
        .succeeded = true },
};

class WriteOutcomeMembers : public testing::TestWithParam<OutcomeCase> { };

TEST_P(WriteOutcomeMembers, FollowTheRequestKindAndTheResult)
{
    const OutcomeCase& outcomeCase = GetParam();
    const WriteOutcome& outcome = outcomeCase.outcome;

    // EXPECT rather than ASSERT, so one run reports each answer that is wrong for the row.
    EXPECT_EQ(outcome.succeeded(), outcomeCase.succeeded);
    EXPECT_EQ(outcome.isSync(), outcomeCase.isSync);
    EXPECT_EQ(outcome.committedMessage(), outcomeCase.committedMessage);
    EXPECT_EQ(outcome.endsAmend(), outcomeCase.endsAmend);
    EXPECT_EQ(outcome.clearsSelection(), outcomeCase.clearsSelection);
}

// ValuesIn takes the whole array, so a row added to the table runs without a change here.
INSTANTIATE_TEST_SUITE_P(Outcomes, WriteOutcomeMembers, testing::ValuesIn(outcomeCases), CaseName());

TEST(WriteOutcomeTest, ComparesByValue)
{
    const WriteOutcome committed { CommitRequest { .message = u"Add"_s }, ended(GitWriteOutcome::Succeeded, u"a"_s) };

    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(
        committed, (WriteOutcome { CommitRequest { .message = u"Add"_s }, ended(GitWriteOutcome::Succeeded, u"a"_s) }));
    // Only the commit id differs, "b" against "a".
    EXPECT_NE(
        committed, (WriteOutcome { CommitRequest { .message = u"Add"_s }, ended(GitWriteOutcome::Succeeded, u"b"_s) }));
    EXPECT_NE(committed, (WriteOutcome { CommitRequest { .message = u"Add"_s }, std::nullopt }));
    // Only the amend flag of the request differs; the result is the same.
    EXPECT_NE(committed,
        (WriteOutcome {
            CommitRequest { .message = u"Add"_s, .amend = true }, ended(GitWriteOutcome::Succeeded, u"a"_s) }));
}

} // namespace
} // namespace Orvo::Tests
