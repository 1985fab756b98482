/*
 * Builds real repositories with git and checks the numbers RepositoryDetailsReader reports about
 * their history, people, contents and size on disk. The tests go through repositoryDetails, which
 * makes a new reader and hands it two facts the caller must already know: whether HEAD is unborn
 * and whether LFS is in use. The folder walk and the line helpers are called directly as static
 * functions. Expected counts follow from the exact order of the git commands, so moving or adding
 * a command changes them.
 */
#include "Infrastructure/Git/History/RepositoryDetailsReader.h"

#include "Domain/Errors/OrvoException.h"

#include "Support/Files.h"
#include "Support/GitRunners.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::CancellationSource;
using Orvo::Domain::CancellationToken;
using Orvo::Domain::Contributor;
using Orvo::Domain::GitIdentity;
using Orvo::Domain::RepositoryDetails;
using Orvo::Tests::TestRepository;
using Orvo::Tests::writeFile;

namespace {

RepositoryDetailsReader repositoryDetailsReader()
{
    return RepositoryDetailsReader(Orvo::Tests::processRunner());
}

// The defaults describe a repository with at least one commit and no LFS. The flags are taken from
// the caller, so a test must pass values that fit the repository it built.
RepositoryDetails repositoryDetails(const QString& root, bool unborn = false, bool hasLfs = false)
{
    return repositoryDetailsReader().read(root, unborn, hasLfs, CancellationToken::none());
}

// The texts carry a UTC offset, and QDateTime compares moments in time, so an equal moment written
// with another offset also matches.
QDateTime at(const char* text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
}

} // namespace

TEST(RepositoryDetailsReaderTest, CountsDatesPeopleAndContents)
{
    TestRepository source;
    source.commitFile("a.txt", "1\n", "One");
    source.git({ "switch", "-q", "-c", "topic" });
    source.commitFile("t.txt", "t\n", "Topic");
    // A clone checks out the branch the source is on. Left on topic, the clone would start with
    // topic instead of main, and the commit and branch counts below would differ.
    source.git({ "switch", "-q", "main" });
    QTemporaryDir folder;
    const QString root = folder.filePath("clone");
    TestRepository::runGit(folder.path(), { "clone", "-q", "file://" + source.root(), root });
    TestRepository::runGit(root, { "tag", "v1" });
    writeFile(root + "/b.txt", "b\n");
    TestRepository::runGit(root, { "add", "b.txt" });
    // The -c options set the committer, while --author and --date set the author and the author
    // date. The latest date expected below is this author date.
    TestRepository::runGit(root,
        { "-c", "user.name=Bob", "-c", "user.email=bob@example.com", "commit", "-q", "--author",
            "Bob <bob@example.com>", "--date", "2024-03-01T00:00:00+01:00", "-m", "By Bob" });
    // The stash needs a change to a tracked file; with a clean tree git would create no stash
    // entry.
    writeFile(root + "/a.txt", "dirty\n");
    TestRepository::runGit(root, { "stash", "-q" });
    TestRepository::runGit(root, { "worktree", "add", "-q", folder.filePath("w1"), "-b", "w1" });
    TestRepository::runGit(root, { "worktree", "add", "-q", folder.filePath("w2"), "-b", "w2" });

    const RepositoryDetails details = repositoryDetails(root);
    EXPECT_EQ(details.history.commits, 2);
    // One, Topic and By Bob; the stash is on no branch or tag.
    EXPECT_EQ(details.history.allCommits, 3);
    EXPECT_EQ(details.history.first, at("2024-01-02T03:04:05+00:00"));
    EXPECT_EQ(details.history.latest, at("2024-03-01T00:00:00+01:00"));
    ASSERT_EQ(details.people.size(), 2);
    // Both people have one commit, so only the counts are checked and not who comes first.
    EXPECT_EQ(details.people[0].commits, 1);
    EXPECT_EQ(details.people[1].commits, 1);
    // These are main plus w1 and w2, which the worktree commands created.
    EXPECT_EQ(details.contents.localBranches, 3);
    // origin/main and origin/topic; origin/HEAD is symbolic and not counted.
    EXPECT_EQ(details.contents.remoteBranches, 2);
    EXPECT_EQ(details.contents.tags, 1);
    EXPECT_EQ(details.contents.stashes, 1);
    // Only the two linked worktrees count, not the main checkout.
    EXPECT_EQ(details.contents.worktrees, 2);
    EXPECT_FALSE(details.contents.isShallow);
    EXPECT_EQ(details.contents.submodules, 0);
    EXPECT_EQ(details.contents.lfsFiles, 0);
    EXPECT_GT(details.contents.gitSize, 0);
}

TEST(RepositoryDetailsReaderTest, UnbornHeadWithAFetchedBranch)
{
    TestRepository source;
    source.commitFile("a.txt", "1\n", "One");
    source.commitFile("a.txt", "2\n", "Two");
    TestRepository repository;
    repository.git({ "remote", "add", "origin", source.root() });
    repository.git({ "fetch", "-q", "origin" });
    // HEAD has no commit, so its count, dates and people stay empty, while the two fetched commits
    // are still found through origin/main. LFS is reported too, so the read must also get through
    // that combination.
    const RepositoryDetails details = repositoryDetails(repository.root(), true, true);
    EXPECT_EQ(details.history.commits, 0);
    EXPECT_EQ(details.history.allCommits, 2);
    EXPECT_FALSE(details.history.first);
    EXPECT_FALSE(details.history.latest);
    EXPECT_TRUE(details.people.isEmpty());
    EXPECT_EQ(details.contents.remoteBranches, 1);
    EXPECT_EQ(details.contents.worktrees, 0);
}

