/*
 * Checks the entries of the repository list: their display names, order and search, and the JSON
 * text in which they are stored. Many JSON tests go round trip, reading a row with
 * RepositoryEntryJson::read and writing it with write, so that saving an entry does not change it.
 * Times are compared as instants but keep their offset and full fraction in the text. Rows that
 * cannot be read must throw FormatException.
 */
#include "Domain/Catalog/RepositoryEntry.h"
#include "Domain/Catalog/RepositoryEntryJson.h"
#include "Domain/Errors/OrvoException.h"
#include "Support/CaseNames.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

// Days of one month at offset zero, so a higher day is a later time.
QDateTime at(int day, int hour = 0)
{
    return QDateTime(QDate(2025, 1, day), QTime(hour, 0), Qt::OffsetFromUTC, 0);
}

// Keeps the order of the entries, which is what the sorting test compares.
QStringList names(const QList<RepositoryEntry>& entries)
{
    QStringList result;
    for (const RepositoryEntry& entry : entries)
        result.append(entry.name);
    return result;
}

// A stored row and the path it reads as; refused when path is null.
struct StoredEntryCase {
    const char* name;
    QByteArray row;
    std::optional<QString> path;
};

[[maybe_unused]] void PrintTo(const StoredEntryCase& test, std::ostream* out)
{
    *out << test.name << ": " << test.row.toStdString();
}

class StoredEntryTest : public testing::TestWithParam<StoredEntryCase> { };

TEST_P(StoredEntryTest, ReadsAsItIsWrittenAgainOrIsRefused)
{
    const StoredEntryCase& test = GetParam();
    if (!test.path) {
        EXPECT_THROW(RepositoryEntryJson::read(test.row), FormatException);
        return;
    }
    // The row itself cannot be compared with the saved text, because it leaves out members that
    // are written with their defaults. Instead the saved text must read as the same entry and be
    // written again byte for byte.
    const RepositoryEntry read = RepositoryEntryJson::read(test.row);
    EXPECT_EQ(read.path, *test.path);
    const QByteArray saved = RepositoryEntryJson::write(read);
    EXPECT_EQ(RepositoryEntryJson::read(saved), read);
    EXPECT_EQ(RepositoryEntryJson::write(RepositoryEntryJson::read(saved)), saved);
}

const StoredEntryCase storedEntries[] = {
    { "NUL inside the path", "{\"Path\":\"/a\\u0000b\",\"Name\":\"n\\u0000\"}",
        QStringLiteral("/a") + QChar(0) + u'b' },
    { "path of a NUL", "{\"Path\":\"\\u0000\"}", QString(QChar(0)) },
    { "surrogate pair", "{\"Path\":\"/\\ud83d\\ude00\"}", QStringLiteral("/\U0001F600") },
    { "lone high surrogate", "{\"Path\":\"/a\\ud800\"}", std::nullopt },
    { "lone low surrogate after a NUL", "{\"Path\":\"/a\\u0000\\udc00\"}", std::nullopt },
    { "high surrogate before a NUL", "{\"Path\":\"\\ud800\\u0000\"}", std::nullopt },
    { "two high surrogates", "{\"Path\":\"\\ud800\\ud800\\udc00\"}", std::nullopt },
    { "lone surrogate in the name", "{\"Path\":\"/a\",\"Name\":\"\\udc00\"}", std::nullopt },
    { "lone surrogate in the branch", "{\"Path\":\"/a\",\"Branch\":\"x\\ud800\"}", std::nullopt },
};

INSTANTIATE_TEST_SUITE_P(Table, StoredEntryTest, testing::ValuesIn(storedEntries), Orvo::Tests::CaseName());

} // namespace

TEST(RepositoryEntryTest, DisplayName)
{
    EXPECT_EQ(RepositoryEntry::displayName(QStringLiteral("/home/me/code/app")), QStringLiteral("app"));
    EXPECT_EQ(RepositoryEntry::displayName(QStringLiteral("/home/me/code/app/")), QStringLiteral("app"));
    // Only slashes are left, so the path stands for itself instead of giving an empty name.
    EXPECT_EQ(RepositoryEntry::displayName(QStringLiteral("/")), QStringLiteral("/"));
    EXPECT_EQ(RepositoryEntry::displayName(QStringLiteral("relative")), QStringLiteral("relative"));
    // A backslash is part of the name here, not a separator.
    EXPECT_EQ(RepositoryEntry::displayName(QStringLiteral("/tmp/back\\slash")), QStringLiteral("back\\slash"));
    EXPECT_EQ(RepositoryEntry::displayName(QString()), QString());
}

