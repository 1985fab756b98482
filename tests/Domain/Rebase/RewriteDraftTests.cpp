/*
 * Builds drafts of a commit rewrite, edits them through chains of calls and checks what a caller
 * reads back: the refusal text, the finished plan and the message shown at an index. An edit
 * returns a new draft and leaves the old one as it was, so a test can branch several variants from
 * one base. A typed squash text is kept at the index of its group's head, while a reword text
 * belongs to its own step. Because a plain pick ignores typed text and a change of action clears
 * the texts of the groups it touches, chains call with before withMessage.
 */
#include "Domain/Errors/OrvoException.h"
#include "Domain/Rebase/RewriteDraft.h"
#include "Domain/Rebase/RewritePlan.h"
#include "Domain/Rebase/RewriteStepSamples.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::rewriteStepId;

namespace {

// An untouched range: every step a pick whose message is its original.
QList<RewriteStep> rangeOf(const QStringList& originals)
{
    QList<RewriteStep> steps;
    for (qsizetype i = 0; i < originals.size(); ++i) {
        // The subject is the text before the first line feed, so "Two\n\nBody" gets the subject
        // "Two" and keeps the full text as original and message.
        const QString& original = originals.at(i);
        steps.append(
            RewriteStep { rewriteStepId(i), original.section(u'\n', 0, 0), original, RewriteAction::Pick, original });
    }
    return steps;
}

// This must match the draft's refusal text word for word. It is expected whenever the plan would
// leave the range as it is, whatever edits led there.
const QString nothingChanges = QStringLiteral("Nothing changes yet. Move a commit, or choose what happens to one.");

} // namespace

TEST(RewriteDraftTest, UntouchedRangeIsRefusedAsUnchanged)
{
    const QList<RewriteStep> range = rangeOf({ QStringLiteral("One"), QStringLiteral("Two") });
    const RewriteDraft draft = RewriteDraft::of(range);
    EXPECT_EQ(draft.refusal(), nothingChanges);
    EXPECT_EQ(draft.plan(), range);
    // There is one slot per step, and it stays nullopt until a text is typed for a squash group
    // whose head is at that index.
    EXPECT_EQ(draft.squashMessages(), (QList<std::optional<QString>> { std::nullopt, std::nullopt }));
    EXPECT_EQ(draft.moved(0, 1).refusal(), QString());
    // Moving the step there and back restores the order and also the refusal, so it is the result
    // that is compared with the range, not the fact that edits were made.
    EXPECT_EQ(draft.moved(0, 1).moved(1, 0).refusal(), nothingChanges);
}

TEST(RewriteDraftTest, TypingTheOriginalMessageBackMakesTheDraftUnchangedAgain)
{
    const RewriteDraft draft = RewriteDraft::of(rangeOf({ QStringLiteral("One"), QStringLiteral("Two\n\nBody") }));
    const RewriteDraft reworded = draft.with(1, RewriteAction::Reword).withMessage(1, QStringLiteral("Better two"));
    EXPECT_EQ(reworded.refusal(), QString());
    EXPECT_EQ(reworded.messageAt(1), QStringLiteral("Better two"));
    EXPECT_EQ(reworded.plan().at(1).message, QStringLiteral("Better two"));
    // The action is still a reword here; only the text equals the original again. A reword that
    // changes no text counts as no change.
    EXPECT_EQ(reworded.withMessage(1, QStringLiteral("Two\n\nBody")).refusal(), nothingChanges);

    // Back to a pick the original message returns; a reword again brings the typed text back.
    const RewriteDraft picked = reworded.with(1, RewriteAction::Pick);
    EXPECT_EQ(picked.plan().at(1).message, QStringLiteral("Two\n\nBody"));
    EXPECT_EQ(picked.refusal(), nothingChanges);
    EXPECT_EQ(picked.with(1, RewriteAction::Reword).messageAt(1), QStringLiteral("Better two"));

    // A plain pick's message cannot be edited: the same draft comes back.
    const RewriteDraft same = draft.withMessage(0, QStringLiteral("Ignored"));
    EXPECT_EQ(same.steps(), draft.steps());
    EXPECT_EQ(same.messageAt(0), QStringLiteral("One"));
}

