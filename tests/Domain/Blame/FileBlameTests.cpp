/*
 * Checks small value types of the blame and history code: how uncommitted lines and binary files
 * are recognized, and what equality means for repository details. Equality is by instant for dates
 * but not by content for the list of people.
 */
#include "Domain/Blame/FileBlame.h"
#include "Domain/History/RepositoryDetails.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

TEST(FileBlameTest, UncommittedAndBinary)
{
    // Git blame reports lines that are not committed yet under an id of forty zeros.
    const BlameCommit uncommitted { .id = QString(40, u'0'), .author = "Not Committed Yet" };
    const BlameCommit committed { .id = QString(40, u'a'), .author = "A" };
    EXPECT_TRUE(uncommitted.isUncommitted());
    EXPECT_FALSE(committed.isUncommitted());

    FileBlame blame { .lines = { BlameLine { .number = 1, .text = "text", .commit = committed } } };
    EXPECT_FALSE(blame.isBinary());
    // One NUL character in a single line is enough to make the whole file binary.
    blame.lines.append(BlameLine { .number = 2, .text = QStringLiteral("a") + QChar(u'\0'), .commit = committed });
    EXPECT_TRUE(blame.isBinary());
}

TEST(RepositoryDetailsTest, DatesCompareByInstant)
{
    const QDateTime utc = QDateTime::fromString("2024-05-01T10:00:00Z", Qt::ISODate);
    // Noon at +02:00 is 10:00 UTC, the same instant as above.
    const QDateTime plusTwo = QDateTime::fromString("2024-05-01T12:00:00+02:00", Qt::ISODate);
    EXPECT_EQ((BranchHistory { .commits = 1, .allCommits = 2, .first = utc, .latest = std::nullopt }),
        (BranchHistory { .commits = 1, .allCommits = 2, .first = plusTwo, .latest = std::nullopt }));
    EXPECT_NE((BranchHistory { .first = utc }), (BranchHistory { .first = std::nullopt }));
}

TEST(RepositoryDetailsTest, PeopleCompareAsOneList)
{
    const QList<Contributor> people { Contributor { .identity = { "A", "a@example.com" }, .commits = 3 } };
    const RepositoryDetails details { .history = {}, .people = people, .contents = {} };
    RepositoryDetails same = details;
    EXPECT_EQ(details, same);
    // The copy above shares the list's data and is equal. A list built from iterators has equal
    // elements but its own storage, and that makes the details differ.
    same.people = QList<Contributor>(people.cbegin(), people.cend());
    EXPECT_NE(details, same);
    EXPECT_EQ(RepositoryDetails::empty().contents, RepositoryContents {});
    EXPECT_TRUE(RepositoryDetails::empty().people.isEmpty());
}
