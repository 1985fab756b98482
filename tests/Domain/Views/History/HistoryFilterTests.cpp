/*
 * Checks how a HistoryFilter describes a page of commits, which message it shows while loading,
 * how it validates the query text and how it turns into a HistoryQuery. The caption depends on
 * three inputs: the filter, whether the page has commits, and whether the branch has none yet. A
 * table covers their combinations, and two plain tests cover the query, the length limit and
 * equality.
 */
#include "Domain/Views/History/HistoryFilter.h"

#include "Support/CaseNames.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

// hasCommits decides whether the page gets a commit, and noCommitsYet is passed to describe()
// unchanged, so a row can combine them freely.
struct DescribeCase {
    std::string name;
    HistoryFilter filter;
    bool hasCommits;
    bool noCommitsYet;
    QString expected;
};

// Prints the row name instead of letting googletest dump the raw bytes of the struct.
[[maybe_unused]] void PrintTo(const DescribeCase& test, std::ostream* out)
{
    *out << test.name;
}

const std::optional<QString> file = QStringLiteral("src/a.txt");

class HistoryFilterDescribeTest : public testing::TestWithParam<DescribeCase> { };

TEST_P(HistoryFilterDescribeTest, CaptionUnderThePage)
{
    const DescribeCase& c = GetParam();
    HistoryPage page;
    // One commit is enough, as the rows distinguish an empty page from a filled one and do not
    // test a count.
    if (c.hasCommits)
        page.commits.append(HistoryCommit { .id = QStringLiteral("a") });
    EXPECT_EQ(c.filter.describe(page, c.noCommitsYet), c.expected);
}

// Several rows set noCommitsYet to true to fix which message wins. In CurrentBranch the page has a
// commit, so the normal caption stays. In SearchWithoutMatches and FileWithoutCommits the search
// or path takes precedence over "This branch has no commits yet.", which is left for a plain
// listing with an empty page.
INSTANTIATE_TEST_SUITE_P(Rows, HistoryFilterDescribeTest,
    testing::Values(
        DescribeCase { "SearchWithMatches", { .text = "fix", .allBranches = false, .isSearch = true, .path = {} }, true,
            false, "Matches SHA, full message or author \u00B7 the current branch" },
        DescribeCase { "AllBranches", { .text = {}, .allBranches = true, .isSearch = false, .path = {} }, true, false,
            "All branches \u00B7 newest commits first" },
        DescribeCase { "CurrentBranch", { .text = {}, .allBranches = false, .isSearch = false, .path = {} }, true, true,
            "Current branch \u00B7 newest commits first" },
        DescribeCase { "FileHistory", { .text = {}, .allBranches = true, .isSearch = false, .path = file }, true, false,
            "History of src/a.txt on all branches \u00B7 newest commits first" },
        DescribeCase { "NoCommitsYet", { .text = {}, .allBranches = false, .isSearch = false, .path = {} }, false, true,
            "This branch has no commits yet." },
        DescribeCase { "SearchWithoutMatches", { .text = "x", .allBranches = true, .isSearch = true, .path = {} },
            false, true, "No commits match this query on all branches." },
        DescribeCase { "FileWithoutCommits", { .text = {}, .allBranches = false, .isSearch = false, .path = file },
            false, true, "No commits on the current branch change src/a.txt." },
        DescribeCase { "NoMoreCommits", { .text = {}, .allBranches = true, .isSearch = false, .path = {} }, false,
            false, "No more commits on all branches." }),
    Orvo::Tests::CaseName());

} // namespace

TEST(HistoryFilterTest, MessagesAndQuery)
{
    HistoryFilter filter { .text = QStringLiteral("fix"), .allBranches = true, .isSearch = true, .path = file };
    EXPECT_EQ(filter.loadingMessage(), "Searching the whole branch\u2026");
    EXPECT_EQ(filter.validationMessage(), "");
    // The first argument becomes pageIndex and the second pages; both are integers, so distinct
    // values reveal a swap. The upstream stays unset.
    EXPECT_EQ(filter.forPage(2, 3),
        (HistoryQuery { .text = QStringLiteral("fix"),
            .pageIndex = 2,
            .allBranches = true,
            .upstream = std::nullopt,
            .path = file,
            .pages = 3 }));

    filter.isSearch = false;
    // One character over the limit of 1,024. Validation applies here even though isSearch has just
    // been turned off.
    filter.text = QString(1025, QLatin1Char('a'));
    EXPECT_EQ(filter.loadingMessage(), "Loading history\u2026");
    EXPECT_EQ(filter.validationMessage(), "Use a query of at most 1,024 characters without NUL.");
    // Just two characters long, so the NUL alone causes the rejection.
    filter.text = QStringLiteral("a") + QChar(u'\0');
    EXPECT_EQ(filter.validationMessage(), "Use a query of at most 1,024 characters without NUL.");
}

TEST(HistoryFilterTest, LongestValidTextAndEquality)
{
    // Exactly at the limit, which must still be accepted; together with the 1,025 case this fixes
    // the boundary.
    const HistoryFilter longest { .text = QString(1024, QLatin1Char('a')), .allBranches = false, .isSearch = true };
    EXPECT_EQ(longest.validationMessage(), "");
    // Leaves out allBranches, so the comparison also relies on its default being false.
    EXPECT_EQ(longest, (HistoryFilter { .text = QString(1024, QLatin1Char('a')), .isSearch = true }));
    EXPECT_NE(longest, (HistoryFilter { .text = QString(1024, QLatin1Char('a')), .isSearch = false }));
}
