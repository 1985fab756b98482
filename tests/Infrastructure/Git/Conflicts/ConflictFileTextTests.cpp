/*
 * Checks how a conflicted working file becomes text for the user, and how its start markers are
 * counted, also when it cannot be shown. The file tests write into a test repository and go
 * through read or the path form of countMarkers; the table tests hand bytes or a stream straight
 * to the steps beneath, so no file on disk affects them. A file that cannot be shown comes back as
 * an unavailable text with a message, while a path outside the repository or a cancelled token
 * throws. The size limit is written out as 2097152, so changing it in the code means changing the
 * cases here.
 */
#include "Infrastructure/Git/Conflicts/ConflictFileText.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Merge/ConflictDocument.h"
#include "Support/CaseNames.h"
#include "Support/OutputStreams.h"
#include "Support/TestRepository.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace Orvo::Infrastructure;
using Orvo::Domain::CancellationSource;
using Orvo::Domain::CancellationToken;
using Orvo::Domain::ConflictText;
using Orvo::Tests::ChunkedStream;
using Orvo::Tests::TestRepository;

namespace {

// One conflict with markers of seven, 40 bytes long. It ends in a newline, so in block + block the
// second start marker also begins a line and the count is two.
const QByteArray block = "<<<<<<< ours\na\n=======\nb\n>>>>>>> theirs\n";

// Upper-case hex over the raw bytes, not over the decoded text; a lower-case hash would compare
// unequal.
QString sha256(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toUpper());
}

ConflictText readFile(const TestRepository& repository, const QString& path, int size = 7)
{
    return ConflictFileText::read(repository.root(), path, size, CancellationToken());
}

TEST(ConflictFileTextTest, ReadsUtf8TextWithItsHash)
{
    const TestRepository repository;
    const QByteArray bytes = "x\n" + block + "caf\xC3\xA9\n";
    repository.write("a.txt", bytes);
    // The block's markers are seven long, yet nine is asked for: the size is handed back in
    // markerSize and does not change or refuse the text.
    const ConflictText text = readFile(repository, "a.txt", 9);
    EXPECT_EQ(text, (ConflictText { .text = QString::fromUtf8(bytes), .hash = sha256(bytes), .markerSize = 9 }));
    EXPECT_TRUE(text.isReadable());
}

TEST(ConflictFileTextTest, PathOutsideTheRepositoryFails)
{
    const TestRepository repository;
    try {
        // Leaving the root is an error, not an unavailable text. FAIL is reached only when nothing
        // was thrown; an exception of another type passes the catch and fails the test by itself.
        readFile(repository, "../x");
        FAIL() << "read outside the repository";
    } catch (const Orvo::Domain::IOException& error) {
        EXPECT_EQ(error.message(), "Path outside repository.");
    }
    EXPECT_THROW(
        ConflictFileText::countMarkers(repository.root(), "../x", 7, CancellationToken()), Orvo::Domain::IOException);
}

TEST(ConflictFileTextTest, LinksAreNotFollowed)
{
    const TestRepository repository;
    repository.write("real/a.txt", block);
    ASSERT_TRUE(QFile::link(repository.path("real/a.txt"), repository.path("link.txt")));
    ASSERT_TRUE(QFile::link(repository.path("real"), repository.path("folder")));
    // The first path is itself a link, the second is a plain file reached through a linked folder,
    // so checking just the last part of the path would not be enough.
    for (const QString& path : { QStringLiteral("link.txt"), QStringLiteral("folder/a.txt") }) {
        EXPECT_EQ(readFile(repository, path),
            ConflictText::unavailable("Symbolic link or junction · target contents are not read."));
        // The pair says whether the file was counted and how many start markers it has. The target
        // holds one, so a zero shows that it was not counted through the link.
        EXPECT_EQ(
            ConflictFileText::countMarkers(repository.root(), path, 7, CancellationToken()), std::make_pair(false, 0));
    }
}

TEST(ConflictFileTextTest, MissingFileWasDeletedBySide)
{
    const TestRepository repository;
    // In a conflict a missing file is an expected state, so it yields a message that offers the
    // sides instead of an exception.
    EXPECT_EQ(readFile(repository, "gone.txt"),
        ConflictText::unavailable("One side deleted this file. Use a side to keep it or to delete it."));
    EXPECT_EQ(ConflictFileText::countMarkers(repository.root(), "gone.txt", 7, CancellationToken()),
        std::make_pair(false, 0));
}

