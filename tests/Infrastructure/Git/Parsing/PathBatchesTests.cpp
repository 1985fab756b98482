/*
 * Checks how PathBatches::of splits a path list into batches under a cost budget. A path costs its
 * length plus three, and the expected sizes put the budget at 24,000. Each result is checked
 * twice: the sizes show where the cuts fall, and the joined batches show that no path was lost,
 * repeated or moved.
 */
#include "Infrastructure/Git/Parsing/PathBatches.h"

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;

namespace {

QList<qsizetype> sizes(const QList<QStringList>& batches)
{
    QList<qsizetype> result;
    for (const QStringList& batch : batches)
        result.append(batch.size());
    return result;
}

QStringList joined(const QList<QStringList>& batches)
{
    QStringList result;
    for (const QStringList& batch : batches)
        result += batch;
    return result;
}

} // namespace

TEST(PathBatchesTest, TenThousandShortPathsFillEachBatchToTheBudget)
{
    QStringList paths;
    // A "p" and nine padded digits give every path 10 characters, so each costs 13.
    for (int i = 0; i < 10000; ++i)
        paths.append(QStringLiteral("p%1").arg(i, 9, 10, QLatin1Char('0')));
    ASSERT_EQ(paths.first().size(), 10);

    const QList<QStringList> batches = PathBatches::of(paths);
    // 24,000 / 13 leaves room for 1,846 paths (23,998). Five such batches take 9,230 paths, and
    // 770 remain.
    EXPECT_EQ(sizes(batches), (QList<qsizetype> { 1846, 1846, 1846, 1846, 1846, 770 }));
    EXPECT_EQ(joined(batches), paths);
}

TEST(PathBatchesTest, BudgetEdges)
{
    const QString fits(5997, u'a'); // costs 6,000: four of them reach the budget exactly
    // Costs more than a whole batch. It is neither dropped nor split but gets a batch to itself,
    // and the path after it starts a new one.
    const QString huge(30000, u'h');
    const struct {
        const char* name;
        QStringList paths;
        QList<qsizetype> expected;
    } cases[] = {
        { "empty input", {}, {} },
        { "exactly the budget", { fits, fits, fits, fits }, { 4 } },
        { "one over the budget", { fits, fits, fits, fits, QStringLiteral("x") }, { 4, 1 } },
        { "a path over the budget alone", { QStringLiteral("a"), huge, QStringLiteral("b") }, { 1, 1, 1 } },
        { "a path over the budget first", { huge, QStringLiteral("b"), QStringLiteral("c") }, { 1, 2 } },
        { "empty paths cost three", QStringList(8000, QString()), { 8000 } },
        { "empty paths over the budget", QStringList(8001, QString()), { 8000, 1 } },
    };
    // Empty input must give no batch at all, not one empty batch.
    for (const auto& c : cases) {
        const QList<QStringList> batches = PathBatches::of(c.paths);
        EXPECT_EQ(sizes(batches), c.expected) << c.name;
        EXPECT_EQ(joined(batches), c.paths) << c.name;
    }
}