TEST(RewriteDraftTest, SquashGroupMessageDefaultsToTheNonFixupMessages)
{
    // Steps 0 to 2 form one group, with the pick at 0 as its head, and step 3 stands alone.
    const RewriteDraft draft
        = RewriteDraft::of(rangeOf({ QStringLiteral("  First\n\nBody  \n"), QStringLiteral("Second\n"),
                               QStringLiteral("Fixup text"), QStringLiteral("Fourth") }))
              .with(1, RewriteAction::Squash)
              .with(2, RewriteAction::Fixup);
    // The outer white space of each text is cut and the parts are joined by a blank line: "
    // First\n\nBody  \n" gives "First\n\nBody", "Second\n" gives "Second", and the fixup's text is
    // left out. The blank line inside the first message stays.
    const QString combined = QStringLiteral("First\n\nBody\n\nSecond");
    for (qsizetype i = 0; i < 3; ++i)
        EXPECT_EQ(draft.messageAt(i), combined) << i;
    EXPECT_EQ(draft.messageAt(3), QStringLiteral("Fourth"));
    const QList<RewriteStep> plan = draft.plan();
    EXPECT_EQ(plan.at(0).message, combined);
    EXPECT_EQ(plan.at(3).message, QStringLiteral("Fourth"));
    EXPECT_EQ(draft.refusal(), QString());

    // A fixup alone keeps the head's own message and does not make the group editable.
    const RewriteDraft fixupOnly = draft.with(1, RewriteAction::Pick);
    // With step 1 a pick again, it becomes the head that step 2 folds into. No squash is left, so
    // nothing is combined or trimmed, and "Second\n" keeps its line feed.
    EXPECT_EQ(fixupOnly.messageAt(2), QStringLiteral("Second\n"));
    EXPECT_FALSE(fixupOnly.canEditMessage(2));
}

TEST(RewriteDraftTest, EveryStepOfThePlanCarriesTheFinalMessageAtItsOwnIndex)
{
    // By index the actions are pick, squash, fixup, drop, squash, fixup, pick, pick. Steps 0, 1,
    // 2, 4 and 5 make one group that reaches across the dropped step 3. Step 2 therefore carries
    // "E": its own text is left out as a fixup's, and the next squash is step 4.
    const RewriteDraft draft = RewriteDraft::of(
        rangeOf({ QStringLiteral("A"), QStringLiteral(" B "), QStringLiteral("C"), QStringLiteral("D"),
            QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("H") }))
                                   .with(1, RewriteAction::Squash)
                                   .with(2, RewriteAction::Fixup)
                                   .with(3, RewriteAction::Drop)
                                   .with(4, RewriteAction::Squash)
                                   .with(5, RewriteAction::Fixup);
    const auto messages = [](const QList<RewriteStep>& plan) {
        QStringList result;
        for (const RewriteStep& step : plan)
            result.append(step.message);
        return result;
    };
    // A dropped step inside the run does not end it; a fixup with no squash after it keeps its own message.
    EXPECT_EQ(messages(draft.plan()),
        (QStringList { QStringLiteral("A\n\nB\n\nE"), QStringLiteral("B\n\nE"), QStringLiteral("E"),
            QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("H") }));
    // A typed message belongs to the head; the steps after it keep the combined message from themselves on.
    EXPECT_EQ(messages(draft.withMessage(2, QStringLiteral("Typed")).plan()),
        (QStringList { QStringLiteral("Typed"), QStringLiteral("B\n\nE"), QStringLiteral("E"), QStringLiteral("D"),
            QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("H") }));
}

