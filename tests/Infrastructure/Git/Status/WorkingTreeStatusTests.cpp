/*
 * Checks how WorkingTreeStatus turns git's status output into FileStatus rows, on real
 * repositories and on small shell scripts that take git's place. read gives the rows together with
 * the branch, head and upstream, while paths takes pathspecs and gives rows alone; checkedOut
 * looks at folders on disk and sets one flag on submodule rows. Where whole lists are compared,
 * the order of the rows counts too. The last tests cover failure: a git command that exits with an
 * error, a folder that has vanished and output that does not parse.
 */
#include "Infrastructure/Git/Status/WorkingTreeStatus.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Processes/GitCommandException.h"
#include "Support/CaseNames.h"
#include "Support/GitRunners.h"
#include "Support/StatusRows.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::CancellationToken;
using Orvo::Domain::FileStatus;
using Orvo::Domain::GitPath;
using Orvo::Tests::pathOf;
using Orvo::Tests::plainRunner;
using Orvo::Tests::processRunner;
using Orvo::Tests::TestRepository;

namespace {

// A repository with a file changed in the index and again in the working tree, a staged rename,
// a changed file whose name holds a space and an untracked file in a new folder.
TestRepository mixedRepository()
{
    TestRepository repository;
    repository.write("a.txt", "one\n");
    repository.write("b.txt", "rename me, I am long enough to be found again\n");
    repository.write("with space.txt", "before\n");
    repository.commitAll("base");
    // The order matters: "two" goes into the index before "three" is written, so a.txt differs
    // between HEAD and index and again between index and working tree. Without the second write
    // its row would be M and '.' instead of M and M.
    repository.write("a.txt", "two\n");
    repository.git({ "add", "a.txt" });
    repository.write("a.txt", "three\n");
    repository.git({ "mv", "b.txt", "c.txt" });
    repository.write("with space.txt", "after\n");
    repository.write("new/x.txt", "untracked\n");
    return repository;
}

TEST(WorkingTreeStatusTest, ReadGivesTheExactRowsAndTheBranchHeader)
{
    const TestRepository repository = mixedRepository();
    const StatusRecords records = WorkingTreeStatus::read(plainRunner(), repository.root(), {});

    const QList<FileStatus> expected {
        FileStatus { .path = pathOf("a.txt"), .index = u'M', .worktree = u'M' },
        FileStatus { .path = pathOf("c.txt"), .index = u'R', .worktree = u'.', .originalPath = pathOf("b.txt") },
        FileStatus { .path = pathOf("with space.txt"), .index = u'.', .worktree = u'M' },
        FileStatus { .path = pathOf("new/x.txt"), .index = u'?', .worktree = u'?' },
    };
    EXPECT_EQ(records.files, expected);
    EXPECT_TRUE(records.hasHeader);
    EXPECT_EQ(records.branch, QString("main"));
    // The repository has a commit here, so the header carries its id; no upstream was set up, so
    // that field stays empty.
    EXPECT_EQ(records.head, repository.head());
    EXPECT_EQ(records.upstream, std::nullopt);
}

TEST(WorkingTreeStatusTest, ReadOfAnEmptyRepositoryHasAnUnbornHeadAndNoRows)
{
    // Nothing is committed, so git reports the branch name but has no commit id to give. The head
    // must then be nullopt, not an empty or made-up id.
    const TestRepository repository;
    const StatusRecords records = WorkingTreeStatus::read(plainRunner(), repository.root(), {});
    EXPECT_TRUE(records.files.isEmpty());
    EXPECT_TRUE(records.hasHeader);
    EXPECT_EQ(records.branch, QString("main"));
    EXPECT_EQ(records.head, std::nullopt);
}

TEST(WorkingTreeStatusTest, PathsKeepTheirOwnMagicAndHaveNoHeader)
{
    const TestRepository repository = mixedRepository();
    // Each pathspec shows its own magic at work: icase lets A.TXT find a.txt, and literal makes
    // *.txt mean a file of exactly that name, which does not exist. If the star were expanded,
    // c.txt and "with space.txt" would show up as well. The rows come in git's order, not in the
    // order of the arguments.
    const QList<FileStatus> rows = WorkingTreeStatus::paths(
        plainRunner(), repository.root(), { ":(literal)new/x.txt", ":(icase)A.TXT", ":(literal)*.txt" }, {});
    EXPECT_EQ(rows,
        (QList<FileStatus> { FileStatus { .path = pathOf("a.txt"), .index = u'M', .worktree = u'M' },
            FileStatus { .path = pathOf("new/x.txt"), .index = u'?', .worktree = u'?' } }));
}

TEST(WorkingTreeStatusTest, StatusLongerThanTheOutputLimitIsReadWhole)
{
    TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    QList<FileStatus> expected;
    for (int i = 0; i < 300; ++i) {
        // Starting at 1000 keeps every number at four digits, up to 1299, so the order of creation
        // is also the sorted order in which git prints the names. A name has 44 bytes; with "? "
        // before it and a NUL after it a row takes 47, so 300 rows make 14,100 bytes, more than
        // three times the 4096 limit.
        const QByteArray name = "new/untracked-file-with-a-long-name-" + QByteArray::number(1000 + i) + ".txt";
        repository.write(QString::fromUtf8(name), "x\n");
        expected.append(FileStatus(GitPath(name), u'?', u'?'));
    }
    // Each run prints about 15 KB; the runner takes at most 4 KB of any buffered output.
    const PresetGitRunner small(processRunner(std::make_shared<GitExecutable>(), 4096), LocalGitPreset::plain());
    const StatusRecords records = WorkingTreeStatus::read(small, repository.root(), {});
    EXPECT_EQ(records.files, expected);
    EXPECT_EQ(records.branch, QString("main"));
    // A literal pathspec that names a folder still covers the files below it, so all 300 rows are
    // expected again.
    EXPECT_EQ(WorkingTreeStatus::paths(small, repository.root(), { ":(literal)new" }, {}), expected);
}

TEST(WorkingTreeStatusTest, CommandLinesAreFixed)
{
    QTemporaryDir folder;
    // The script appends its arguments to this log, one per line, and then prints a small valid
    // header with NUL-ended records. That lets both calls below parse their output without an
    // error while the test looks at the exact command line.
    const QString log = folder.filePath("arguments");
    const QString script = folder.filePath("git");
    Orvo::Tests::makeExecutable(script,
        "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + log.toUtf8()
            + "'\nprintf '# branch.oid (initial)\\000# branch.head main\\000'\n");
    const PresetGitRunner runner = plainRunner(std::make_shared<GitExecutable>(script));

    WorkingTreeStatus::read(runner, folder.path(), {});
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray readLine = file.readAll();
    EXPECT_TRUE(readLine.contains("\n--literal-pathspecs\n")) << readLine.constData();
    // Just the end is compared, so the options that the runner puts in front may vary. The newline
    // before the first -c makes sure that a whole argument is matched.
    EXPECT_TRUE(
        readLine.endsWith("\n-c\ncore.fsmonitor=false\n-c\nstatus.showUntrackedFiles=all\n"
                          "status\n--porcelain=v2\n-z\n--ignore-submodules=none\n--branch\n--no-ahead-behind\n"))
        << readLine.constData();
    file.close();
    // The script appends, so without this removal the second log would still hold the arguments of
    // read, and the check that --literal-pathspecs is absent would fail.
    QFile::remove(log);

    WorkingTreeStatus::paths(runner, folder.path(), { ":(literal)a b" }, {});
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pathsLine = file.readAll();
    // This option would make git take ":(literal)a b" as a plain file name and so switch off the
    // magic that callers of paths rely on. The "--" in the next check keeps pathspecs apart from
    // options, and "a b" on one line shows that the space did not split the argument.
    EXPECT_FALSE(pathsLine.contains("--literal-pathspecs")) << pathsLine.constData();
    EXPECT_TRUE(pathsLine.endsWith("\n-c\ncore.fsmonitor=false\n-c\nstatus.showUntrackedFiles=all\nstatus\n--porcelain="
                                   "v2\n-z\n--ignore-submodules=none\n--\n:(literal)a b\n"))
        << pathsLine.constData();
}

TEST(WorkingTreeStatusTest, OnlyAPopulatedSubmoduleIsCheckedOut)
{
    TestRepository library;
    library.commitFile("lib.txt", "1\n", "library");
    // The older commit is kept so that it can be staged later. The submodule is added at the newer
    // one, and the difference is what produces a status row.
    const QString first = library.head();
    library.commitFile("lib.txt", "2\n", "library again");

    TestRepository top;
    top.commitFile("top.txt", "top\n", "top");
    top.git({ "submodule", "add", "-q", library.root(), "sub" });
    top.git({ "commit", "-q", "-m", "add submodule" });

    // Populated: the submodule's folder holds a ".git" file; its staged move gives it a row.
    top.git({ "update-index", "--cacheinfo", "160000," + first + ",sub" });
    QList<FileStatus> rows = WorkingTreeStatus::read(plainRunner(), top.root(), {}).files;
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].isSubmodule);
    EXPECT_TRUE(rows[0].submoduleIsCheckedOut);

    // Initialized but not populated: an empty folder.
    top.git({ "submodule", "deinit", "-q", "-f", "sub" });
    // init writes the submodule's settings back to the configuration but clones nothing, so the
    // folder that deinit emptied stays empty.
    top.git({ "submodule", "init", "-q" });
    top.git({ "update-index", "--cacheinfo", "160000," + first + ",sub" });
    // Hidden entries are included, because a leftover ".git" would otherwise go unnoticed and
    // spoil the case.
    ASSERT_TRUE(QDir(top.path("sub")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    rows = WorkingTreeStatus::read(plainRunner(), top.root(), {}).files;
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].isSubmodule);
    EXPECT_FALSE(rows[0].submoduleIsCheckedOut);
}

