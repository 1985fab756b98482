/*
 * Feeds GitRecordStream from a ChunkedStream and checks that NUL-terminated fields come back
 * grouped into whole records, wherever the chunks split the bytes. Most tests drain the stream
 * through one helper and compare the list; the others call read directly to see errors, limits and
 * cancellation. A record keeps the NULs between its fields and loses the last one. The later tests
 * repeat the check on a real git listing and on generated input.
 */
#include "Infrastructure/Git/Parsing/GitRecordStream.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Processes/GitOutputLimitException.h"
#include "Infrastructure/Git/Processes/GitOutputStream.h"
#include "Support/CaseNames.h"
#include "Support/OutputStreams.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

using namespace Orvo::Domain;
using namespace Orvo::Infrastructure;
using namespace Qt::StringLiterals;
using Orvo::Tests::ChunkedStream;

namespace {

// Reads until the stream reports its end with nullopt. An exception from read passes through, and
// the records gathered so far are lost with it.
QList<QByteArray> readRecords(GitRecordStream& stream, int fields)
{
    QList<QByteArray> records;
    // The view owns no bytes, so each record is copied before the next read can reuse the memory
    // behind it.
    while (const std::optional<QByteArrayView> record = stream.read(CancellationToken::none(), fields))
        records.append(record->toByteArray());
    return records;
}

struct RecordCase {
    const char* name;
    QByteArray input;
    // How many NUL-terminated fields make up one record.
    int fields;
    // Chunk size for the ChunkedStream, which decides where the input is split.
    qint64 chunk;
    QList<QByteArray> expected;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe a case.
[[maybe_unused]] void PrintTo(const RecordCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.input) << " in records of " << test.fields << " fields";
}

class GitRecordStreamTableTest : public testing::TestWithParam<RecordCase> { };

TEST_P(GitRecordStreamTableTest, ReadsEveryRecord)
{
    const RecordCase& c = GetParam();
    ChunkedStream bytes(c.input, c.chunk);
    GitRecordStream stream(bytes);
    EXPECT_EQ(readRecords(stream, c.fields), c.expected);
    // The end is stable: another read after it gives nullopt again and does not fail.
    EXPECT_EQ(stream.read(CancellationToken::none(), c.fields), std::nullopt);
}

// With three fields, "a\0b\0c\0" gives the single record "a\0b\0c". With one field, three NULs
// give three empty records, so an empty field is not mistaken for the end. The _ba literals keep
// their embedded NULs, which a plain C string conversion would cut at the first one.
INSTANTIATE_TEST_SUITE_P(Records, GitRecordStreamTableTest,
    testing::Values(RecordCase { "ThreeFields", "a\0b\0c\0"_ba, 3, 16384, { "a\0b\0c"_ba } },
        RecordCase { "ThreeFieldsByteByByte", "a\0b\0c\0d\0e\0f\0"_ba, 3, 1, { "a\0b\0c"_ba, "d\0e\0f"_ba } },
        RecordCase { "EmptyStream", QByteArray(), 2, 16384, {} },
        RecordCase { "EmptyFields", "\0\0\0"_ba, 1, 2, { QByteArray(), QByteArray(), QByteArray() } },
        RecordCase { "NulAtChunkStart", "abc\0de\0"_ba, 1, 3, { QByteArray("abc"), QByteArray("de") } },
        RecordCase { "SplitInsideFields", "path one\0status\0path two\0x\0"_ba, 2, 5,
            { "path one\0status"_ba, "path two\0x"_ba } }),
    Orvo::Tests::CaseName());

} // namespace

TEST(GitRecordStreamTest, RecordAcrossTheBufferBoundaryIsReturnedWhole)
{
    const QByteArray first(16000, 'a');
    QByteArray second(1000, 'b');
    // Splits the second block into 500 bytes, a NUL and 499 bytes, which is why the expectation
    // uses left(500) and mid(501).
    second[500] = '\0';
    // The first record and its NUL take 16,001 bytes, so the 500 bytes that follow run across the
    // 16,384 mark.
    ChunkedStream bytes(first + '\0' + second + '\0' + "end" + '\0' + "x" + '\0', 16384);
    GitRecordStream stream(bytes);
    EXPECT_EQ(readRecords(stream, 1), (QList<QByteArray> { first, second.left(500), second.mid(501), "end", "x" }));

    // The same bytes read three fields at a time: the NUL inside the second block counts as a
    // field end, so everything becomes one record of 17,001 bytes with two NULs kept.
    ChunkedStream again(first + '\0' + second + '\0', 16384);
    GitRecordStream pairs(again);
    EXPECT_EQ(readRecords(pairs, 3), QList<QByteArray> { first + '\0' + second });
}

