/*
 * Feeds hand-written output in git's blame porcelain format to the parser and checks the lines it
 * gives or the sentence it fails with. In this format a commit's details follow only its first
 * header, and later headers name just its id, so the parser has to remember commits while it
 * reads. Content lines start with a tab, which sets them apart from the details.
 */
#include "Infrastructure/Git/History/BlamePorcelain.h"

#include "Domain/Errors/OrvoException.h"
#include "Support/CaseNames.h"

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::FileBlame;
using Orvo::Domain::FormatException;
using Orvo::Domain::GitPath;

namespace {

const QByteArray first(40, 'a');
const QByteArray second(40, 'b');
const QByteArray zero(40, '0');

// Gives the detail lines that follow a commit's first header. The file name is passed in the form
// git would print, so a test can hand over a quoted one.
QByteArray details(const QByteArray& filename, const QByteArray& time = "1700000000")
{
    return "author Ann\nauthor-mail <ann@example.com>\nauthor-time " + time
        + "\nauthor-tz +0100\ncommitter Ann\nsummary First change\nfilename " + filename + "\n";
}

// Gives an empty text when parsing succeeds, so an unexpected success shows up as a wrong message.
// Other kinds of exception pass through.
QString blameFailure(const QByteArray& output)
{
    try {
        BlamePorcelain::parse(output);
    } catch (const FormatException& error) {
        return error.message();
    }
    return {};
}

} // namespace

TEST(BlamePorcelainTest, EmptyOutputHasNoLines)
{
    EXPECT_TRUE(BlamePorcelain::parse("").lines.isEmpty());
}

TEST(BlamePorcelainTest, GroupsShareTheirCommitAndLaterGroupsTakeTheirPath)
{
    const QByteArray output = first + " 1 1 3\n" + details("a.txt") + "\tone\n" + first + " 2 2\n\ttwo\r\n" + first
        + " 3 3\n\tthree\n" + second + " 1 4 1\n" + "author Bob\nauthor-time 1700000100\nsummary Second\n" + "previous "
        + first + " a.txt\nfilename b.txt\n\tfour\n" + first + " 9 5 1\nfilename old.txt\n\tfive\n";
    const FileBlame blame = BlamePorcelain::parse(output);
    ASSERT_EQ(blame.lines.size(), 5);
    // Only the first of these three lines has details; the other two must get the same commit
    // through its id.
    for (int at = 0; at < 3; ++at)
        EXPECT_EQ(blame.lines[at].commit, blame.lines[0].commit) << at;
    // The carriage return before the line feed is not part of the text.
    EXPECT_EQ(blame.lines[1].text, "two");
    EXPECT_EQ(blame.lines[0].commit.author, "Ann");
    EXPECT_EQ(blame.lines[0].commit.time, QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));
    EXPECT_EQ(blame.lines[0].commit.summary, "First change");
    EXPECT_EQ(blame.lines[3].commit.previous, QString::fromLatin1(first));
    EXPECT_EQ(blame.lines[3].commit.previousPath, GitPath(QByteArray("a.txt")));
    EXPECT_EQ(blame.lines[4].number, 5);
    // The first commit returns with nothing but a file name. It keeps its summary from before and
    // takes the new path.
    EXPECT_EQ(blame.lines[4].commit.summary, "First change");
    EXPECT_EQ(blame.lines[4].commit.path, GitPath(QByteArray("old.txt")));
    // The later path must not reach back to lines already read from the same commit.
    EXPECT_EQ(blame.lines[0].commit.path, GitPath(QByteArray("a.txt")));
}

TEST(BlamePorcelainTest, UncommittedLinesAndNulText)
{
    // The zero id marks the line as uncommitted. The NUL byte is added as an array of its own,
    // since a plain literal would end there.
    const QByteArray output = zero + " 1 1 1\nauthor Not Committed Yet\nauthor-time 1700000000\n"
        + "summary Version of a.txt from a.txt\nfilename a.txt\n\tx" + QByteArray(1, '\0') + "y\n";
    const FileBlame blame = BlamePorcelain::parse(output);
    ASSERT_EQ(blame.lines.size(), 1);
    EXPECT_TRUE(blame.lines[0].commit.isUncommitted());
    EXPECT_TRUE(blame.isBinary());
}

TEST(BlamePorcelainTest, QuotedPaths)
{
    // Git quotes unusual names and writes bytes outside ASCII as three octal digits: \303\251 are
    // the two UTF-8 bytes of é. Names without quotes are taken as they are.
    EXPECT_EQ(BlamePorcelain::unquote("\"a\\303\\251\\tb\\\"\\\\\""), QByteArray("a\xc3\xa9\tb\"\\"));
    EXPECT_EQ(BlamePorcelain::unquote("plain"), QByteArray("plain"));
    EXPECT_EQ(BlamePorcelain::unquote(""), QByteArray());
    const FileBlame blame = BlamePorcelain::parse(first + " 1 1 1\n" + details("\"caf\\303\\251\"") + "\tx\n");
    EXPECT_EQ(blame.lines[0].commit.path, GitPath(QByteArray("caf\xc3\xa9")));
}

struct FailureCase {
    const char* name;
    QByteArray output;
    const char* message;
};

// GoogleTest finds this overload through the type of its argument and prints the case's name
// instead of its raw bytes.
[[maybe_unused]] static void PrintTo(const FailureCase& test, std::ostream* out)
{
    *out << test.name;
}

class BlamePorcelainFailureTest : public testing::TestWithParam<FailureCase> { };

TEST_P(BlamePorcelainFailureTest, FailsWithItsSentence)
{
    EXPECT_EQ(blameFailure(GetParam().output), QString::fromLatin1(GetParam().message));
}

// The time limit is tested on both sides: 253402300800 is the first second of the year 10000 in
// UTC and is refused, while with one second less the complaint is about the line number x. The
// octal escape fails because \30 has only two of its three digits.
INSTANTIATE_TEST_SUITE_P(Outputs, BlamePorcelainFailureTest,
    testing::Values(FailureCase { "last line without line feed", first + " 1 1 1\n" + details("a") + "\tx",
                        "Incomplete blame output." },
        FailureCase { "short header", first + " 1\n" + details("a") + "\tx\n", "Invalid blame header." },
        FailureCase { "missing summary", first + " 1 1 1\nauthor A\nauthor-time 1\nfilename a\n\tx\n",
            "Incomplete blame commit." },
        FailureCase { "time past the year 9999", first + " 1 1 1\n" + details("a", "253402300800") + "\tx\n",
            "Invalid blame time." },
        FailureCase { "last second of the year 9999 then a bad number",
            first + " 1 x 1\n" + details("a", "253402300799") + "\tx\n", "Invalid blame line number." },
        FailureCase { "negative time", first + " 1 1 1\n" + details("a", "-1") + "\tx\n", "Invalid blame time." },
        FailureCase {
            "truncated octal escape", first + " 1 1 1\n" + details("\"a\\30\"") + "\tx\n", "Invalid blame path." },
        FailureCase { "previous without path", first + " 1 1 1\nprevious abc\n" + details("a") + "\tx\n",
            "Invalid blame previous commit." }),
    Orvo::Tests::CaseName());