TEST(RewriteDraftTest, ChangingActionsClearsTypedSquashMessagesAndMovingClearsAll)
{
    // The groups are A with B, C alone, and D with E, so the heads are at 0, 2 and 3.
    const RewriteDraft draft = RewriteDraft::of(rangeOf({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                                    QStringLiteral("D"), QStringLiteral("E") }))
                                   .with(1, RewriteAction::Squash)
                                   .with(4, RewriteAction::Squash);
    // Both texts are typed at the folded step, not at the head, yet the slots that fill are 0 and
    // 3.
    const RewriteDraft typed
        = draft.withMessage(1, QStringLiteral("Typed AB")).withMessage(4, QStringLiteral("Typed DE"));
    EXPECT_EQ(typed.squashMessages().at(0), std::optional<QString>(QStringLiteral("Typed AB")));
    EXPECT_EQ(typed.squashMessages().at(3), std::optional<QString>(QStringLiteral("Typed DE")));
    EXPECT_EQ(typed.messageAt(0), QStringLiteral("Typed AB"));
    EXPECT_EQ(typed.plan().at(3).message, QStringLiteral("Typed DE"));
    EXPECT_EQ(draft.squashMessages().at(0), std::nullopt) << "the earlier draft is untouched";

    // Folding C into the first group clears that group's message only.
    const RewriteDraft folded = typed.with(2, RewriteAction::Fixup);
    EXPECT_EQ(folded.squashMessages().at(0), std::nullopt);
    EXPECT_EQ(folded.squashMessages().at(3), std::optional<QString>(QStringLiteral("Typed DE")));
    // With its typed text gone, the group falls back to the default message. C is now a fixup, so
    // it adds nothing to "A\n\nB".
    EXPECT_EQ(folded.messageAt(2), QStringLiteral("A\n\nB"));

    // Turning the squash into a pick clears the heads before (A) and after (B) the change.
    const RewriteDraft split = typed.with(1, RewriteAction::Pick);
    EXPECT_EQ(split.squashMessages().at(0), std::nullopt);
    // B becomes a head of its own by this change. The slot must be empty, so that the text typed
    // for A and B together does not turn up as the message of B.
    EXPECT_EQ(split.squashMessages().at(1), std::nullopt);

    // The order becomes E, A, B, C, D. The typed texts are held by index, and after a move an
    // index can mean another step, so all five slots are expected to be empty.
    const RewriteDraft moved = typed.moved(4, 0);
    EXPECT_EQ(moved.squashMessages(), QList<std::optional<QString>>(5));
    EXPECT_EQ(moved.steps().at(0).id, rewriteStepId(4));
    EXPECT_EQ(moved.steps().at(1).id, rewriteStepId(0));
    // E kept its squash action on the way to the front, where no step comes before it to fold
    // into. The move itself is allowed; only the refusal reports the result.
    EXPECT_EQ(moved.refusal(),
        QStringLiteral("The first commit kept cannot be squashed or fixed up: there is no commit before it to join."));
}

TEST(RewriteDraftTest, RefusalsOfDraftPlans)
{
    // The third message is left empty for the last row, which checks that an unedited pick may
    // keep an empty text.
    const RewriteDraft draft
        = RewriteDraft::of(rangeOf({ QStringLiteral("A"), QStringLiteral("B"), QString(), QStringLiteral("D") }));
    struct Row {
        const char* name;
        RewriteDraft draft;
        QString refusal;
    };
    // In the first row the drop of step 0 leaves the squash as the first step kept, so the rule
    // looks past dropped steps. In the last row the drop only makes the draft differ from its
    // range; without it the draft would be refused as unchanged before the empty message could
    // matter.
    const QList<Row> rows {
        { "drop first, squash second", draft.with(0, RewriteAction::Drop).with(1, RewriteAction::Squash),
            QStringLiteral(
                "The first commit kept cannot be squashed or fixed up: there is no commit before it to join.") },
        { "every step dropped",
            draft.with(0, RewriteAction::Drop)
                .with(1, RewriteAction::Drop)
                .with(2, RewriteAction::Drop)
                .with(3, RewriteAction::Drop),
            QStringLiteral("Every commit would be dropped. To remove them all, reset the branch to the commit before "
                           "them instead.") },
        { "white space squash message", draft.with(1, RewriteAction::Squash).withMessage(1, QStringLiteral(" \r\n\t ")),
            QStringLiteral("A commit message cannot be empty.") },
        { "white space reword", draft.with(3, RewriteAction::Reword).withMessage(3, QStringLiteral("   ")),
            QStringLiteral("A commit message cannot be empty.") },
        { "untouched pick with empty original", draft.with(0, RewriteAction::Drop), QString() },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.draft.refusal(), row.refusal);
    }
}