TEST(RepositoryEntryTest, InDisplayOrder)
{
    // The last opening decides first, newest in front, with entries never opened at the end; then
    // the newer addition, then the name. The tie entry was opened at 02:00+02:00 and added at
    // 01:00+01:00, both midnight UTC, so it equals "same-open-newer" in both times and the name
    // decides. Comparing the clock times as written would put it first.
    const QList<RepositoryEntry> entries = {
        RepositoryEntry { .path = QStringLiteral("/a"), .name = QStringLiteral("never-b"), .addedAt = at(1) },
        RepositoryEntry {
            .path = QStringLiteral("/b"), .name = QStringLiteral("old-open"), .addedAt = at(1), .lastOpenedAt = at(2) },
        RepositoryEntry { .path = QStringLiteral("/c"),
            .name = QStringLiteral("same-open-older"),
            .addedAt = at(1),
            .lastOpenedAt = at(5) },
        RepositoryEntry { .path = QStringLiteral("/d"),
            .name = QStringLiteral("same-open-newer"),
            .addedAt = at(3),
            .lastOpenedAt = at(5) },
        RepositoryEntry { .path = QStringLiteral("/e"), .name = QStringLiteral("Never-a"), .addedAt = at(1) },
        RepositoryEntry { .path = QStringLiteral("/f"), .name = QStringLiteral("never-new"), .addedAt = at(4) },
        // The same instant written with another offset.
        RepositoryEntry { .path = QStringLiteral("/g"),
            .name = QStringLiteral("same-open-tie"),
            .addedAt = QDateTime(QDate(2025, 1, 3), QTime(1, 0), Qt::OffsetFromUTC, 3600),
            .lastOpenedAt = QDateTime(QDate(2025, 1, 5), QTime(2, 0), Qt::OffsetFromUTC, 7200) },
    };
    EXPECT_EQ(names(RepositoryEntry::inDisplayOrder(entries)),
        (QStringList { QStringLiteral("same-open-newer"), QStringLiteral("same-open-tie"),
            QStringLiteral("same-open-older"), QStringLiteral("old-open"), QStringLiteral("never-new"),
            QStringLiteral("Never-a"), QStringLiteral("never-b") }));
}

TEST(RepositoryEntryTest, Matches)
{
    // Name and path have different words, so the searches below show that either one can match,
    // after trimming and without regard to case.
    const RepositoryEntry entry {
        .path = QStringLiteral("/home/me/Code/App"), .name = QStringLiteral("My App"), .addedAt = at(1)
    };
    EXPECT_TRUE(RepositoryEntry::matches(entry, u""));
    EXPECT_TRUE(RepositoryEntry::matches(entry, u"  my app "));
    EXPECT_TRUE(RepositoryEntry::matches(entry, u"code/app"));
    EXPECT_FALSE(RepositoryEntry::matches(entry, u"other"));
}

TEST(RepositoryEntryJsonTest, NeverOpenedEntryWritesExplicitNulls)
{
    const RepositoryEntry entry {
        .path = QStringLiteral("/home/me/app"), .name = QStringLiteral("app"), .addedAt = at(2, 3)
    };
    // Unset members are written as null instead of being left out, and offset zero is written as
    // +00:00 instead of Z. The comparison is by bytes, so the order of the members counts too.
    EXPECT_EQ(RepositoryEntryJson::write(entry),
        QByteArrayLiteral("{\"Path\":\"/home/me/app\",\"Name\":\"app\",\"AddedAt\":\"2025-01-02T03:00:00+00:00\","
                          "\"LastOpenedAt\":null,\"RemoteUrl\":null,\"Branch\":null}"));
    EXPECT_EQ(RepositoryEntryJson::read(RepositoryEntryJson::write(entry)), entry);
}

TEST(RepositoryEntryJsonTest, RoundTripsEveryMember)
{
    const RepositoryEntry entry { .path = QString::fromUtf16(u"/home/me/caf\u00E9 'x'\\y"),
        .name = QStringLiteral("caf\"e"),
        .addedAt = QDateTime(QDate(2025, 3, 1), QTime(9, 30, 0, 123), Qt::OffsetFromUTC, 3600),
        .lastOpenedAt = at(5),
        .remoteUrl = QStringLiteral("https://example.com/o/r.git"),
        .branch = QStringLiteral("feature/x") };
    const QByteArray json = RepositoryEntryJson::write(entry);
    EXPECT_TRUE(
        json.startsWith("{\"Path\":\"/home/me/caf\\u00E9 \\u0027x\\u0027\\\\y\",\"Name\":\"caf\\u0022e\","
                        "\"AddedAt\":\"2025-03-01T09:30:00.123+01:00\",\"LastOpenedAt\":\"2025-01-05T00:00:00+00:00\","
                        "\"RemoteUrl\":\"https://example.com/o/r.git\",\"Branch\":\"feature/x\"}"));
    EXPECT_EQ(RepositoryEntryJson::read(json), entry);
}