TEST(ConflictFileTextTest, FolderInPlaceOfTheFileIsNotText)
{
    const TestRepository repository;
    ASSERT_TRUE(QDir(repository.root()).mkpath("sub"));
    EXPECT_EQ(readFile(repository, "sub").message, ConflictFileText::notTextMessage());
}

TEST(ConflictFileTextTest, SizeLimitIsTwoMebibytes)
{
    const TestRepository repository;
    // The limit is inclusive: 2097152 bytes are still read, one more is refused.
    repository.write("exact.txt", QByteArray(2097152, 'a'));
    repository.write("over.txt", QByteArray(2097153, 'a'));
    EXPECT_TRUE(readFile(repository, "exact.txt").isReadable());
    EXPECT_EQ(readFile(repository, "exact.txt").text.size(), 2097152);
    EXPECT_EQ(readFile(repository, "over.txt"),
        ConflictText::unavailable("This file is larger than 2 MB. Use a side, the editor or the merge tool."));
}

TEST(ConflictFileTextTest, MarkersAreCountedOnlyWithinTheTextLimit)
{
    const TestRepository repository;
    // Not text (a zero byte), so only its markers can be counted.
    const QByteArray binary = block + block + QByteArray(1, '\0');
    // The two blocks and the zero byte take 81 bytes, so 2097071 bytes of filler bring the file to
    // exactly the limit.
    repository.write("exact.bin", binary + QByteArray(2097152 - binary.size(), 'a'));
    repository.write("over.bin", binary + QByteArray(2097153 - binary.size(), 'a'));
    EXPECT_EQ(ConflictFileText::countMarkers(repository.root(), "exact.bin", 7, CancellationToken()),
        std::make_pair(true, 2));
    // For a file over the limit the path form gives no count, although both markers lie near its
    // start. The stream form differs: its OneByteOver case keeps the count of one.
    EXPECT_EQ(ConflictFileText::countMarkers(repository.root(), "over.bin", 7, CancellationToken()),
        std::make_pair(false, 0));
}

struct StreamCase {
    const char* name;
    QByteArray bytes;
    ConflictFileText::StreamCount count;
};

// Prints the length instead of the content, which runs to 3 MiB in one case.
[[maybe_unused]] void PrintTo(const StreamCase& test, std::ostream* out)
{
    *out << test.name << ": " << test.bytes.size() << " bytes";
}

class ConflictFileTextStreamTest : public testing::TestWithParam<StreamCase> { };

TEST_P(ConflictFileTextStreamTest, CountsWithinTheTextLimit)
{
    ChunkedStream stream(GetParam().bytes, 1000);
    EXPECT_EQ(ConflictFileText::countMarkers(stream, 7, CancellationToken()), GetParam().count);
    // One byte past the limit is enough to know that the stream is too long, so a larger one must
    // not be read further.
    EXPECT_LE(stream.position(), ConflictFileText::textLimit + 1);
}

// Filler that makes the bytes before it reach the given total length.
QByteArray padded(const QByteArray& start, qint64 total, const QByteArray& end = {})
{
    // The start and the end together must not be longer than the total. With the 40-byte block, an
    // 8-byte end and 2097152, the filler is 2097104 bytes.
    return start + QByteArray(total - start.size() - end.size(), 'a') + end;
}

// In ExactlyTheLimit the stream really ends after the seven signs, so they count as a bare marker.
// In BareMarkerCutAtTheLimit an eighth sign follows just past the limit, so the cut must not be
// taken for the end of the line. In NamedMarkerCutAtTheLimit the space falls within the limit and
// has already settled the marker, hence one.
INSTANTIATE_TEST_SUITE_P(Streams, ConflictFileTextStreamTest,
    testing::Values(StreamCase { "Small", block + block, { true, 2 } },
        StreamCase { "ExactlyTheLimit", padded(block, 2097152, "\n<<<<<<<"), { true, 2 } },
        StreamCase { "OneByteOver", padded(block, 2097153), { false, 1 } },
        StreamCase { "MarkerPastTheLimitIsNotSeen", padded("a\n", 3 * 1048576, "\n" + block), { false, 0 } },
        StreamCase { "BareMarkerCutAtTheLimit", padded("a\n", 2097152, "\n<<<<<<<") + "<\n", { false, 0 } },
        StreamCase { "NamedMarkerCutAtTheLimit", padded("a\n", 2097152, "\n<<<<<<< ") + "x\n", { false, 1 } }),
    Orvo::Tests::CaseName());