TEST(WorkingTreeStatusTest, CheckedOutChangesOnlySubmoduleRowsWithADotGit)
{
    QTemporaryDir root;
    QDir(root.path()).mkpath("file-entry");
    QDir(root.path()).mkpath("folder-entry/.git");
    QDir(root.path()).mkpath("empty");
    QDir(root.path()).mkpath("plain");
    QFile dotGit(root.filePath("file-entry/.git"));
    ASSERT_TRUE(dotGit.open(QIODevice::WriteOnly));
    // The target of this link is never created, so the presence of ".git" has to be enough;
    // checkedOut must not need a working module folder.
    dotGit.write("gitdir: ../.git/modules/x\n");
    dotGit.close();
    // This folder has a ".git" too, but its row is not marked as a submodule, so its flag must
    // stay false.
    QDir(root.path()).mkpath("plain/.git");

    const QList<FileStatus> rows {
        FileStatus {
            .path = pathOf("file-entry"), .index = u'M', .worktree = u'.', .isConflict = false, .isSubmodule = true },
        FileStatus {
            .path = pathOf("folder-entry"), .index = u'.', .worktree = u'M', .isConflict = false, .isSubmodule = true },
        FileStatus {
            .path = pathOf("empty"), .index = u'M', .worktree = u'.', .isConflict = false, .isSubmodule = true },
        FileStatus { .path = pathOf("plain"), .index = u'.', .worktree = u'M' },
        FileStatus {
            .path = pathOf("missing"), .index = u'D', .worktree = u'.', .isConflict = false, .isSubmodule = true },
    };
    const QList<FileStatus> result = WorkingTreeStatus::checkedOut(root.path(), rows);
    // These values match the rows by position: a ".git" file and a ".git" folder both count, while
    // an empty folder, an ordinary row and a missing folder do not.
    const QList<bool> checkedOut { true, true, false, false, false };
    ASSERT_EQ(result.size(), rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        FileStatus expected = rows[i];
        // Comparing with a copy of the input row that differs in this one field proves that the
        // path, the states and the other flags come through unchanged.
        expected.submoduleIsCheckedOut = checkedOut[i];
        EXPECT_EQ(result[i], expected) << i;
    }
}

