/*
 * Pins the bounded reading of git state files: StateFile::read returns the text up to a byte
 * limit, cut back to whole lines, and feeds a hash owned by the caller, which fingerprint then
 * turns into text. A table covers where the cut falls, and a large sparse file shows how much is
 * really read and which changes alter the fingerprint. The remaining tests cover failures and
 * cancellation. The byte count comes from /proc, so that part needs Linux.
 */
#include "Infrastructure/Git/State/StateFile.h"

#include "Domain/Errors/OrvoException.h"
#include "StateTestSupport.h"
#include "Support/CaseNames.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Orvo::Infrastructure;
using Orvo::Tests::sha256Text;
using Orvo::Tests::writeFile;

namespace {

// The limit counts bytes of the file, while text is the decoded result.
struct LimitCase {
    const char* name;
    QByteArray content;
    qint64 limit;
    QString text;
};

[[maybe_unused]] void PrintTo(const LimitCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.content) << " within " << test.limit << " bytes";
}

class StateFileLimits : public testing::TestWithParam<LimitCase> { };

TEST_P(StateFileLimits, KeepsWholeLinesWithinTheLimit)
{
    const LimitCase& test = GetParam();
    QTemporaryDir folder;
    writeFile(folder.filePath("state"), test.content);
    // read() adds to this hash, so each file needs a fresh one if the fingerprint is to stand for
    // that file alone.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    EXPECT_EQ(StateFile::read(folder.filePath("state"), hash, test.limit, {}), test.text);
    // A file within the limit is hashed byte for byte; a longer one is not read to its end.
    if (test.content.size() <= test.limit)
        EXPECT_EQ(StateFile::fingerprint(hash), sha256Text(test.content));
    else
        EXPECT_NE(StateFile::fingerprint(hash), sha256Text(test.content));
}

// 40005 bytes: two lines of 20001 with their line feeds, then "end". A limit of 40002 falls right
// after the second line feed and keeps both lines; 30000 falls among the b's and keeps the first
// line only.
const QByteArray longLines = QByteArray(20000, 'a') + "\n" + QByteArray(20000, 'b') + "\nend";

// In CutAfterTheLastLineFeed the content has 14 bytes. The first 10 end in "th", so the text goes
// back to the line feed at byte 8. A file that fits is not cut, so "one\ntwo" keeps its unfinished
// line, but a cut with no line feed before it leaves nothing.
INSTANTIATE_TEST_SUITE_P(Cases, StateFileLimits,
    testing::Values(LimitCase { "Empty", "", 10, QString() },
        LimitCase { "WithinTheLimit", "one\ntwo\n", 8, "one\ntwo\n" },
        LimitCase { "NoLineEndWithinTheLimit", "one\ntwo", 7, "one\ntwo" },
        LimitCase { "CutAfterTheLastLineFeed", "one\ntwo\nthree\n", 10, "one\ntwo\n" },
        LimitCase { "CutWithoutALineFeed", "onetwothree\n", 5, QString() },
        LimitCase { "ZeroLimit", "one\n", 0, QString() },
        LimitCase { "CutAcrossChunks", longLines, 40002, QString(20000, u'a') + "\n" + QString(20000, u'b') + "\n" },
        LimitCase { "CutInTheSecondChunk", longLines, 30000, QString(20000, u'a') + "\n" },
        LimitCase { "InvalidBytesBecomeReplacements", "a\xff\n", 100, QStringLiteral("a\uFFFD\n") }),
    Orvo::Tests::CaseName());

// Bytes this process has read through read() and similar calls so far.
qint64 bytesReadSoFar()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read /proc/self/io");
    for (const QByteArray& line : io.readAll().split('\n')) {
        // The prefix is 7 characters long, so mid(7) leaves the number. The counter includes reads
        // served from the page cache, so cached data is not overlooked.
        if (line.startsWith("rchar: "))
            return line.mid(7).toLongLong();
    }
    throw std::runtime_error("no rchar in /proc/self/io");
}

