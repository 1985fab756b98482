/*
 * Checks how accounts are written as JSON rows and read back through AccountJson, and the quoted
 * strings and date texts that JsonRow produces. The account tests start from sample accounts:
 * hubRow gives the exact bytes expected for the GitHub one, and rowWith parses those bytes,
 * changes one member and returns a row for AccountJson::read. Accepted rows are read, written and
 * often read again, so that a value which shifts between saves shows up. Refusals surface as
 * FormatException, except in JsonRow::parseDate, which answers with an empty optional.
 */
#include "Domain/Accounts/AccountJson.h"
#include "Domain/Accounts/JsonRow.h"
#include "Domain/Errors/OrvoException.h"
#include "Support/AccountSamples.h"
#include "Support/CaseNames.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

// Only the id comes from the account; the other members are fixed text, so the row matches
// AccountSamples::gitHub() and no other account. The id is pasted in without escaping and must
// therefore need none.
QByteArray hubRow(const AccountInfo& account)
{
    return QByteArrayLiteral("{\"Id\":\"") + account.id.toLatin1()
        + QByteArrayLiteral("\",\"Provider\":0,\"ProviderUserId\":\"123\",\"UserName\":\"octocat\","
                            "\"ApiBaseUri\":\"https://api.github.com/\",\"TransportOrigin\":\"https://github.com/\","
                            "\"IsPersistent\":true,\"VerifiedAt\":\"2025-01-02T03:04:05+00:00\",\"ExpiresAt\":null,"
                            "\"Display\":\"octocat \\u00B7 https://github.com\"}");
}

// The row with one member replaced by raw JSON text, or left out when value is empty.
QByteArray rowWith(const AccountInfo& account, const char* name, const QByteArray& value)
{
    // QJsonObject keeps its keys sorted, so the returned row loses the order hubRow had. It suits
    // reading, but comparing its bytes with what AccountJson::write gives would fail on order
    // alone.
    QJsonObject object = QJsonDocument::fromJson(hubRow(account)).object();
    if (value.isEmpty()) {
        object.remove(QLatin1String(name));
    } else {
        // QJsonDocument takes only an array or object at the top level, so a bare value such as
        // null or 5 is parsed inside a one-element array. A value that is not valid JSON would
        // leave the array empty, and inserting the undefined element removes the member, so the
        // case would quietly test absence instead.
        const QJsonDocument wrapped = QJsonDocument::fromJson("[" + value + "]");
        object.insert(QLatin1String(name), wrapped.array().at(0));
    }
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A stored address and what the row saved again holds in its place; refused when written is null.
struct StoredAddressCase {
    const char* name;
    const char* member;
    const char* stored;
    const char* written;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a failing case. The
// written field is left out; it is null for refused addresses, and a null char pointer must not be
// streamed.
[[maybe_unused]] void PrintTo(const StoredAddressCase& test, std::ostream* out)
{
    *out << test.name << ": " << test.member << " " << test.stored;
}

class StoredAddressTest : public testing::TestWithParam<StoredAddressCase> { };

// Gives an empty string when the member is missing or is not a string, so an expected value has to
// be non-empty to prove that the member was written.
QString member(const QByteArray& row, const char* name)
{
    return QJsonDocument::fromJson(row).object().value(QLatin1String(name)).toString();
}

TEST_P(StoredAddressTest, ReadsAsItIsWrittenAgainOrIsRefused)
{
    const StoredAddressCase& test = GetParam();
    const QByteArray row
        = rowWith(AccountSamples::gitHub(), test.member, JsonRow::quoted(QString::fromUtf8(test.stored)));
    if (!test.written) {
        EXPECT_THROW(AccountJson::read(row), FormatException);
        return;
    }
    const AccountInfo read = AccountJson::read(row);
    const QByteArray saved = AccountJson::write(read);
    // The text is compared first, then the account read back from it, then a second save. The last
    // one shows that normalising settles after one pass: an escape such as %23 must not grow into
    // %2523 on the next save.
    EXPECT_EQ(member(saved, test.member).toStdString(), test.written);
    EXPECT_EQ(AccountJson::read(saved), read);
    EXPECT_EQ(AccountJson::write(AccountJson::read(saved)), saved);
}

// In the second row the empty port loses its colon, the first # opens the fragment, and the two
// hashes after it become %23; the closing slash belongs to the fragment. A hash that is already
// encoded stays as it is, while %7e turns into a plain tilde.
const StoredAddressCase storedAddresses[] = {
    { "plain origin", "TransportOrigin", "https://github.com/", "https://github.com/" },
    { "empty port before hashes", "TransportOrigin", "https://github.com:###x/", "https://github.com#%23%23x/" },
    { "fragment of hashes", "ApiBaseUri", "https://api.github.com/###", "https://api.github.com/#%23%23" },
    { "second hash in a fragment", "ApiBaseUri", "https://h/#a#b", "https://h/#a%23b" },
    { "encoded hash in a fragment", "ApiBaseUri", "https://h/#%23", "https://h/#%23" },
    { "encoded tilde", "TransportOrigin", "https://h/%7e/", "https://h/~/" },
    { "host in capitals", "TransportOrigin", "https://GitHub.com/", "https://github.com/" },
    { "broken percent escape", "ApiBaseUri", "https://h/a%2", nullptr },
    { "space in the host", "TransportOrigin", "https://a b/", nullptr },
};

INSTANTIATE_TEST_SUITE_P(Table, StoredAddressTest, testing::ValuesIn(storedAddresses), Orvo::Tests::CaseName());

} // namespace

TEST(AccountJsonTest, WritesTheMembersInOrderWithExplicitNull)
{
    const AccountInfo account = AccountSamples::gitHub();
    // Bytes are compared rather than parsed objects, because parsing would hide differences in
    // member order, spacing and escaping.
    EXPECT_EQ(AccountJson::write(account), hubRow(account));
}

TEST(AccountJsonTest, RoundTrips)
{
    AccountInfo lab = AccountSamples::gitLab(
        QStringLiteral("https://example.com:8443/gitlab"), QString::fromUtf16(u"d\u00E9v'<&>"));
    // The offset is -19800 seconds, written as -05:30, and the 120 milliseconds are written as .12
    // because trailing zeros are dropped.
    lab.expiresAt = QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9, 120), Qt::OffsetFromUTC, -(5 * 3600 + 30 * 60));
    lab.isPersistent = false;
    const QByteArray json = AccountJson::write(lab);
    EXPECT_TRUE(json.contains("\"Provider\":1,"));
    EXPECT_TRUE(json.contains("\"ExpiresAt\":\"2026-05-06T07:08:09.12-05:30\""));
    EXPECT_TRUE(json.contains("\"UserName\":\"d\\u00E9v\\u0027\\u003C\\u0026\\u003E\""));
    EXPECT_TRUE(json.contains("\"IsPersistent\":false"));
    const AccountInfo back = AccountJson::read(json);
    EXPECT_EQ(back, lab);
    // QDateTime equality goes by the instant, so the comparison of accounts could pass with the
    // offset changed; it is checked on its own.
    EXPECT_EQ(back.expiresAt->at.offsetFromUtc(), -(5 * 3600 + 30 * 60));
    EXPECT_EQ(AccountJson::write(back), json);
}

