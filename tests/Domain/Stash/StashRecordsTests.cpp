/*
 * Checks how stash records are read from git's messages and shown. StashEntry takes a branch and a
 * title from the message and converts itself to a HistoryCommit; StashList turns entries into
 * button and count texts. Most cases use entries from one helper, while one runs real git to tie
 * the parser to the messages it writes.
 */
#include "Domain/Stash/StashEntry.h"
#include "Domain/Stash/StashList.h"
#include "Domain/Stash/StashOperation.h"

#include "Support/TestRepository.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::TestRepository;

namespace {

// The branch comes from branchOf, so checks on stash.branch test the parser; id and time are fixed
// to keep results repeatable.
StashEntry entry(const char* message, int index = 0)
{
    const QString text = QString::fromUtf8(message);
    return StashEntry { QString(40, QLatin1Char('a')), index, text, StashEntry::branchOf(text),
        QDateTime(QDate(2024, 5, 1), QTime(12, 30, 5, 123), Qt::OffsetFromUTC, 2 * 3600) };
}

struct MessageCase {
    const char* message;
    std::optional<QString> branch;
    const char* title;
};

} // namespace

TEST(StashEntryTest, BranchAndTitleOfMessages)
{
    // The branch ends at the first colon, but the title starts after the first colon followed by a
    // space: "On main:x: y" gives main and y. With no such separator, or nothing after it, the
    // title is the whole message. The prefix is case-sensitive, and an empty branch name counts as
    // none.
    const MessageCase rows[] = {
        { "WIP on main: 1a2b3c4 Fix", QStringLiteral("main"), "1a2b3c4 Fix" },
        { "On feature/x: tidy", QStringLiteral("feature/x"), "tidy" },
        { "Saved before the move", std::nullopt, "Saved before the move" },
        { "On main: ", QStringLiteral("main"), "On main: " },
        { "On main:", QStringLiteral("main"), "On main:" },
        { "On : x", std::nullopt, "x" },
        { "WIP on", std::nullopt, "WIP on" },
        { "on main: x", std::nullopt, "on main: x" },
        { "On main:x: y", QStringLiteral("main"), "y" },
    };
    for (const MessageCase& row : rows) {
        const StashEntry stash = entry(row.message);
        EXPECT_EQ(stash.branch, row.branch) << row.message;
        EXPECT_EQ(stash.title(), QString::fromUtf8(row.title)) << row.message;
    }
}

TEST(StashEntryTest, ReferenceAndCommitForm)
{
    const StashEntry stash = entry("On main: tidy", 3);
    EXPECT_EQ(stash.reference(), "stash@{3}");

    const HistoryCommit commit = stash.asCommit();
    EXPECT_EQ(commit.id, stash.id);
    // The fraction is padded to seven digits, so 123 ms becomes .1230000; the offset is written
    // out even for UTC, as +00:00.
    EXPECT_EQ(commit.date, "2024-05-01T12:30:05.1230000+02:00");
    EXPECT_EQ(commit.subject, "On main: tidy");
    EXPECT_TRUE(commit.author.isEmpty() && commit.email.isEmpty());
    EXPECT_TRUE(commit.parents.isEmpty() && commit.refs.isEmpty());
    EXPECT_FALSE(commit.path || commit.originalPath);

    StashEntry west = stash;
    west.when = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::OffsetFromUTC, -(5 * 3600 + 30 * 60));
    EXPECT_EQ(west.asCommit().date, "2024-01-02T03:04:05.0000000-05:30");
    west.when = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC);
    EXPECT_EQ(west.asCommit().date, "2024-01-02T03:04:05.0000000+00:00");
}

TEST(StashEntryTest, MessagesGitWritesItself)
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "one\n", QStringLiteral("First"));
    repository.git({ "switch", "-c", "feature/x" });
    // git stash push records nothing without a local change, so the tracked file is edited before
    // each push.
    repository.write(QStringLiteral("a.txt"), "two\n");
    repository.git({ "stash", "push" });
    repository.write(QStringLiteral("a.txt"), "three\n");
    repository.git({ "stash", "push", "-m", "tidy: later" });

    const QStringList messages = repository.git({ "stash", "list", "--format=%gs" }).text().split(QLatin1Char('\n'));
    ASSERT_EQ(messages.size(), 2);
    // git lists the newest stash first, so index 0 is the one pushed with -m.
    EXPECT_EQ(StashEntry::branchOf(messages[0]), "feature/x");
    EXPECT_EQ(entry(messages[0].toUtf8().constData()).title(), "tidy: later");
    EXPECT_EQ(StashEntry::branchOf(messages[1]), "feature/x");
    // Without -m, git writes the short id and subject of HEAD after the branch, so the title
    // equals that log line; stashing does not move HEAD.
    EXPECT_EQ(
        entry(messages[1].toUtf8().constData()).title(), repository.git({ "log", "-1", "--format=%h %s" }).text());
}

TEST(StashListTest, ButtonAndCountTexts)
{
    EXPECT_EQ(StashList::buttonText({}), "Stashes");
    EXPECT_EQ(StashList::countText({}), "");
    EXPECT_EQ(StashList::buttonText({ entry("On main: newest"), entry("On main: older", 1) }), "newest");
    // A single stash shows no number; the count appears from two.
    EXPECT_EQ(StashList::countText({ entry("On main: newest") }), "");
    EXPECT_EQ(StashList::countText({ entry("On main: newest"), entry("On main: older", 1) }), "2");
}

TEST(StashOperationTest, ValueEqualityAndText)
{
    const StashOperation operation { QStringLiteral("tidy"), true, std::nullopt };
    EXPECT_EQ(operation, (StashOperation { QStringLiteral("tidy"), true, std::nullopt }));
    EXPECT_NE(operation, (StashOperation { QStringLiteral("tidy"), false, std::nullopt }));
    EXPECT_EQ(operation.toString(), "StashOperation { Message = tidy, IncludeUntracked = True, Id = null }");
}
