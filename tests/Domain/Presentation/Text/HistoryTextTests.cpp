/*
 * Pins the exact wording for commit counts, commit dates and a blocked action while another Git
 * operation is running. Each test calls static functions directly and compares whole strings, so a
 * change of punctuation fails as surely as a changed word.
 */
#include "Domain/Presentation/Text/HistoryText.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace Orvo::Domain;

TEST(HistoryTextTest, Count)
{
    EXPECT_EQ(HistoryText::count(0), "");
    EXPECT_EQ(HistoryText::count(1), "1 commit");
    EXPECT_EQ(HistoryText::count(2), "2 commits");
    // Counts here are grouped with a comma, and zero gives an empty string instead of "0 commits".
    EXPECT_EQ(HistoryText::count(1204), "1,204 commits");
}

TEST(HistoryTextTest, DateInLocalTimeOrUnchanged)
{
    const QString text = QStringLiteral("2024-05-01T23:30:00-07:00");
    // 23:30 at seven hours behind UTC is 06:30 UTC on the next day. Converting that instant with
    // toLocalTime keeps the expectation right in whatever zone the test runs.
    const QDateTime instant(QDate(2024, 5, 2), QTime(6, 30), Qt::UTC);
    EXPECT_EQ(HistoryText::date(text), instant.toLocalTime().toString("yyyy-MM-dd HH:mm"));
    EXPECT_EQ(HistoryText::date(QStringLiteral("not a date")), "not a date");
    EXPECT_EQ(HistoryText::date(QString()), "");
    // No value stays no value, while a null string above compares equal to the empty string.
    EXPECT_EQ(HistoryText::date(std::optional<QString>()), std::nullopt);
}

TEST(HistoryTextTest, OperationInProgressNamesTheOperation)
{
    struct Row {
        RepositoryOperation operation;
        const char* name;
    };
    const Row rows[] = { { RepositoryOperation::Merge, "Merge" }, { RepositoryOperation::Rebase, "Rebase" },
        { RepositoryOperation::CherryPick, "Cherry-pick" }, { RepositoryOperation::Revert, "Revert" },
        { RepositoryOperation::Bisect, "Bisect" }, { RepositoryOperation::ApplyMailbox, "Patch application" },
        { RepositoryOperation::Sequencer, "Git sequence" }, { RepositoryOperation::Conflict, "Conflict resolution" } };
    for (const Row& row : rows)
        EXPECT_EQ(HistoryText::operationInProgress(row.operation, QStringLiteral("editing commits")),
            QString::fromUtf8(row.name) + " in progress. Finish or abort it before editing commits.");
}