TEST(ConflictFileTextTest, CancelledReadFails)
{
    const TestRepository repository;
    repository.write("a.txt", block);
    CancellationSource source;
    // Cancelled before the read starts, so the result does not depend on timing.
    source.cancel();
    EXPECT_THROW(ConflictFileText::read(repository.root(), "a.txt", 7, source.token()),
        Orvo::Domain::OperationCanceledException);
}

struct BytesCase {
    const char* name;
    QByteArray bytes;
    bool readable;
};

[[maybe_unused]] void PrintTo(const BytesCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.bytes);
}

class ConflictFileTextFromTest : public testing::TestWithParam<BytesCase> { };

TEST_P(ConflictFileTextFromTest, DecodesStrictlyOrRefuses)
{
    const ConflictText text = ConflictFileText::from(GetParam().bytes, 7);
    if (GetParam().readable) {
        EXPECT_EQ(text.hash, sha256(GetParam().bytes));
        // Encoding back to the same bytes proves that nothing was replaced or dropped on the way,
        // a byte order mark included.
        EXPECT_EQ(text.text.toUtf8(), GetParam().bytes);
    } else {
        EXPECT_EQ(text,
            ConflictText::unavailable("This file cannot be shown as text. Use a side, the editor or the "
                                      "merge tool, then mark it as resolved."));
        EXPECT_TRUE(text.hash.isEmpty());
    }
}

// The zero byte needs its explicit length, or the array would end at "a". In InvalidSequence C3
// opens a two-byte character that "(" cannot complete; Overlong spells "/" in two bytes; Surrogate
// encodes U+D800, which UTF-8 forbids.
INSTANTIATE_TEST_SUITE_P(Bytes, ConflictFileTextFromTest,
    testing::Values(BytesCase { "Empty", "", true }, BytesCase { "Ascii", block, true },
        BytesCase { "ByteOrderMarkKept", "\xEF\xBB\xBF" + block, true },
        BytesCase { "ZeroByte", QByteArray("a\0b", 3), false }, BytesCase { "InvalidSequence", "a\xC3(\n", false },
        BytesCase { "Latin1", "caf\xE9\n", false }, BytesCase { "Overlong", "\xC0\xAF", false },
        BytesCase { "Surrogate", "\xED\xA0\x80", false }),
    Orvo::Tests::CaseName());

TEST(ConflictFileTextTest, ByteOrderMarkStaysFirstCharacter)
{
    // The literal is split because a hex escape takes in every hex digit after it: unsplit, "abc"
    // would become part of \xBF.
    const ConflictText text = ConflictFileText::from("\xEF\xBB\xBF"
                                                     "abc",
        7);
    ASSERT_FALSE(text.text.isEmpty());
    EXPECT_EQ(text.text[0], QChar(0xFEFF));
}

struct CountCase {
    const char* name;
    QByteArray bytes;
    int size;
    int count;
};

[[maybe_unused]] void PrintTo(const CountCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.bytes) << " with markers of " << test.size;
}

class ConflictFileTextCountTest : public testing::TestWithParam<CountCase> { };

TEST_P(ConflictFileTextCountTest, CountsStartMarkers)
{
    EXPECT_EQ(ConflictFileText::countMarkers(GetParam().bytes, GetParam().size), GetParam().count);
    // Fed one byte at a time, the count is the same.
    ConflictFileText::MarkerCounter counter(GetParam().size);
    // One-byte pieces split markers, CR LF pairs, byte order marks and wide characters, so the
    // counter has to carry its state between calls.
    for (char byte : GetParam().bytes)
        counter.add(QByteArrayView(&byte, 1));
    // finish settles a last line without an ending; "x\n<<<<<<<" reaches one only here.
    EXPECT_EQ(counter.finish(), GetParam().count);
}

