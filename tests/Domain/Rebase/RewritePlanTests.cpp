/*
 * Checks the functions of RewritePlan on plain lists of steps: which steps fold into which head,
 * what message a group gets by default, whether a plan changes anything, and why it is refused.
 * They are called on the class and get the whole list with each call, so the tests need no set-up
 * beyond a list. Most lists come from stepsOf, whose steps count as untouched until a test changes
 * an action or a text.
 */
#include "Domain/Errors/OrvoException.h"
#include "Domain/Rebase/RewritePlan.h"
#include "Domain/Rebase/RewriteStepSamples.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

using namespace Orvo::Domain;
using Orvo::Tests::Drop;
using Orvo::Tests::Fixup;
using Orvo::Tests::Pick;
using Orvo::Tests::Reword;
using Orvo::Tests::rewriteStepId;
using Orvo::Tests::Squash;

namespace {

// Steps with the given actions; step i carries "Message i" as both its original and its message.
QList<RewriteStep> stepsOf(const QList<RewriteAction>& actions)
{
    QList<RewriteStep> steps;
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const QString message = QStringLiteral("Message %1").arg(i);
        // The fields are id, subject, original, action and message in that order. With equal
        // texts, a pick or reword built here changes no message.
        steps.append(RewriteStep { rewriteStepId(i), message, message, actions.at(i), message });
    }
    return steps;
}

// Ids differ from index to index, so comparing them shows both which steps were chosen and their
// order.
QStringList idsOf(const QList<RewriteStep>& steps)
{
    QStringList ids;
    for (const RewriteStep& step : steps)
        ids.append(step.id);
    return ids;
}

const QString allDropped = QStringLiteral(
    "Every commit would be dropped. To remove them all, reset the branch to the commit before them instead.");
const QString firstFolded
    = QStringLiteral("The first commit kept cannot be squashed or fixed up: there is no commit before it to join.");
const QString emptyMessage = QStringLiteral("A commit message cannot be empty.");

} // namespace