TEST(GitRecordStreamTest, StreamEndingInsideARecordFails)
{
    ChunkedStream bytes("x\0y"_ba, 16384);
    GitRecordStream stream(bytes);
    // The complete record is still delivered; only the unterminated "y" after it fails.
    EXPECT_EQ(stream.read(CancellationToken::none(), 1)->toByteArray(), QByteArray("x"));
    try {
        stream.read(CancellationToken::none(), 1);
        // FAIL returns from the test and throws nothing, so the catch below cannot hide it.
        FAIL() << "no error";
    } catch (const FormatException& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Incomplete Git record."));
    }

    // Both fields are terminated here, but a third is due, so the end of the stream still falls
    // inside a record.
    ChunkedStream missingField("a\0b\0"_ba, 16384);
    GitRecordStream triples(missingField);
    EXPECT_THROW(triples.read(CancellationToken::none(), 3), FormatException);
}

TEST(GitRecordStreamTest, RecordLimitIsTwoMebibytes)
{
    // A record of exactly RecordLimit bytes passes: the terminator is not counted. One more byte
    // before the NUL, as in the second stream, is too much.
    const QByteArray largest(GitRecordStream::RecordLimit, 'r');
    ChunkedStream fits(largest + '\0' + "next" + '\0', 65536);
    GitRecordStream stream(fits);
    EXPECT_EQ(stream.read(CancellationToken::none(), 1)->toByteArray(), largest);
    EXPECT_EQ(stream.read(CancellationToken::none(), 1)->toByteArray(), QByteArray("next"));

    ChunkedStream tooLarge(largest + 'r' + '\0', 65536);
    GitRecordStream failing(tooLarge);
    EXPECT_THROW(failing.read(CancellationToken::none(), 1), GitOutputLimitException);

    // The limit holds for a record that never ends, without reading the rest of the stream.
    ChunkedStream endless(QByteArray(4 * GitRecordStream::RecordLimit, 'e'), 16384);
    GitRecordStream unbounded(endless);
    EXPECT_THROW(unbounded.read(CancellationToken::none(), 1), GitOutputLimitException);
    // Allows one read more than the number of full buffers that fit into the limit, although the
    // stream holds four times the limit.
    EXPECT_LE(endless.reads(), GitRecordStream::RecordLimit / GitRecordStream::BufferSize + 1);
}

TEST(GitRecordStreamTest, RefusesFewerThanOneFieldAndHonoursCancellation)
{
    ChunkedStream bytes("a\0"_ba, 16384);
    GitRecordStream stream(bytes);
    EXPECT_THROW(stream.read(CancellationToken::none(), 0), ArgumentOutOfRangeException);

    CancellationSource source;
    source.cancel();
    EXPECT_THROW(stream.read(source.token(), 1), OperationCanceledException);
    // Neither refusal touched the stream: the field count and the token are both checked before
    // any byte is read.
    EXPECT_EQ(bytes.reads(), 0);
}

TEST(GitRecordStreamTest, ReadsTheListingOfARealRepository)
{
    const Orvo::Tests::TestRepository repository;
    QList<QByteArray> names;
    for (int i = 0; i < 40; ++i)
        names.append(QByteArray("folder/file number ") + QByteArray::number(i) + ".txt");
    // A newline in a name is legal, and with -z git prints it as it is, so only the NUL can
    // separate names.
    names.append(QByteArray("line\nbreak.txt"));
    for (const QByteArray& name : names)
        repository.write(QString::fromUtf8(name), "content\n");
    repository.commitAll(QStringLiteral("files"));
    const QByteArray listing = repository.git({ QStringLiteral("ls-files"), QStringLiteral("-z") }).standardOutput;

    // Seven bytes are fewer than any name has, so every record has to be assembled from several
    // chunks.
    ChunkedStream bytes(listing, 7);
    GitRecordStream stream(bytes);
    QList<QByteArray> read = readRecords(stream, 1);
    // Git lists its index in byte order, not in the order of creation: "number 10.txt" comes
    // before "number 2.txt".
    std::sort(names.begin(), names.end());
    EXPECT_EQ(read, names);
}

TEST(GitRecordStreamTest, AnyChunkingGivesTheSameRecords)
{
    // The seed is fixed and the output of mt19937 is defined by the standard, so a failing round
    // can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        QByteArray bytes;
        QList<QByteArray> expected;
        // Between 0 and 5 records; 0 checks the empty stream again.
        const int records = static_cast<int>(random() % 6);
        for (int r = 0; r < records; ++r) {
            // Up to 39,999 bytes, possibly none. Each record has its own letter, so bytes that end
            // up in a neighbour show.
            const QByteArray record(static_cast<qsizetype>(random() % 40000), static_cast<char>('a' + r));
            expected.append(record);
            bytes += record + '\0';
        }
        // The 1 added keeps the chunk from being empty; sizes run from 1 to 20,000.
        const qint64 chunk = 1 + static_cast<qint64>(random() % 20000);
        ChunkedStream stream(bytes, chunk);
        GitRecordStream reader(stream);
        EXPECT_EQ(readRecords(reader, 1), expected) << "chunk " << chunk;
    }
}