// Puts the byte order mark first, then two bytes for each code unit: "<" is 3C 00 in little endian
// and 00 3C in big endian.
QByteArray utf16(const QString& text, bool little)
{
    QByteArray bytes = little ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (QChar c : text) {
        const char high = static_cast<char>(c.unicode() >> 8);
        const char low = static_cast<char>(c.unicode() & 0xFF);
        if (little)
            bytes.append(low).append(high);
        else
            bytes.append(high).append(low);
    }
    return bytes;
}

QByteArray utf32le(const QString& text)
{
    // The length is given because the mark contains zero bytes. Its first two bytes equal the
    // UTF-16 little-endian mark, so a counter that settles on those two misreads the text.
    QByteArray bytes("\xFF\xFE\0\0", 4);
    // Widens each UTF-16 unit by two zero bytes, which is right only for text without surrogate
    // pairs.
    for (QChar c : text)
        bytes.append(static_cast<char>(c.unicode() & 0xFF)).append(static_cast<char>(c.unicode() >> 8)).append(2, '\0');
    return bytes;
}

// A marker starts its line, has exactly the given length, and is followed by a space, a tab or the
// line's end. In Utf16OddTail the stray half unit after the seven signs keeps them from counting
// as a bare marker.
INSTANTIATE_TEST_SUITE_P(Counts, ConflictFileTextCountTest,
    testing::Values(CountCase { "Empty", "", 7, 0 }, CountCase { "OneBlock", block, 7, 1 },
        CountCase { "WithBranchName", "<<<<<<< main\n", 7, 1 }, CountCase { "Bare", "<<<<<<<\n", 7, 1 },
        CountCase { "LastLineWithoutEnding", "x\n<<<<<<<", 7, 1 }, CountCase { "Tab", "<<<<<<<\tx\n", 7, 1 },
        CountCase { "EightIsNot", "<<<<<<<< x\n", 7, 0 }, CountCase { "LetterIsNot", "<<<<<<<x\n", 7, 0 },
        CountCase { "IndentedIsNot", " <<<<<<< x\n", 7, 0 },
        CountCase { "SizeNineOnlyNine", "<<<<<<< a\n<<<<<<<<< b\n", 9, 1 },
        CountCase { "CarriageReturnsOnly", "<<<<<<< a\r<<<<<<< b\rc\r", 7, 2 },
        CountCase { "CrLf", "<<<<<<< a\r\n<<<<<<<\r\n", 7, 2 },
        CountCase { "Latin1", "caf\xE9\n<<<<<<< \xFF\xFE\n", 7, 1 },
        CountCase { "Utf8ByteOrderMark", "\xEF\xBB\xBF<<<<<<< a\n", 7, 1 },
        CountCase { "Utf16LittleEndian", utf16("x\n<<<<<<< a\n<<<<<<<\n", true), 7, 2 },
        CountCase { "Utf16BigEndian", utf16("<<<<<<< a\r\nb\n", false), 7, 1 },
        CountCase { "Utf32LittleEndian", utf32le("<<<<<<< a\n<<<<<<<< b\n"), 7, 1 },
        CountCase { "Utf16OddTail", utf16("<<<<<<<", true) + "x", 7, 0 }),
    Orvo::Tests::CaseName());

TEST(ConflictFileTextTest, ArbitraryBytesNeverFail)
{
    // A fixed seed repeats the same 500 inputs on each run, so a failure can be reproduced.
    QRandomGenerator random(7);
    for (int round = 0; round < 500; ++round) {
        QByteArray bytes(static_cast<qsizetype>(random.bounded(64)), Qt::Uninitialized);
        // The literal holds twelve bytes, the zero among them: signs, line endings, blanks and
        // pieces of byte order marks, which make near-markers frequent.
        for (char& byte : bytes)
            byte = "<\n\r \t\xFF\xFE\xEF\xBB\xBF\0a"[random.bounded(12)];
        const int count = ConflictFileText::countMarkers(bytes, 1 + static_cast<int>(random.bounded(3)));
        EXPECT_GE(count, 0);
        // With a size of one a single "<" can be a marker, so short random text reaches the
        // parser's marker handling. Its result is dropped: the test asks that it does not throw.
        const ConflictText text = ConflictFileText::from(bytes, 1);
        if (text.isReadable())
            (void)Orvo::Domain::ConflictDocument::parse(text.text, 1);
    }
}

} // namespace