TEST(AccountJsonTest, StoredTimesAreWrittenBackToTheLastFractionDigit)
{
    const QByteArray written = hubRow(AccountSamples::gitHub());
    QByteArray stored = written;
    stored.replace("\"VerifiedAt\":\"2025-01-02T03:04:05+00:00\",\"ExpiresAt\":null",
        "\"VerifiedAt\":\"2025-01-02T03:04:05.1234567+00:00\",\"ExpiresAt\":\"2026-05-06T07:08:09.0000001-05:30\"");
    // Guards the replacement above: if the sample's text changed and nothing matched, the
    // unchanged row would still round-trip and the test would prove nothing.
    ASSERT_NE(stored, written);
    const AccountInfo read = AccountJson::read(stored);
    EXPECT_EQ(AccountJson::write(read), stored);
    // The fraction .1234567 is split into 123 milliseconds held by the QDateTime and 4567 ticks of
    // 100 nanoseconds beside it.
    EXPECT_EQ(read.verifiedAt.subMillisecondTicks, 4567);
    EXPECT_NE(read.verifiedAt, read.verifiedAt.at) << "a time differing below the millisecond is another time";

    // Digits past the seventh are below what a stored time keeps.
    QByteArray longer = stored;
    // Extra digits are cut, not rounded: .123456789 comes back as .1234567, where rounding would
    // give .1234568.
    longer.replace("05.1234567+", "05.123456789+");
    EXPECT_EQ(AccountJson::write(AccountJson::read(longer)), stored);
}

TEST(AccountJsonTest, DisplayIsIgnoredAndOtherMembersToo)
{
    const AccountInfo account = AccountSamples::gitHub();
    EXPECT_EQ(AccountJson::read(rowWith(account, "Display", "\"someone else\"")), account);
    EXPECT_EQ(AccountJson::read(rowWith(account, "Display", "")), account);
    EXPECT_EQ(AccountJson::read(rowWith(account, "Extra", "[1,2]")), account);
    // A final Z counts as a zero offset.
    EXPECT_EQ(AccountJson::read(rowWith(account, "ExpiresAt", "\"2025-01-02T03:04:05Z\"")).expiresAt,
        AccountSamples::verified());
}