TEST(RepositoryEntryJsonTest, StoredTimesAreWrittenBackToTheLastFractionDigit)
{
    // QDateTime holds milliseconds, so the last four digits must be kept beside it: .1234567 is
    // 123 ms and 4567 tenths of a microsecond.
    const QByteArray stored = QByteArrayLiteral(
        "{\"Path\":\"/home/me/app\",\"Name\":\"app\",\"AddedAt\":\"2025-03-01T09:30:00.1234567+01:00\","
        "\"LastOpenedAt\":\"2025-03-02T00:00:00.0009999+00:00\",\"RemoteUrl\":null,\"Branch\":null}");
    const RepositoryEntry entry = RepositoryEntryJson::read(stored);
    EXPECT_EQ(RepositoryEntryJson::write(entry), stored);
    // Opened later by a tenth of a microsecond than another entry, it still sorts first.
    RepositoryEntry earlier = entry;
    // The stored value has 9999 in these last digits, so 9998 is the smallest step back.
    earlier.lastOpenedAt = PreciseDateTime(entry.lastOpenedAt->at, 9998);
    RepositoryEntry later = entry;
    later.name = QStringLiteral("later");
    // The earlier entry is first in the input, and its name "app" would also win a tie, so "later"
    // can lead only if the extra digits are compared.
    EXPECT_EQ(RepositoryEntry::inDisplayOrder({ earlier, later }).first().name, QStringLiteral("later"));
}

TEST(RepositoryEntryJsonTest, MissingMembersTakeTheirDefaults)
{
    // An unknown member is ignored, and an entry without a path is still read; refusing it is not
    // left to the reader.
    const RepositoryEntry read = RepositoryEntryJson::read(QByteArrayLiteral("{\"Other\":1}"));
    EXPECT_TRUE(read.path.isEmpty());
    EXPECT_TRUE(read.name.isEmpty());
    // A missing time becomes the first day of year 1, which is also what a default entry writes
    // below, so both agree.
    EXPECT_EQ(read.addedAt, QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(read.lastOpenedAt, std::nullopt);
    EXPECT_EQ(read.remoteUrl, std::nullopt);
    EXPECT_EQ(read.branch, std::nullopt);
    // For path and remote address null counts as missing, and a date without a time is accepted.
    const RepositoryEntry nulls = RepositoryEntryJson::read(
        QByteArrayLiteral("{\"Path\":null,\"Name\":\"n\",\"AddedAt\":\"2025-01-01\",\"RemoteUrl\":null}"));
    EXPECT_TRUE(nulls.path.isEmpty());
    EXPECT_EQ(nulls.name, QStringLiteral("n"));
    EXPECT_EQ(RepositoryEntryJson::write(RepositoryEntry {}),
        QByteArrayLiteral("{\"Path\":\"\",\"Name\":\"\",\"AddedAt\":\"0001-01-01T00:00:00+00:00\","
                          "\"LastOpenedAt\":null,\"RemoteUrl\":null,\"Branch\":null}"));
}

TEST(RepositoryEntryJsonTest, RefusesWrongTypes)
{
    // Values are not converted: a number is no path and no date. Null is refused for AddedAt,
    // though it is allowed for Path. Month 13, a row that is no object, text that breaks off and
    // an empty row must end in the same exception, so a caller has one kind of failure to handle.
    const QByteArray rows[] = {
        "{\"Path\":5}",
        "{\"Name\":true}",
        "{\"AddedAt\":null}",
        "{\"AddedAt\":\"not a date\"}",
        "{\"AddedAt\":20250101}",
        "{\"LastOpenedAt\":\"2025-13-01T00:00:00Z\"}",
        "{\"RemoteUrl\":[\"x\"]}",
        "{\"Branch\":{}}",
        "[]",
        "\"text\"",
        "{\"Path\":\"x\"",
        "",
    };
    for (const QByteArray& row : rows)
        EXPECT_THROW(RepositoryEntryJson::read(row), FormatException) << row.toStdString();
    // The overload for a value that is already parsed has to refuse anything but an object in the
    // same way.
    EXPECT_THROW(RepositoryEntryJson::read(QJsonValue(QJsonArray())), FormatException);
}