struct FailureCase {
    const char* name;
    bool makeRepository;
    bool removeFolder;
};

[[maybe_unused]] void PrintTo(const FailureCase& test, std::ostream* out)
{
    *out << test.name;
}

class WorkingTreeStatusFailures : public testing::TestWithParam<FailureCase> { };

TEST_P(WorkingTreeStatusFailures, EndInAnError)
{
    const FailureCase& test = GetParam();
    // The folder is held by a pointer so that reset can delete it from disk before the read; its
    // path is copied first because the object is gone afterwards.
    auto folder = std::make_unique<QTemporaryDir>();
    const QString root = folder->path();
    if (test.removeFolder)
        folder.reset();
    try {
        WorkingTreeStatus::read(plainRunner(), root, {});
        ADD_FAILURE() << "no error";
    } catch (const GitCommandException& error) {
        EXPECT_FALSE(test.removeFolder);
        // Git exits with 128 on a fatal error, such as a folder that belongs to no repository. In
        // the other case the folder to run in does not exist, and a SystemException is expected
        // instead.
        EXPECT_EQ(error.exitCode(), 128);
    } catch (const Orvo::Domain::SystemException&) {
        EXPECT_TRUE(test.removeFolder);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WorkingTreeStatusFailures,
    testing::Values(FailureCase { "NotARepository", false, false }, FailureCase { "VanishedFolder", false, true }),
    Orvo::Tests::CaseName());

TEST(WorkingTreeStatusTest, OutputThatCannotBeParsedIsAFormatError)
{
    QTemporaryDir folder;
    const QString script = folder.filePath("git");
    // "X" is no record type of the porcelain v2 format. The script itself exits with 0, so the
    // error has to come from the parser and not from a failed command.
    Orvo::Tests::makeExecutable(script, "#!/bin/sh\nprintf 'X nonsense\\000'\n");
    EXPECT_THROW(WorkingTreeStatus::read(plainRunner(std::make_shared<GitExecutable>(script)), folder.path(), {}),
        Orvo::Domain::FormatException);
    EXPECT_THROW(
        WorkingTreeStatus::paths(plainRunner(std::make_shared<GitExecutable>(script)), folder.path(), { "a" }, {}),
        Orvo::Domain::FormatException);
}

} // namespace