TEST(AccountJsonTest, RefusesRowsThatBreakTheForm)
{
    const AccountInfo account = AccountSamples::gitHub();
    // The values are raw JSON, so text carries its own quotes. An empty value makes rowWith leave
    // the member out, which differs from "\"\"", an empty string. ExpiresAt shows why absence is
    // tested apart from null: null is a valid "no expiry", yet a row without the member is
    // refused. Provider has to be a whole number in range, so 1.5 and 1e10 both fail.
    const struct {
        const char* name;
        QByteArray value;
    } cases[] = {
        { "Id", "" },
        { "Id", "null" },
        { "Id", "5" },
        { "Provider", "\"GitHub\"" },
        { "Provider", "1.5" },
        { "Provider", "null" },
        { "Provider", "1e10" },
        { "Provider", "" },
        { "ProviderUserId", "null" },
        { "UserName", "[]" },
        { "ApiBaseUri", "\"\"" },
        { "ApiBaseUri", "\"https://a b/\"" },
        { "TransportOrigin", "null" },
        { "IsPersistent", "1" },
        { "IsPersistent", "\"true\"" },
        { "IsPersistent", "" },
        { "VerifiedAt", "null" },
        { "VerifiedAt", "\"yesterday\"" },
        { "VerifiedAt", "\"2025-02-30T00:00:00+00:00\"" },
        { "VerifiedAt", "\"2025-01-02T03:04:05+15:00\"" },
        { "VerifiedAt", "\"2025-01-02T03:04:05+01:00 \"" },
        { "VerifiedAt", "1735787045" },
        { "ExpiresAt", "" },
        { "ExpiresAt", "false" },
    };
    for (const auto& entry : cases)
        EXPECT_THROW(AccountJson::read(rowWith(account, entry.name, entry.value)), FormatException)
            << entry.name << " " << entry.value.toStdString();
}

TEST(AccountJsonTest, HostileTextFailsAsFormat)
{
    // The row with a zero byte gives its length, since QByteArray would otherwise stop at that
    // byte. The 100000 open brackets check that deep nesting ends in an ordinary refusal rather
    // than exhausting the stack.
    const QByteArray inputs[] = {
        QByteArray(),
        QByteArray("null"),
        QByteArray("[]"),
        QByteArray("{"),
        QByteArray("{\"Id\":\"a\0b\"}", 13),
        QByteArray(100000, '['),
        QByteArray("\xff\xfe{}"),
        QByteArray("{\"Id\":\"\\ud800\"}"),
    };
    // Only the first 20 bytes go into the message, which keeps the bracket input from flooding it.
    for (const QByteArray& input : inputs)
        EXPECT_THROW(AccountJson::read(input), FormatException) << input.left(20).toStdString();
    EXPECT_THROW(AccountJson::read(QJsonValue(42)), FormatException);
}

TEST(AccountJsonTest, WritingRefusesAbsentMembers)
{
    // Each copy below starts from a complete account and clears one member, so a refusal can only
    // come from that member.
    const AccountInfo account = AccountSamples::gitHub();
    EXPECT_THROW(AccountJson::write(AccountInfo {}), FormatException);
    AccountInfo noUserId = account;
    noUserId.providerUserId = QString();
    EXPECT_THROW(AccountJson::write(noUserId), FormatException);
    AccountInfo noApi = account;
    noApi.apiBaseUri = QUrl();
    EXPECT_THROW(AccountJson::write(noApi), FormatException);
    AccountInfo noTime = account;
    noTime.verifiedAt = QDateTime();
    EXPECT_THROW(AccountJson::write(noTime), FormatException);
}

TEST(JsonRowTest, QuotesLikeTheSettingsFiles)
{
    const struct {
        QString text;
        QByteArray expected;
    } cases[] = {
        { QStringLiteral("C:\\Work\\Repo"), "\"C:\\\\Work\\\\Repo\"" },
        { QStringLiteral("it's \"x\" + <y> & `z`"),
            "\"it\\u0027s \\u0022x\\u0022 \\u002B \\u003Cy\\u003E \\u0026 \\u0060z\\u0060\"" },
        { QStringLiteral("tab\tline\nret\r") + QChar(0) + QChar(0x7F), "\"tab\\tline\\nret\\r\\u0000\\u007F\"" },
        { QString::fromUtf16(u"\u00E9\u20AC\U0001F600"), "\"\\u00E9\\u20AC\\uD83D\\uDE00\"" },
        { QString(QChar(0xD800)) + u'x', "\"\\uFFFDx\"" },
        { QString(), "\"\"" },
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(JsonRow::quoted(entry.text), entry.expected);
        // A lone surrogate is replaced by U+FFFD and cannot be read back as it was, so that case
        // skips the round trip. The emoji is still checked, as its surrogates are D83D and DE00.
        if (!entry.text.contains(QChar(0xD800))) {
            EXPECT_EQ(
                QJsonDocument::fromJson("[" + JsonRow::quoted(entry.text) + "]").array().at(0).toString(), entry.text);
        }
    }
}