TEST(RewriteDraftTest, CanEditMessageOnRewordsAndAnywhereInASquashGroup)
{
    const RewriteDraft draft = RewriteDraft::of(rangeOf({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                                    QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F") }))
                                   .with(1, RewriteAction::Reword)
                                   .with(3, RewriteAction::Squash)
                                   .with(4, RewriteAction::Fixup)
                                   .with(5, RewriteAction::Drop);
    // Index 2 is a pick but can be edited, since D is squashed into it. Index 4 is a fixup and can
    // be edited for the same reason. Index 0 is a pick with nothing folded in, and index 5 is
    // dropped.
    const QList<bool> expected { false, true, true, true, true, false };
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(draft.canEditMessage(i), expected.at(i)) << i;

    // Typing at any member of the group sets the message at its head.
    const RewriteDraft typed = draft.withMessage(4, QStringLiteral("C and D"));
    EXPECT_EQ(typed.squashMessages().at(2), std::optional<QString>(QStringLiteral("C and D")));
    EXPECT_EQ(typed.messageAt(3), QStringLiteral("C and D"));
}

TEST(RewriteDraftTest, IndicesOutsideTheDraftThrow)
{
    // Two steps make 0 and 1 the valid indices, so 2 is the first one past the end. A move checks
    // both its source and its target.
    const RewriteDraft draft = RewriteDraft::of(rangeOf({ QStringLiteral("A"), QStringLiteral("B") }));
    EXPECT_THROW(draft.with(2, RewriteAction::Drop), ArgumentOutOfRangeException);
    EXPECT_THROW(draft.moved(0, 2), ArgumentOutOfRangeException);
    EXPECT_THROW(draft.moved(-1, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(draft.messageAt(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(draft.canEditMessage(9), ArgumentOutOfRangeException);
    EXPECT_THROW(draft.withMessage(2, QString()), ArgumentOutOfRangeException);
    // An empty range is no error: it gives a draft with an empty plan and some refusal, whose
    // wording is left open here.
    const RewriteDraft empty = RewriteDraft::of({});
    EXPECT_TRUE(empty.plan().isEmpty());
    EXPECT_FALSE(empty.refusal().isEmpty());
}

TEST(RewriteDraftTest, HugeSquashChainWithControlCharacters)
{
    QStringList originals;
    // The control characters at the end are not white space, so trimming stops at them. That keeps
    // the originals whole inside the joined text, which the checks below rely on.
    for (int i = 0; i < 20000; ++i)
        originals.append(QStringLiteral("Commit %1 ").arg(i) + QChar(0) + QStringLiteral("\x01\x7f"));
    QList<RewriteStep> steps = rangeOf(originals);
    // Step 0 stays a pick, because a squash in first place would be refused.
    for (qsizetype i = 1; i < steps.size(); ++i)
        steps[i].action = RewriteAction::Squash;
    const RewriteDraft draft = RewriteDraft::of(steps);

    // Step i carries the texts from i to the end, so the plan's messages together spell out 20000
    // + 19999 + ... + 1 = 200,010,000 parts.
    const QList<RewriteStep> plan = draft.plan();
    ASSERT_EQ(plan.size(), 20000);
    // 20000 parts need 19999 separators. The originals hold no line feeds of their own, so the
    // count is exact.
    EXPECT_EQ(plan.at(0).message.count(QStringLiteral("\n\n")), 19999);
    EXPECT_TRUE(plan.at(0).message.endsWith(originals.last()));
    // Each folded step carries the combined message from itself on.
    EXPECT_TRUE(plan.at(1).message.startsWith(originals.at(1) + QStringLiteral("\n\n")));
    EXPECT_TRUE(plan.at(0).message.endsWith(QStringLiteral("\n\n") + plan.at(1).message));
    EXPECT_EQ(plan.at(19998).message, originals.at(19998) + QStringLiteral("\n\n") + originals.at(19999));
    EXPECT_EQ(plan.at(19999).message, originals.at(19999));
    EXPECT_EQ(draft.refusal(), QString());
    EXPECT_TRUE(draft.canEditMessage(19999));
    // The text typed at the last step goes to the head at index 0, and index 5 reads it from
    // there.
    EXPECT_EQ(draft.withMessage(19999, QStringLiteral("Typed")).messageAt(5), QStringLiteral("Typed"));
}