TEST(RewritePlanTest, GroupsHeadsAndSquashesAcrossDroppedSteps)
{
    // Two groups come out of this: step 0 with 2, and step 3 with 4 and 6. The drops at 1 and 5
    // lie inside the groups without splitting them.
    const QList<RewriteStep> steps = stepsOf({ Pick, Drop, Squash, Pick, Fixup, Drop, Fixup });

    // The list given to groups has its drops taken out first. The calls in the table below get the
    // full plan instead, so their indices count the dropped steps too.
    QList<RewriteStep> kept;
    for (const RewriteStep& step : steps) {
        if (step.action != Drop)
            kept.append(step);
    }
    const QList<QList<RewriteStep>> groups = RewritePlan::groups(kept);
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(idsOf(groups.at(0)), (QStringList { rewriteStepId(0), rewriteStepId(2) }));
    EXPECT_EQ(idsOf(groups.at(1)), (QStringList { rewriteStepId(3), rewriteStepId(4), rewriteStepId(6) }));

    struct Row {
        qsizetype index;
        qsizetype head;
        bool hasSquash;
        QStringList group;
    };
    // The group runs from the asked index on, not from the head: index 2 has head 0 but lists only
    // step 2. A dropped step is its own head and has no squash, yet its list holds the folds that
    // follow it, as index 1 shows with step 2.
    const QList<Row> rows {
        { 0, 0, true, { rewriteStepId(0), rewriteStepId(2) } },
        { 1, 1, false, { rewriteStepId(2) } },
        { 2, 0, true, { rewriteStepId(2) } },
        { 3, 3, false, { rewriteStepId(3), rewriteStepId(4), rewriteStepId(6) } },
        { 4, 3, false, { rewriteStepId(4), rewriteStepId(6) } },
        { 5, 5, false, { rewriteStepId(6) } },
        { 6, 3, false, { rewriteStepId(6) } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(RewritePlan::headOf(steps, row.index), row.head);
        EXPECT_EQ(RewritePlan::hasSquash(steps, row.index), row.hasSquash);
        EXPECT_EQ(idsOf(RewritePlan::groupAt(steps, row.index)), row.group);
    }

    // A folded step with no kept step before it is its own head; a tail of drops has no group.
    EXPECT_EQ(RewritePlan::headOf(stepsOf({ Drop, Fixup, Pick }), 1), 1);
    EXPECT_TRUE(RewritePlan::groupAt(stepsOf({ Pick, Drop }), 1).isEmpty());
    EXPECT_TRUE(RewritePlan::groups({}).isEmpty());
}

TEST(RewritePlanTest, IndicesOutsideThePlanThrow)
{
    const QList<RewriteStep> steps = stepsOf({ Pick, Squash });
    EXPECT_THROW(RewritePlan::headOf(steps, 2), ArgumentOutOfRangeException);
    EXPECT_THROW(RewritePlan::hasSquash(steps, -1), ArgumentOutOfRangeException);
    // In an empty plan even index 0 is out of range.
    EXPECT_THROW(RewritePlan::groupAt({}, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(RewritePlan::defaultMessage(steps, 5), ArgumentOutOfRangeException);
}

TEST(RewritePlanTest, DefaultMessageJoinsTrimmedMessagesWithoutFixups)
{
    // Steps 0, 1, 2 and 4 are one group around the dropped step 3, and step 5 starts the next.
    QList<RewriteStep> steps = stepsOf({ Pick, Squash, Fixup, Drop, Squash, Pick });
    steps[0].message = QStringLiteral("  First line\n\nBody\n\n");
    steps[1].message = QStringLiteral("\tSecond  ");
    steps[2].message = QStringLiteral("Fixup text");
    steps[3].message = QStringLiteral("Dropped text");
    steps[4].message = QStringLiteral("Fourth\r\n");
    EXPECT_EQ(RewritePlan::defaultMessage(steps, 0), QStringLiteral("First line\n\nBody\n\nSecond\n\nFourth"));
    // Starting at the fixup leaves out its own text and the dropped one, so only "Fourth\r\n"
    // remains, trimmed of its line ending.
    EXPECT_EQ(RewritePlan::defaultMessage(steps, 2), QStringLiteral("Fourth"));
    EXPECT_EQ(RewritePlan::defaultMessage(steps, 5), QStringLiteral("Message 5"));
}

TEST(RewritePlanTest, SetsMessageAndIsUnchanged)
{
    QList<RewriteStep> picks = stepsOf({ Pick, Pick });
    // The list passed in is one group, head first. A pick sets no message, with or without fixups,
    // while a squash sets one even when the texts are still the originals.
    EXPECT_FALSE(RewritePlan::setsMessage(picks.mid(0, 1)));
    EXPECT_FALSE(RewritePlan::setsMessage({}));
    EXPECT_FALSE(RewritePlan::setsMessage(stepsOf({ Pick, Fixup })));
    EXPECT_TRUE(RewritePlan::setsMessage(stepsOf({ Pick, Fixup, Squash })));
    QList<RewriteStep> reworded = picks;
    reworded[0].action = Reword;
    // A reword counts only when its text differs from the original.
    EXPECT_FALSE(RewritePlan::setsMessage(reworded));
    reworded[0].message = QStringLiteral("New");
    EXPECT_TRUE(RewritePlan::setsMessage(reworded));

    const QList<RewriteStep> baseline = stepsOf({ Pick, Pick, Pick });
    struct Row {
        const char* name;
        QList<RewriteStep> plan;
        bool unchanged;
    };
    QList<RewriteStep> sameReword = baseline;
    // The action differs from the baseline here, but the plan must still count as unchanged
    // because the text is the original one.
    sameReword[1].action = Reword;
    QList<RewriteStep> newReword = sameReword;
    newReword[1].message = QStringLiteral("Other");
    QList<RewriteStep> moved = baseline;
    // This takes step 0 to the end, giving 1, 2, 0: the same steps and texts, so only the order
    // can reveal the change.
    moved.move(0, 2);
    const QList<Row> rows {
        { "same", baseline, true },
        { "reword typed back", sameReword, true },
        { "reword changed", newReword, false },
        { "moved", moved, false },
        { "dropped", stepsOf({ Pick, Drop, Pick }), false },
        { "fixed up", stepsOf({ Pick, Fixup, Pick }), false },
        { "shorter", baseline.mid(0, 2), false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RewritePlan::isUnchanged(baseline, row.plan), row.unchanged);
    }
}

TEST(RewritePlanTest, RefusalTakesTheFirstMatchingRule)
{
    struct Row {
        const char* name;
        QList<RewriteAction> actions;
        // Index, original and message of the steps whose texts differ from the default.
        QList<std::tuple<qsizetype, QString, QString>> texts;
        // No value means that nothing stands against the plan. The draft's own refusal gives an
        // empty string in that case.
        std::optional<QString> refusal;
    };
    // An empty plan gets the same answer as one with all steps dropped. In the squash row only the
    // head's text is white space and step 1 still has "Message 1", so the rule reads the head's
    // message and does not join the texts again. The empty original passes because a pick without
    // folds sets no message.
    const QList<Row> rows {
        { "every step dropped", { Drop, Drop }, {}, allDropped },
        { "empty plan", {}, {}, allDropped },
        { "first kept step squashed", { Drop, Squash, Pick }, {}, firstFolded },
        { "first step fixed up", { Fixup, Pick }, {}, firstFolded },
        { "reword to white space", { Pick, Reword }, { { 1, QStringLiteral("Message 1"), QStringLiteral(" \n\t") } },
            emptyMessage },
        { "squash group with white space", { Pick, Squash },
            { { 0, QStringLiteral("Message 0"), QStringLiteral("\n\n") } }, emptyMessage },
        { "untouched empty original", { Pick, Pick }, { { 0, QString(), QString() } }, std::nullopt },
        { "plain picks", { Pick, Pick }, {}, std::nullopt },
        { "drop and squash later", { Pick, Drop, Squash, Fixup }, {}, std::nullopt },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QList<RewriteStep> plan = stepsOf(row.actions);
        // The original is replaced along with the message, since a rule may depend on whether the
        // two are equal.
        for (const auto& [index, original, message] : row.texts) {
            plan[index].original = original;
            plan[index].message = message;
        }
        EXPECT_EQ(RewritePlan::refusal(plan), row.refusal);
    }
}
