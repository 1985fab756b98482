/*
 * Feeds StashListParser::parse hand-built listings and checks the entries, or the FormatException
 * message, that come back. stashLine joins one record's three fields with NUL characters, and
 * stashListFailure turns the throw into a string the tests can compare. No repository or git
 * process takes part.
 */
#include "Infrastructure/Git/Stash/StashListParser.h"

#include "Domain/Errors/OrvoException.h"

#include "Support/ObjectIds.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using namespace Orvo::Infrastructure;
using Orvo::Tests::sampleObjectId;

namespace {

QString stashLine(const QString& stashId, const QString& message, const QString& time)
{
    return stashId + QChar(u'\0') + message + QChar(u'\0') + time;
}

QString stashListFailure(const QString& text)
{
    try {
        StashListParser::parse(text);
    } catch (const FormatException& error) {
        return error.message();
    }
    // Reached only when parse accepted the text, so a missing exception shows up as a readable
    // mismatch.
    return QStringLiteral("no failure");
}

} // namespace

TEST(StashListParserTest, EntriesAreNumberedInGitsOrder)
{
    // The blank line between the records must be skipped without using up a number: the second
    // record still gets index 1.
    const QString text
        = stashLine(sampleObjectId, QStringLiteral("WIP on main: 1a2b3c4 Fix: it: again"), QStringLiteral("1700000000"))
        + QStringLiteral("\r\n\n")
        + stashLine(sampleObjectId, QStringLiteral("On feature/x: tidy"), QStringLiteral("253402300799"))
        + QStringLiteral("\r\n");

    const QList<StashEntry> entries = StashListParser::parse(text);

    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0],
        (StashEntry { .id = sampleObjectId,
            .index = 0,
            .message = QStringLiteral("WIP on main: 1a2b3c4 Fix: it: again"),
            .branch = QStringLiteral("main"),
            .when = QDateTime::fromSecsSinceEpoch(1700000000, QTimeZone::utc()) }));
    // The title loses only the "WIP on main: " prefix; later colons belong to the message.
    EXPECT_EQ(entries[0].title(), "1a2b3c4 Fix: it: again");
    EXPECT_EQ(entries[1].index, 1);
    EXPECT_EQ(entries[1].reference(), "stash@{1}");
    EXPECT_EQ(entries[1].branch, QStringLiteral("feature/x"));
    EXPECT_EQ(entries[1].when, QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), QTimeZone::utc()));
    EXPECT_TRUE(StashListParser::parse(QString()).isEmpty());
}

TEST(StashListParserTest, UnreadableTimesAreTheEpoch)
{
    // 253402300800 is one second past the end of year 9999, the last time accepted above.
    for (const char* time : { "soon", "", "-1", " 1", "253402300800", "99999999999999999999999" }) {
        const QList<StashEntry> entries
            = StashListParser::parse(stashLine(sampleObjectId, QStringLiteral("m"), QString::fromLatin1(time)));
        EXPECT_EQ(entries.first().when, QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc())) << time;
    }
}

TEST(StashListParserTest, MalformedLinesFailTheList)
{
    // An ID alone has too few fields; the next check's trailing NUL makes a fourth.
    EXPECT_EQ(stashListFailure(sampleObjectId + QStringLiteral("\n")), "Invalid stash record.");
    EXPECT_EQ(stashListFailure(stashLine(sampleObjectId, QStringLiteral("a"), QStringLiteral("1")) + QChar(u'\0')),
        "Invalid stash record.");
    EXPECT_EQ(stashListFailure(stashLine(QStringLiteral("abc"), QStringLiteral("a"), QStringLiteral("1"))),
        "Invalid stash object ID.");
}
