/*
 * Checks how the lines of a git blame become display rows: where a block starts, which label it
 * gets, its age step from 0 to 4 and its syntax tokens. The first test goes through real git:
 * commitOn makes dated commits, blameOf parses the porcelain output and BlameRows::of turns the
 * result into rows. The other blame tests build their lines by hand, so ids and instants are
 * exact. Each call of BlameRows::of gets its own "now", which keeps the relative times in the
 * labels independent of the clock.
 */
#include "Domain/Presentation/Blame/BlameRows.h"
#include "Domain/Presentation/Text/BlameText.h"

#include "Support/ScopedEnvironment.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::ScopedEnvironment;
using Orvo::Tests::TestRepository;

namespace {

const QString zeroId(40, u'0');

// The lines of "git blame --line-porcelain" output as records.
FileBlame blameOf(const TestRepository& repository, const QString& path)
{
    const QList<QByteArray> output
        = repository.git({ "blame", "--line-porcelain", "--", path }).standardOutput.split('\n');
    FileBlame blame;
    BlameLine line;
    qint64 seconds = 0;
    for (const QByteArray& row : output) {
        if (row.startsWith('\t')) {
            line.text = QString::fromUtf8(row.mid(1));
            line.commit.time = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
            blame.lines.append(line);
            // The empty id is what lets the next header row be recognised; without this reset the
            // first line's id and number would stay for the whole file.
            line = {};
        } else if (row.startsWith("author ")) {
            line.commit.author = QString::fromUtf8(row.mid(7));
        } else if (row.startsWith("author-time ")) {
            seconds = row.mid(12).toLongLong();
        } else if (row.startsWith("summary ")) {
            line.commit.summary = QString::fromUtf8(row.mid(8));
        } else if (row.startsWith("filename ")) {
            line.commit.path = GitPath(row.mid(9));
        } else if (line.commit.id.isEmpty() && row.size() > 40 && row.at(40) == ' ') {
            // A header row holds the 40-digit id, the line number in the commit's file, the number
            // in the final file and sometimes a group count, so field 2 is the final number.
            const QList<QByteArray> fields = row.split(' ');
            line.commit.id = QString::fromLatin1(fields.at(0));
            line.number = fields.at(2).toInt();
        }
    }
    return blame;
}

QString commitOn(
    const TestRepository& repository, const QByteArray& date, const QByteArray& content, const QString& message)
{
    ScopedEnvironment environment;
    environment.set("GIT_AUTHOR_DATE", date);
    environment.set("GIT_COMMITTER_DATE", date);
    return repository.commitFile("f.py", content, message);
}

TEST(BlameRowsTest, FileWrittenByThreeCommits)
{
    TestRepository repository;
    const QString first = commitOn(repository, "2024-01-01T00:00:00+00:00", "if a\nb\nc\nd\n", "first");
    // The offset makes this 2024-01-31 19:00 UTC, 32 days before now, hence "4 weeks ago"; the
    // first commit lies 63 days back and the third 3 days.
    const QString second = commitOn(repository, "2024-02-01T00:00:00+05:00", "if a\nB\nc\nd\n", "second");
    const QString third = commitOn(repository, "2024-03-01T00:00:00+00:00", "if a\nB\nc\nD\n", "third");
    // Written but not committed, so git blames the fifth line on no commit.
    repository.write("f.py", "if a\nB\nc\nD\nnew\n");

    const QDateTime now(QDate(2024, 3, 4), QTime(0, 0), Qt::UTC);
    const QList<BlameRow> rows = BlameRows::of(blameOf(repository, "f.py"), "f.py", now);
    ASSERT_EQ(rows.size(), 5);

    struct Expected {
        bool startsBlock;
        QString label;
    };
    const QString author = rows.at(0).line.commit.author;
    const Expected expected[] = {
        { true, first.left(7) + " " + author + " · 2 months ago" },
        { true, second.left(7) + " " + author + " · 4 weeks ago" },
        { true, first.left(7) + " " + author + " · 2 months ago" },
        { true, third.left(7) + " " + author + " · 3 days ago" },
        { true, "Not committed yet" },
    };
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(rows.at(index).startsBlock, expected[index].startsBlock) << index;
        EXPECT_EQ(rows.at(index).label, expected[index].label) << index;
    }
    // Four distinct instants: the uncommitted line carries git's own time of now-ish, the newest.
    EXPECT_EQ(rows.at(0).age, 0);
    EXPECT_EQ(rows.at(1).age, 1);
    EXPECT_EQ(rows.at(3).age, 3);
    EXPECT_EQ(rows.at(4).age, 4);
    EXPECT_EQ(rows.at(0).tokens, (SyntaxTokens { { .start = 0, .length = 2, .kind = SyntaxKind::Keyword } }));
    EXPECT_EQ(BlameText::summary(rows.at(4).line.commit), "Not committed yet");
    EXPECT_EQ(BlameText::summary(rows.at(1).line.commit), second.left(7) + " · second");
}

