/*
 * Checks how raw git output becomes LFS facts: one reader cuts the paths out of index records, the
 * other counts the files whose filter attribute is lfs. Two small helpers push fixed bytes through
 * a chunked stream into these readers, and the value tables and the error tests go through them.
 * The last test joins both readers on a real repository, where the bytes the first one returns are
 * the standard input of the git command the second one reads.
 */
#include "Infrastructure/Git/Lfs/LfsFilterRecords.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Processes/GitOutputLimitException.h"
#include "Infrastructure/Git/Processes/GitOutputStream.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"
#include "Support/CaseNames.h"
#include "Support/GitRunners.h"
#include "Support/OutputStreams.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace Orvo::Domain;
using namespace Orvo::Infrastructure;
using Orvo::Tests::ChunkedStream;
using Orvo::Tests::plainRunner;
using Orvo::Tests::TestRepository;

namespace {

// Keeps the NUL bytes inside a literal, which a conversion from const char* would cut at. N counts
// the terminator the compiler adds, so N - 1 drops just that one: "a.bin\0" has N = 7 and gives 6
// bytes.
template <qsizetype N> QByteArray bytes(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

QByteArray paths(const QByteArray& output)
{
    ChunkedStream stream(output, 7);
    return LfsFilterRecords::paths(stream, CancellationToken());
}

int countLfs(const QByteArray& output)
{
    ChunkedStream stream(output, 7);
    return LfsFilterRecords::countLfs(stream, CancellationToken());
}

struct PathCase {
    const char* name;
    QByteArray output;
    QByteArray paths;
};

[[maybe_unused]] void PrintTo(const PathCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.output);
}

class LfsIndexPaths : public testing::TestWithParam<PathCase> { };

TEST_P(LfsIndexPaths, KeepEverythingAfterTheFirstTab)
{
    EXPECT_EQ(paths(GetParam().output), GetParam().paths);
}

// A record is cut at its first tab, so "100644 0123abcd 0\tdir/a\tb\tc.txt" gives
// "dir/a\tb\tc.txt". A path in two conflict stages comes out twice. The conflict records are
// separate literals because "\0" directly followed by the digits of "100644" would be read as one
// octal escape.
INSTANTIATE_TEST_SUITE_P(Cases, LfsIndexPaths,
    testing::Values(PathCase { "EmptyIndex", QByteArray(), QByteArray() },
        PathCase { "OnePath", bytes("100644 0123abcd 0\ta.bin\0"), bytes("a.bin\0") },
        PathCase { "TabsInPath", bytes("100644 0123abcd 0\tdir/a\tb\tc.txt\0"), bytes("dir/a\tb\tc.txt\0") },
        PathCase { "ConflictStagesAndRawBytes",
            bytes("100644 aa 1\tc\xff.txt\0"
                  "100644 bb 2\tc\xff.txt\0"
                  "160000 cc 0\tlib/sub\0"),
            bytes("c\xff.txt\0c\xff.txt\0lib/sub\0") },
        PathCase { "EmptyPath", bytes("100644 aa 0\t\0"), bytes("\0") }),
    Orvo::Tests::CaseName());

struct CountCase {
    const char* name;
    QByteArray output;
    int count;
};

[[maybe_unused]] void PrintTo(const CountCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.output);
}

class LfsAttributeAnswers : public testing::TestWithParam<CountCase> { };

TEST_P(LfsAttributeAnswers, CountOnlyTheExactValueLfs)
{
    EXPECT_EQ(countLfs(GetParam().output), GetParam().count);
}

// An answer is three NUL-ended fields: path, attribute, value. Just the third is compared, whole
// and with its case, so a path named "lfs" counts nothing.
INSTANTIATE_TEST_SUITE_P(Cases, LfsAttributeAnswers,
    testing::Values(CountCase { "NoOutput", QByteArray(), 0 }, CountCase { "OneLfs", bytes("a.bin\0filter\0lfs\0"), 1 },
        CountCase { "LongerWordAndCapitals", bytes("a\0filter\0lfsx\0b\0filter\0LFS\0c\0filter\0lf\0"), 0 },
        CountCase { "UnspecifiedAndUnset", bytes("a\0filter\0unspecified\0b\0filter\0unset\0c\0filter\0set\0"), 0 },
        CountCase { "Mixed", bytes("a\0filter\0lfs\0b\0filter\0unspecified\0c\0filter\0lfs\0"), 2 },
        CountCase { "PathNamedLfs", bytes("lfs\0filter\0unspecified\0"), 0 }),
    Orvo::Tests::CaseName());

TEST(LfsFilterRecordsErrors, MalformedOutputFailsWithTheReadersSentences)
{
    // Returns text when nothing is thrown, so a reader that accepts bad input shows up as a failed
    // comparison. Exceptions of other types pass through and fail the test.
    const auto sentence = [](const std::function<void()>& read) {
        try {
            read();
        } catch (const FormatException& error) {
            return error.message();
        }
        return QStringLiteral("no error");
    };
    // A space stands where the tab should be, so no path can be found.
    EXPECT_EQ(sentence([] { paths(bytes("100644 aa 0 a.txt\0")); }), QStringLiteral("Invalid path record."));
    EXPECT_EQ(sentence([] { paths(bytes("100644 aa 0\ta.txt")); }), QStringLiteral("Incomplete Git record."));
    EXPECT_EQ(sentence([] { countLfs(bytes("a\0filter\0lfs")); }), QStringLiteral("Incomplete Git record."));
    // Both fields are ended properly here, but the value is missing: the end of output inside a
    // group of three is an error too.
    EXPECT_EQ(sentence([] { countLfs(bytes("a\0filter\0")); }), QStringLiteral("Incomplete Git record."));
}

TEST(LfsFilterRecordsErrors, RecordOverTheLimitFailsWithTheOutputLimit)
{
    QByteArray output("100644 aa 0\t");
    // With the 12 bytes before it, the record is 2097164 bytes long ahead of its NUL.
    output.append(QByteArray(2097152, 'p'));
    output.append('\0');
    EXPECT_THROW(paths(output), GitOutputLimitException);
}

TEST(LfsFilterRecordsWithGit, FindTheLfsPathsOfARealIndex)
{
    TestRepository repository;
    repository.write(QStringLiteral(".gitattributes"), "*.bin filter=lfs diff=lfs merge=lfs -text\n");
    repository.write(QStringLiteral("a.bin"), "one");
    repository.write(QStringLiteral("dir/b\tc.bin"), "two");
    repository.write(QStringLiteral("readme.txt"), "text");
    repository.git({ QStringLiteral("add"), QStringLiteral(".") });

    const PresetGitRunner runner = plainRunner();
    const CancellationToken none;
    const QByteArray input = runner.stream<QByteArray>(repository.root(),
        { QStringLiteral("ls-files"), QStringLiteral("--stage"), QStringLiteral("-z") }, &LfsFilterRecords::paths,
        none);
    // With -z git neither quotes nor escapes the tab in the path, so these bytes can go back to
    // git as they are.
    EXPECT_EQ(input, bytes(".gitattributes\0a.bin\0dir/b\tc.bin\0readme.txt\0"));
    const int count = runner.stream<int>(repository.root(),
        { QStringLiteral("check-attr"), QStringLiteral("--cached"), QStringLiteral("-z"), QStringLiteral("--stdin"),
            QStringLiteral("filter") },
        &LfsFilterRecords::countLfs, none, input);
    // A pattern without a slash matches at any depth: a.bin and the file in dir count, the other
    // two do not.
    EXPECT_EQ(count, 2);
}

} // namespace
