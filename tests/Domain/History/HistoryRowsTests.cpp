#include "Domain/History/HistoryRows.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Orvo::Domain;

namespace {

HistoryCommit row(const char* id)
{
    return HistoryCommit { .id = QString::fromLatin1(id) };
}

QStringList ids(const HistoryRows& rows)
{
    QStringList result;
    for (const HistoryCommit& commit : rows)
        result.append(commit.id);
    return result;
}

const QString sha1 = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
const QString sha256 = QStringLiteral("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");

} // namespace

struct KeptRowCase {
    const char* name;
    HistoryCommit commit;
};

void PrintTo(const KeptRowCase& c, std::ostream* os)
{
    *os << c.name;
}

class HistoryRowsKeepTest : public ::testing::TestWithParam<KeptRowCase> { };

// A further page adds to the store the shown rows view: nothing already there is copied, and every earlier view still
// sees only its own rows.
TEST(HistoryRowsTest, AFurtherPageAddsToTheSameRows)
{
    const HistoryRows first { row("a"), row("b") };
    const HistoryRows second = first.appended({ row("c") });
    const HistoryRows third = second.appended({ row("d"), row("e") });

    EXPECT_EQ(ids(first), QStringList({ "a", "b" }));
    EXPECT_EQ(ids(second), QStringList({ "a", "b", "c" }));
    EXPECT_EQ(ids(third), QStringList({ "a", "b", "c", "d", "e" }));
    EXPECT_TRUE(third.extends(second));
    EXPECT_TRUE(third.extends(first));
    EXPECT_FALSE(first.extends(second));
}

// Rows that no longer end their store are copied before anything is added, so the longer views keep their rows.
TEST(HistoryRowsTest, AddingToAnEarlierViewLeavesTheLaterOnesAlone)
{
    const HistoryRows first { row("a"), row("b") };
    const HistoryRows second = first.appended({ row("c") });

    const HistoryRows other = first.appended({ row("x") });

    EXPECT_EQ(ids(other), QStringList({ "a", "b", "x" }));
    EXPECT_EQ(ids(second), QStringList({ "a", "b", "c" }));
    EXPECT_FALSE(other.extends(second));
    EXPECT_TRUE(other.extends(HistoryRows()));
    EXPECT_EQ(other, HistoryRows({ row("a"), row("b"), row("x") }));
    EXPECT_NE(other, second);
}

// Every field of a commit reads back exactly as it was given, in a store of its own and after a page that came
// before it, whatever the id's form and the texts hold.
TEST_P(HistoryRowsKeepTest, ARowReadsBackAsItWasGiven)
{
    const HistoryCommit& commit = GetParam().commit;
    const HistoryRows alone { commit };
    const HistoryRows after = HistoryRows({ row("a"), row("b") }).appended({ commit });

    EXPECT_EQ(alone.at(0), commit);
    EXPECT_EQ(after.at(2), commit);
    EXPECT_EQ(after.idAt(2), commit.id);
    EXPECT_EQ(after.indexOf(commit.id), 2);
}