TEST(JsonRowTest, Dates)
{
    // An offset of 3601 seconds does not fit hours and minutes, so that time is written in UTC:
    // 03:04:05 less 1:00:01 is 02:04:04. In the last row 5 milliseconds and 9990 ticks make
    // .0059990, shortened to .005999.
    const struct {
        PreciseDateTime value;
        QByteArray expected;
    } written[] = {
        { QDateTime(QDate(2025, 3, 1), QTime(9, 30, 0, 123), Qt::OffsetFromUTC, 3600),
            "2025-03-01T09:30:00.123+01:00" },
        { QDateTime(QDate(2025, 3, 1), QTime(9, 30, 0, 100), Qt::OffsetFromUTC, 3600), "2025-03-01T09:30:00.1+01:00" },
        { QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5), Qt::UTC), "2025-01-02T03:04:05+00:00" },
        { QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5), Qt::OffsetFromUTC, -12 * 3600), "2025-01-02T03:04:05-12:00" },
        { QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5), Qt::OffsetFromUTC, 3601), "2025-01-02T02:04:04+00:00" },
        { JsonRow::zeroDate(), "0001-01-01T00:00:00+00:00" },
        { PreciseDateTime(QDateTime(QDate(2025, 3, 1), QTime(9, 30), Qt::UTC), 1),
            "2025-03-01T09:30:00.0000001+00:00" },
        { PreciseDateTime(QDateTime(QDate(2025, 3, 1), QTime(9, 30, 0, 5), Qt::UTC), 9990),
            "2025-03-01T09:30:00.005999+00:00" },
    };
    for (const auto& entry : written)
        EXPECT_EQ(JsonRow::dateText(entry.value), entry.expected);
    EXPECT_THROW(JsonRow::dateText(QDateTime()), FormatException);
    // Year 10000 does not fit the four-digit year of the format.
    EXPECT_THROW(JsonRow::dateText(QDateTime(QDate(10000, 1, 1), QTime(0, 0), Qt::UTC)), FormatException);

    const QDateTime base(QDate(2025, 3, 1), QTime(9, 30), Qt::OffsetFromUTC, 3600);
    // An empty optional marks text that must be refused. Seconds may be left out, but a dot needs
    // digits after it, and 17 fraction digits are too many. The Z row expects base because 08:30
    // UTC and 09:30+01:00 are the same instant.
    const struct {
        const char* text;
        std::optional<PreciseDateTime> expected;
    } read[] = {
        { "2025-03-01T09:30:00+01:00", base },
        { "2025-03-01T08:30:00Z", base },
        { "2025-03-01T09:30:00.1234567+01:00", PreciseDateTime(base.addMSecs(123), 4567) },
        { "2025-03-01T09:30:00.12+01:00", base.addMSecs(120) },
        { "2025-03-01T09:30+01:00", base },
        { "2025-03-01T09:30:00.+01:00", std::nullopt },
        { "2025-03-01T09:30:00.12345678901234567+01:00", std::nullopt },
        { "2025-03-01T24:00:00+01:00", std::nullopt },
        { "2025-03-01T09:30:00+01:60", std::nullopt },
        { "2025-03-01t09:30:00+01:00", std::nullopt },
        { "2025-3-01T09:30:00+01:00", std::nullopt },
        { "0000-01-01T00:00:00+00:00", std::nullopt },
        { "", std::nullopt },
        { "2025-03-01T09:30:00+01:00x", std::nullopt },
    };
    for (const auto& entry : read)
        EXPECT_EQ(JsonRow::parseDate(QString::fromLatin1(entry.text)), entry.expected) << entry.text;
    // Equality in the table ignores the offset, so keeping it is checked here: -02:00 is -7200
    // seconds.
    EXPECT_EQ(JsonRow::parseDate(u"2025-03-01T09:30:00.5-02:00")->at.offsetFromUtc(), -7200);
    // A date without time or offset is accepted; which instant it stands for is not pinned down
    // here.
    EXPECT_TRUE(JsonRow::parseDate(u"2025-03-01").has_value());
}
