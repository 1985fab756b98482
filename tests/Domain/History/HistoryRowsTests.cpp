#include "Domain/History/HistoryRows.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

HistoryCommit row(const char* id)
{
    return HistoryCommit { .id = QString::fromLatin1(id) };
}

QStringList ids(const HistoryRows& rows)
{
    QStringList result;
    for (const HistoryCommit& commit : rows)
        result.append(commit.id);
    return result;
}

} // namespace

// A further page adds to the store the shown rows view: the rows already there are the same objects, not copies, and
// every earlier view still sees only its own rows.
TEST(HistoryRowsTest, AFurtherPageAddsToTheSameRows)
{
    const HistoryRows first { row("a"), row("b") };
    const HistoryRows second = first.appended({ row("c") });
    const HistoryRows third = second.appended({ row("d"), row("e") });

    EXPECT_EQ(ids(first), QStringList({ "a", "b" }));
    EXPECT_EQ(ids(second), QStringList({ "a", "b", "c" }));
    EXPECT_EQ(ids(third), QStringList({ "a", "b", "c", "d", "e" }));
    EXPECT_EQ(&third.at(0), &first.at(0));
    EXPECT_TRUE(third.extends(second));
    EXPECT_TRUE(third.extends(first));
    EXPECT_FALSE(first.extends(second));
}

// Rows that no longer end their store are copied before anything is added, so the longer views keep their rows.
TEST(HistoryRowsTest, AddingToAnEarlierViewLeavesTheLaterOnesAlone)
{
    const HistoryRows first { row("a"), row("b") };
    const HistoryRows second = first.appended({ row("c") });

    const HistoryRows other = first.appended({ row("x") });

    EXPECT_EQ(ids(other), QStringList({ "a", "b", "x" }));
    EXPECT_EQ(ids(second), QStringList({ "a", "b", "c" }));
    EXPECT_NE(&other.at(0), &second.at(0));
    EXPECT_FALSE(other.extends(second));
    EXPECT_TRUE(other.extends(HistoryRows()));
    EXPECT_EQ(other, HistoryRows({ row("a"), row("b"), row("x") }));
    EXPECT_NE(other, second);
}
