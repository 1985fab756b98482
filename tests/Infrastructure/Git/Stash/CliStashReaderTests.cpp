/*
 * Reads the stash list of real temporary repositories and compares it with what git itself
 * recorded. The entries are made through git commands and read back with CliStashReader, which
 * runs git through the given runner. An empty list and a failed git must stay distinguishable: the
 * first is a normal result, the second an exception.
 */
#include "Infrastructure/Git/Stash/CliStashReader.h"

#include "Infrastructure/Git/Processes/GitCommandException.h"
#include "Support/GitRunners.h"
#include "Support/TestRepository.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using namespace Orvo::Infrastructure;
using Orvo::Tests::processRunner;
using Orvo::Tests::TestRepository;

TEST(CliStashReaderTest, StashesAreListedNewestFirst)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    repository.write("a.txt", "2\n");
    repository.git({ QStringLiteral("stash"), QStringLiteral("push"), QStringLiteral("-q") });
    // The first push put a.txt back to its committed content, so the branch can change here and
    // the two entries come from different branches.
    repository.git({ QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("topic") });
    repository.write("a.txt", "3\n");
    repository.git({ QStringLiteral("stash"), QStringLiteral("push"), QStringLiteral("-q"), QStringLiteral("-m"),
        QStringLiteral("tidy: the parser") });
    const CliStashReader reader(processRunner());

    const QList<StashEntry> stashes = reader.readStashes(repository.root(), {});

    ASSERT_EQ(stashes.size(), 2);
    EXPECT_EQ(stashes[0].reference(), "stash@{0}");
    EXPECT_EQ(stashes[0].id, repository.git({ QStringLiteral("rev-parse"), QStringLiteral("stash@{0}") }).text());
    // Git adds "On topic: " to the given text. The title drops that prefix alone and keeps the
    // colon after "tidy".
    EXPECT_EQ(stashes[0].message, "On topic: tidy: the parser");
    EXPECT_EQ(stashes[0].branch, QStringLiteral("topic"));
    EXPECT_EQ(stashes[0].title(), "tidy: the parser");
    EXPECT_EQ(stashes[1].reference(), "stash@{1}");
    // Pushed without -m, so git wrote the message itself; the branch must be read from this form
    // too.
    EXPECT_TRUE(stashes[1].message.startsWith(QStringLiteral("WIP on main: ")));
    EXPECT_EQ(stashes[1].branch, QStringLiteral("main"));
    EXPECT_TRUE(stashes[1].when.isValid());
    EXPECT_GT(stashes[1].when.toSecsSinceEpoch(), 0);
}

TEST(CliStashReaderTest, NoStashesGiveAnEmptyList)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");

    EXPECT_TRUE(CliStashReader(processRunner()).readStashes(repository.root(), {}).isEmpty());
}

TEST(CliStashReaderTest, FolderOutsideARepositoryIsAGitFailure)
{
    const QTemporaryDir folder;

    // An empty list here would pass for a repository without stashes.
    EXPECT_THROW(CliStashReader(processRunner()).readStashes(folder.path(), {}), GitCommandException);
}