INSTANTIATE_TEST_SUITE_P(Rows, HistoryRowsKeepTest,
    ::testing::Values(
        KeptRowCase { "a SHA-1 commit with two parents and references",
            HistoryCommit { .id = sha1,
                .author = QStringLiteral("Åsa Öberg"),
                .email = QStringLiteral("asa@example.org"),
                .date = QStringLiteral("2024-02-29T23:59:59+05:30"),
                .subject = QStringLiteral("Merge branch 'topic' — naïve ✓ 日本"),
                .parents = { sha256.left(40), QStringLiteral("ffffffffffffffffffffffffffffffffffffffff") },
                .refs = { CommitRef { .name = QStringLiteral("HEAD"), .kind = CommitRefKind::DetachedHead },
                    CommitRef { .name = QStringLiteral("main"), .kind = CommitRefKind::CurrentBranch },
                    CommitRef { .name = QStringLiteral("origin/main"), .kind = CommitRefKind::RemoteBranch },
                    CommitRef { .name = QStringLiteral("v1.0"), .kind = CommitRefKind::Tag } } } },
        KeptRowCase { "a SHA-256 root commit",
            HistoryCommit { .id = sha256, .author = QStringLiteral("A"), .email = {}, .date = {}, .subject = {} } },
        KeptRowCase { "an id that is not lowercase hexadecimal",
            HistoryCommit { .id = QStringLiteral("ABCDEF0123"), .parents = { QStringLiteral("abc"), QString() } } },
        KeptRowCase { "an empty id", HistoryCommit {} },
        KeptRowCase { "a file history's rename with paths that are not UTF-8",
            HistoryCommit { .id = sha1,
                .subject = QStringLiteral("Move"),
                .path = GitPath(QByteArray("new/na\xffme.txt")),
                .originalPath = GitPath(QByteArray("old/\x80name.txt")) } },
        KeptRowCase { "an empty path",
            HistoryCommit { .id = sha1, .path = GitPath(QByteArray()), .originalPath = std::nullopt } },
        KeptRowCase { "an octopus merge and a long subject",
            HistoryCommit { .id = sha1,
                .subject = QString(1024, QChar(u'é')),
                .parents = QStringList(40, sha1),
                .refs = { CommitRef { .name = QStringLiteral("odd"), .kind = static_cast<CommitRefKind>(9) } } } }));

// Two listings read apart that hold the same commits are equal, however each numbered its authors; a changed
// reference or author makes a row differ while its id stays the same.
TEST(HistoryRowsTest, RowsCompareByWhatTheyHoldAcrossStores)
{
    const HistoryCommit ann {
        .id = QStringLiteral("aa"), .author = QStringLiteral("Ann"), .email = QStringLiteral("a@x")
    };
    const HistoryCommit bob {
        .id = QStringLiteral("bb"), .author = QStringLiteral("Bob"), .email = QStringLiteral("b@x")
    };
    const HistoryRows one = HistoryRows({ ann }).appended({ bob });
    const HistoryRows other = HistoryRows({ bob }).appended({ ann });
    const HistoryRows same({ ann, bob });
    HistoryCommit tagged = bob;
    tagged.refs = { CommitRef { .name = QStringLiteral("v2"), .kind = CommitRefKind::Tag } };
    HistoryCommit renamed = bob;
    renamed.author = QStringLiteral("Robert");

    EXPECT_EQ(one, same);
    EXPECT_NE(one, other);
    EXPECT_TRUE(one.sameIds(HistoryRows({ ann, tagged }), 2));
    EXPECT_FALSE(one.sameRows(HistoryRows({ ann, tagged }), 2));
    EXPECT_FALSE(one.sameRows(HistoryRows({ ann, renamed }), 2));
    EXPECT_TRUE(one.sameRows(HistoryRows({ ann, renamed }), 1));
    EXPECT_FALSE(one.sameIds(other, 1));
    EXPECT_FALSE(one.sameIds(same, 3));
    EXPECT_EQ(one.indexOf(u"cc"), -1);
    EXPECT_EQ(one.toList(), QList<HistoryCommit>({ ann, bob }));
}

// A listing far longer than one chunk of the store keeps every row whole, those that end a chunk included.
TEST(HistoryRowsTest, ALongListingKeepsEveryRow)
{
    QList<HistoryCommit> page;
    HistoryRows rows;
    for (int i = 0; i < 5000; ++i) {
        page.append(HistoryCommit { .id = QStringLiteral("%1").arg(i, 40, 16, QChar(u'0')),
            .author = QStringLiteral("Author %1").arg(i % 7),
            .subject = QString(i % 300, QChar(u'x')) });
        if (page.size() == 100) {
            rows = rows.appended(page);
            page.clear();
        }
    }
    ASSERT_EQ(rows.size(), 5000);
    for (int i = 0; i < 5000; i += 1) {
        const HistoryCommit commit = rows.at(i);
        ASSERT_EQ(commit.id, QStringLiteral("%1").arg(i, 40, 16, QChar(u'0'))) << i;
        ASSERT_EQ(commit.subject.size(), i % 300) << i;
        ASSERT_EQ(commit.author, QStringLiteral("Author %1").arg(i % 7)) << i;
    }
    EXPECT_EQ(rows.indexOf(QStringLiteral("%1").arg(4999, 40, 16, QChar(u'0'))), 4999);
}