BlameLine lineOf(const QString& id, qint64 seconds, const QString& text = "x")
{
    return BlameLine { .number = 1,
        .text = text,
        .commit = BlameCommit { .id = id, .author = "Ada", .time = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC) } };
}

TEST(BlameRowsTest, AgesSpreadOverDistinctInstants)
{
    // Distinct instants are ranked from oldest to newest and spread over the steps 0 to 4. The
    // expected ages match 4·i/(n−1) for rank i of n, with halves going to the even step: for n =
    // 9, ranks 1, 3, 5 and 7 give 0.5, 1.5, 2.5 and 3.5, hence 0, 2, 2 and 4. A single instant
    // counts as the newest.
    const std::pair<int, QList<int>> table[] = {
        { 1, { 4 } },
        { 2, { 0, 4 } },
        { 3, { 0, 2, 4 } },
        { 4, { 0, 1, 3, 4 } },
        { 6, { 0, 1, 2, 2, 3, 4 } },
        { 9, { 0, 0, 1, 2, 2, 2, 3, 4, 4 } },
    };
    for (const auto& [count, ages] : table) {
        FileBlame blame;
        for (int index = count - 1; index >= 0; --index)
            blame.lines.append(lineOf(QString::number(index).repeated(40).left(40), 1000 * index));
        // The same instant in another offset counts once.
        blame.lines.append(lineOf("f", 0));
        blame.lines.last().commit.time = QDateTime::fromSecsSinceEpoch(0, Qt::OffsetFromUTC, 7200);
        const QList<BlameRow> rows = BlameRows::of(blame, "f.txt", QDateTime::fromSecsSinceEpoch(100000, Qt::UTC));
        QList<int> actual;
        for (int index = count - 1; index >= 0; --index)
            actual.append(rows.at(index).age);
        EXPECT_EQ(actual, ages) << count;
        EXPECT_EQ(rows.last().age, ages.first());
    }
}

TEST(BlameRowsTest, BlocksFollowTheCommitOfEachLine)
{
    const FileBlame blame { .lines = { lineOf("a", 10), lineOf("a", 10), lineOf(zeroId, 30), lineOf(zeroId, 30),
                                lineOf("b", 20), lineOf("a", 10) } };
    const QList<BlameRow> rows = BlameRows::of(blame, "Makefile", QDateTime::fromSecsSinceEpoch(40, Qt::UTC));
    // The last line starts a block although commit a appeared before, because only the line
    // directly above counts.
    const QList<bool> starts { true, false, true, false, true, true };
    for (int index = 0; index < rows.size(); ++index) {
        EXPECT_EQ(rows.at(index).startsBlock, starts.at(index)) << index;
        EXPECT_EQ(rows.at(index).label.isEmpty(), !starts.at(index)) << index;
        EXPECT_TRUE(rows.at(index).tokens.isEmpty());
    }
    EXPECT_EQ(rows.at(2).label, "Not committed yet");
    // The line is from second 10 and now is second 40; an id shorter than seven characters is
    // shown whole.
    EXPECT_EQ(rows.at(0).label, "a Ada · just now");
    // A blame handed over gives the same rows as one copied, lines included.
    FileBlame handed = blame;
    // The copy shares its list with blame until it is detached, so this makes handed the sole
    // owner before the move.
    handed.lines.detach();
    EXPECT_EQ(BlameRows::of(std::move(handed), "Makefile", QDateTime::fromSecsSinceEpoch(40, Qt::UTC)), rows);
    EXPECT_FALSE(blame.isBinary());
    FileBlame binary = blame;
    binary.lines[1].text = QString("a") + QChar(0) + "b";
    EXPECT_TRUE(binary.isBinary());
}

TEST(BlameRowsTest, ColouringStopsAtTheBudget)
{
    FileBlame blame;
    // Each text has 20 characters, so colouring ends after 50,000 rows or 1,000,000 characters.
    // Row 49,999 still has its token for "if"; later rows keep an empty entry, so indexes into the
    // tokens stay valid.
    const QString text = "if " + QString(17, u'a');
    for (int index = 0; index < 100000; ++index)
        blame.lines.append(BlameLine { .number = index + 1, .text = text });
    const QList<SyntaxTokens> tokens = BlameRows::highlight(blame, 2);
    EXPECT_EQ(tokens.at(49999).size(), 1);
    EXPECT_TRUE(tokens.at(50000).isEmpty());
    EXPECT_TRUE(tokens.last().isEmpty());
    EXPECT_TRUE(BlameRows::highlight(blame, 0).at(0).isEmpty());
}

TEST(BlameTextTest, Versions)
{
    EXPECT_EQ(BlameText::version(QString("0123456789abcdef")), "at 0123456");
    EXPECT_EQ(BlameText::version(std::nullopt), "in the working tree");
}

} // namespace