TEST(RepositoryDetailsReaderTest, ShallowCloneAndTwoRoots)
{
    TestRepository source;
    source.commitFile("a.txt", "1\n", "One");
    source.commitFile("a.txt", "2\n", "Two");
    QTemporaryDir folder;
    const QString clone = folder.filePath("clone");
    TestRepository::runGit(folder.path(), { "clone", "-q", "--depth", "1", "file://" + source.root(), clone });
    EXPECT_TRUE(repositoryDetails(clone).contents.isShallow);

    TestRepository repository;
    repository.git({ "commit", "-q", "--allow-empty", "--date", "2020-05-05T00:00:00+00:00", "-m", "Old root" });
    // The orphan branch gives the history a second root. After the merge the first parent leads to
    // the 2022 root, but the first date must be that of the older 2020 root. Two roots and the
    // merge make three commits.
    repository.git({ "switch", "-q", "--orphan", "other" });
    repository.git({ "commit", "-q", "--allow-empty", "--date", "2022-01-01T00:00:00+00:00", "-m", "New root" });
    repository.git({ "merge", "-q", "--allow-unrelated-histories", "-m", "Join", "main" });
    const RepositoryDetails details = repositoryDetails(repository.root());
    EXPECT_EQ(details.history.first, at("2020-05-05T00:00:00+00:00"));
    EXPECT_EQ(details.history.commits, 3);
}

TEST(RepositoryDetailsReaderTest, LfsFilesCountedOnlyWhenTheSnapshotReportsThem)
{
    TestRepository repository;
    repository.git({ "lfs", "install", "--local" });
    // The attributes are in place before the .bin files are added, so git stores both through the
    // LFS filter. c.txt matches no pattern and is not counted.
    repository.commitFile(".gitattributes", "*.bin filter=lfs diff=lfs merge=lfs -text\n", "Track");
    repository.write("a.bin", "a\n");
    repository.write("b.bin", "b\n");
    repository.write("c.txt", "c\n");
    repository.commitAll("Files");
    EXPECT_EQ(repositoryDetails(repository.root(), false, true).contents.lfsFiles, 2);
    EXPECT_EQ(repositoryDetails(repository.root(), false, false).contents.lfsFiles, 0);
}

TEST(RepositoryDetailsReaderTest, SubmodulesDeclaredAndPresent)
{
    TestRepository inner;
    inner.commitFile("x.txt", "x\n", "Inner");
    TestRepository repository;
    repository.commitFile("a.txt", "a\n", "Outer");
    // Git refuses the file protocol for submodule clones by default, so this one command allows
    // it.
    repository.git({ "-c", "protocol.file.allow=always", "submodule", "add", "-q", inner.root(), "sub" });
    repository.commitAll("Add submodule");
    EXPECT_EQ(repositoryDetails(repository.root()).contents.submodules, 1);
}

TEST(RepositoryDetailsReaderTest, FolderSizeCountsHiddenFilesAndSkipsLinks)
{
    QTemporaryDir folder;
    QTemporaryDir outside;
    QDir().mkpath(folder.filePath("sub"));
    writeFile(folder.filePath(".hidden"), QByteArray(10, 'h'));
    writeFile(folder.filePath("sub/file"), QByteArray(5, 'f'));
    writeFile(outside.filePath("big"), QByteArray(1000, 'b'));
    QDir().mkpath(outside.filePath("dir"));
    writeFile(outside.filePath("dir/big"), QByteArray(1000, 'b'));
    // Both links lead to 1000-byte files outside the folder. Following either would push the total
    // far above the expected 10 + 5 = 15 bytes.
    ASSERT_TRUE(QFile::link(outside.filePath("big"), folder.filePath("link")));
    ASSERT_TRUE(QFile::link(outside.filePath("dir"), folder.filePath("linked-dir")));
    EXPECT_EQ(RepositoryDetailsReader::sizeOf(folder.path(), CancellationToken::none()), 15);
}

TEST(RepositoryDetailsReaderTest, FolderSizeWalkStopsWhenTheReadIsCancelled)
{
    QTemporaryDir folder;
    for (int index = 0; index < 20; ++index) {
        QDir().mkpath(folder.filePath(QStringLiteral("d%1").arg(index)));
        writeFile(folder.filePath(QStringLiteral("d%1/f").arg(index)), "x");
    }
    const CancellationSource cancelled;
    cancelled.cancel();
    // The token is cancelled before the walk begins, so it must throw rather than return a partial
    // size. With a live token the same folder gives 20 files of one byte each.
    EXPECT_THROW(
        RepositoryDetailsReader::sizeOf(folder.path(), cancelled.token()), Orvo::Domain::OperationCanceledException);
    EXPECT_EQ(RepositoryDetailsReader::sizeOf(folder.path(), CancellationSource().token()), 20);
}

TEST(RepositoryDetailsReaderTest, RefNamesAndLines)
{
    // Neither the blank line nor the final line break may yield an empty entry.
    EXPECT_EQ(RepositoryDetailsReader::lines("a\n\nb\n"), QStringList({ "a", "b" }));
    EXPECT_EQ(
        RepositoryDetailsReader::count(QStringList({ "refs/heads/a", "refs/heads/b", "refs/tags/t" }), "refs/heads/"),
        2);
}