void resize(const QString& path, qint64 size)
{
    // truncate() can also lengthen a file; the added part reads as zero bytes.
    ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), size), 0);
}

QString fingerprintOf(const QString& path, qint64 limit)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    StateFile::read(path, hash, limit, {});
    return StateFile::fingerprint(hash);
}

TEST(StateFileTest, AFileBeyondTheLimitIsReadOnlyToTheLimitAndStillFingerprinted)
{
    constexpr qint64 limit = 4194304;
    QTemporaryDir folder;
    const QString path = folder.filePath("git-rebase-todo");
    writeFile(path, "pick 1111111 first\npick 2222222 second");
    // A sparse tail: the file is 64 MiB long without taking the space.
    resize(path, 16 * limit);

    QCryptographicHash hash(QCryptographicHash::Sha256);
    const qint64 before = bytesReadSoFar();
    // The second pick line has no line feed and runs into zeros up to the limit, so the text is
    // cut back to the first line.
    EXPECT_EQ(StateFile::read(path, hash, limit, {}), QStringLiteral("pick 1111111 first\n"));
    const qint64 read = bytesReadSoFar() - before;
    // The allowance above the limit leaves room for other reads in between, such as reading
    // /proc/self/io itself.
    EXPECT_LE(read, limit + 65536) << read;
    const QString fingerprint = StateFile::fingerprint(hash);
    // Reading an untouched file again must give the same fingerprint, or the inequalities below
    // would prove nothing.
    EXPECT_EQ(fingerprintOf(path, limit), fingerprint);

    // A change anywhere still shows: in the length, in the time of the last write, or in the bytes read.
    resize(path, 16 * limit + 1);
    // The bytes up to the limit are the same as before, so the difference has to come from
    // something other than the content read.
    const QString longer = fingerprintOf(path, limit);
    EXPECT_NE(longer, fingerprint);
    // The first entry leaves the access time alone; the second sets the time of the last write to
    // a fixed value that can be restored exactly later.
    const timespec times[2] = { { 0, UTIME_OMIT }, { 1000000000, 0 } };
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    const QString touched = fingerprintOf(path, limit);
    EXPECT_NE(touched, longer);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Offset 5 is the first digit after "pick ", so one 1 becomes a 2 and the length stays the
    // same.
    ASSERT_TRUE(file.seek(5));
    ASSERT_EQ(file.write("2"), 1);
    // Closing flushes the buffered byte. A later flush would move the time of the last write again
    // after it has been reset.
    file.close();
    // Writing changed the time. Once it is put back, the edited byte is the only difference from
    // the touched state.
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    EXPECT_NE(fingerprintOf(path, limit), touched);
}

TEST(StateFileTest, MissingOrUnreadableFilesFail)
{
    QTemporaryDir folder;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    EXPECT_THROW(StateFile::read(folder.filePath("missing"), hash, 10, {}), Orvo::Domain::IOException);
    EXPECT_THROW(StateFile::read(folder.path(), hash, 10, {}), Orvo::Domain::IOException);
    // A pipe in place of a state file fails at once instead of waiting for a writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.filePath("pipe")).constData(), 0600), 0);
    EXPECT_THROW(StateFile::read(folder.filePath("pipe"), hash, 10, {}), Orvo::Domain::IOException);
    writeFile(folder.filePath("state"), "x");
    // The file is readable, so the negative limit alone causes this error, which has a different
    // type from the file failures above.
    EXPECT_THROW(StateFile::read(folder.filePath("state"), hash, -1, {}), Orvo::Domain::ArgumentOutOfRangeException);
}

TEST(StateFileTest, HonoursCancellation)
{
    QTemporaryDir folder;
    writeFile(folder.filePath("state"), "x\n");
    Orvo::Domain::CancellationSource source;
    source.cancel();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The file exists and fits the limit, so only the cancelled token can make this fail.
    EXPECT_THROW(
        StateFile::read(folder.filePath("state"), hash, 10, source.token()), Orvo::Domain::OperationCanceledException);
}

} // namespace
