/*
 * Checks how NulRecordReader splits a byte array at its NULs, both as a complete list and as a
 * lazy range. The two share one rule: every record needs its terminator, and a missing one raises
 * FormatException. They differ in when that shows, since the range hands out the complete records
 * first while the list fails as a whole.
 */
#include "Infrastructure/Git/Parsing/NulRecordReader.h"

#include "Domain/Errors/OrvoException.h"

#include <gtest/gtest.h>

#include <ranges>

using namespace Orvo::Domain;
using namespace Orvo::Infrastructure;
using namespace Qt::StringLiterals;

// Fails the build if the range's iterator loses an operation that the standard range algorithms
// rely on.
static_assert(std::ranges::input_range<NulRecordReader::Records>);

TEST(NulRecordReaderTest, EveryNulEndsARecord)
{
    const struct {
        QByteArray input;
        QList<QByteArray> expected;
    } cases[] = {
        { "a\0\0b\0"_ba, { "a", "", "b" } },
        { QByteArray(), {} },
        { "\0"_ba, { "" } },
        { "key\nvalue\0other\0"_ba, { "key\nvalue", "other" } },
    };
    // Printed as hex, so that the NULs stay visible in a failure message.
    for (const auto& c : cases)
        EXPECT_EQ(NulRecordReader::recordList(c.input), c.expected) << c.input.toHex().toStdString();
}

TEST(NulRecordReaderTest, MissingTerminatorFailsAfterTheCompleteRecords)
{
    QList<QByteArray> seen;
    try {
        // The body runs for "a"; the step to the unterminated "b" then throws out of the loop.
        for (const QByteArray& record : NulRecordReader::records("a\0b"_ba))
            seen.append(record);
        FAIL() << "no error";
    } catch (const FormatException& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Missing NUL terminator."));
    }
    EXPECT_EQ(seen, QList<QByteArray> { "a" });

    // begin already reads the first record, so the error comes before any dereference.
    EXPECT_THROW(NulRecordReader::records(QByteArray("no terminator")).begin(), FormatException);
    EXPECT_THROW(NulRecordReader::recordList("a\0\0b"_ba), FormatException);
}

TEST(NulRecordReaderTest, WalksLazily)
{
    // Nothing past the first record is looked at before the caller asks for it.
    auto records = NulRecordReader::records("first\0second"_ba);
    auto it = records.begin();
    EXPECT_EQ(*it, QByteArray("first"));
    EXPECT_FALSE(it == records.end());
    EXPECT_THROW(++it, FormatException);
    // A failed step leaves the iterator at the end, so a caller that catches the error has nothing
    // more to read.
    EXPECT_TRUE(it == records.end());
}

TEST(NulRecordReaderTest, ARecordOutlivesTheStepsAfterIt)
{
    // A record kept while the iterator reads the next ones stays what it was.
    auto records = NulRecordReader::records("first\0second\0third\0"_ba);
    auto it = records.begin();
    // Were this a reference into storage that the iterator reuses, first would read "second" after
    // the next step.
    const QByteArray& first = *it;
    ++it;
    const QByteArray& second = *it;
    ++it;
    EXPECT_EQ(first, QByteArray("first"));
    EXPECT_EQ(second, QByteArray("second"));
    EXPECT_EQ(*it, QByteArray("third"));
    ++it;
    EXPECT_TRUE(it == records.end());
    EXPECT_EQ(first, QByteArray("first"));
}
