/*
 * Pins how root refs such as CHERRY_PICK_HEAD are read for both ways git can store refs. The
 * fromFiles cases write the files by hand to fix trimming, the size limit and unreadable entries.
 * The read cases stop a real cherry-pick, once in a repository that keeps refs as files and once
 * in a reftable one, and compare the result with what git left behind.
 */
#include "Infrastructure/Git/State/RootRefs.h"

#include "Domain/Errors/OrvoException.h"
#include "StateTestSupport.h"
#include "Support/CaseNames.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/stat.h>

using namespace Orvo::Infrastructure;
using Orvo::Tests::TestRepository;
using Orvo::Tests::writeFile;

namespace {

// It has the shape of an object id, but the tests compare it as text, so no such object has to
// exist.
const QString someId = QStringLiteral("0123456789abcdef0123456789abcdef01234567");

// Two branches that change the same line, so that picking "other" onto "main" stops.
QString branchesThatStopAPick(const TestRepository& repository)
{
    repository.commitFile("f.txt", "base\n", "base");
    repository.git({ "checkout", "-q", "-b", "other" });
    const QString other = repository.commitFile("f.txt", "other\n", "other");
    repository.git({ "checkout", "-q", "main" });
    repository.commitFile("f.txt", "main\n", "main");
    // Callers pick this commit by its id and later expect the same id in CHERRY_PICK_HEAD.
    return other;
}

TEST(RootRefsTest, NamesInTheirOrder)
{
    // Comparing lists makes the order part of the check. MERGE_HEAD is not among the names.
    EXPECT_EQ(RootRefs::names(),
        (QStringList { "ORIG_HEAD", "CHERRY_PICK_HEAD", "REVERT_HEAD", "REBASE_HEAD", "MERGE_AUTOSTASH" }));
}

// The bytes of one ORIG_HEAD file and the value they must be read as.
struct FileCase {
    const char* name;
    QByteArray content;
    QString value;
};

[[maybe_unused]] void PrintTo(const FileCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.content);
}

class RootRefsFromFiles : public testing::TestWithParam<FileCase> { };

TEST_P(RootRefsFromFiles, TrimsValuesAndEmptiesOversizedFiles)
{
    QTemporaryDir git;
    writeFile(git.filePath("ORIG_HEAD"), GetParam().content);
    const RootRefs refs = RootRefs::fromFiles(git.path());
    // The key has to be there in every case: an empty or oversized file still counts as a ref that
    // exists.
    EXPECT_EQ(refs.values.keys(), QStringList { "ORIG_HEAD" });
    // A missing ref would give nullopt, which is not equal to an empty QString, so the empty cases
    // tell the two apart.
    EXPECT_EQ(refs.value("ORIG_HEAD"), GetParam().value);
}

// The limit is 1024 bytes and applies before trimming. With its line feed, 1023 letters make 1024
// bytes and are kept; 1024 letters make 1025 bytes, and the value becomes empty instead of being
// cut short.
INSTANTIATE_TEST_SUITE_P(Cases, RootRefsFromFiles,
    testing::Values(FileCase { "Plain", someId.toLatin1() + "\n", someId },
        FileCase { "WhiteSpaceAround", " \t" + someId.toLatin1() + "\r\n\n", someId },
        FileCase { "Empty", "", QString() },
        FileCase { "ByteOrderMark", "\xef\xbb\xbf" + someId.toLatin1() + "\n", someId },
        FileCase { "Exactly1024Bytes", QByteArray(1023, 'a') + "\n", QString(1023, u'a') },
        FileCase { "Over1024Bytes", QByteArray(1024, 'a') + "\n", QString() },
        FileCase { "Huge", QByteArray(100000, 'a'), QString() }),
    Orvo::Tests::CaseName());

TEST(RootRefsTest, FromFilesReadsEveryNameThatExistsAndNothingElse)
{
    QTemporaryDir git;
    writeFile(git.filePath("CHERRY_PICK_HEAD"), "c\n");
    writeFile(git.filePath("MERGE_AUTOSTASH"), "m\n");
    writeFile(git.filePath("MERGE_HEAD"), "not a root ref\n");
    QDir(git.path()).mkdir("REVERT_HEAD"); // a folder is no file
    const RootRefs refs = RootRefs::fromFiles(git.path());
    // The comparison covers the whole map, so it also shows that MERGE_HEAD and the folder
    // REVERT_HEAD left no entry.
    EXPECT_EQ(refs, (RootRefs { .values = { { "CHERRY_PICK_HEAD", "c" }, { "MERGE_AUTOSTASH", "m" } } }));
    EXPECT_TRUE(refs.contains("CHERRY_PICK_HEAD"));
    EXPECT_FALSE(refs.contains("REVERT_HEAD"));
    EXPECT_EQ(refs.value("REVERT_HEAD"), std::nullopt);
    // A git directory that does not exist has no root refs, whereas the call without a path below
    // is an error of the caller.
    EXPECT_TRUE(RootRefs::fromFiles(git.filePath("missing")).isEmpty());
    EXPECT_THROW(RootRefs::fromFiles(QString()), Orvo::Domain::ArgumentException);
}

TEST(RootRefsTest, AnUnreadableRootRefFileFailsWithoutHanging)
{
    QTemporaryDir git;
    // Opening a pipe for reading normally blocks until a writer appears, and none does here. Mode
    // 0600 lets the owner read it, so the failure does not come from permissions.
    ASSERT_EQ(::mkfifo(QFile::encodeName(git.filePath("ORIG_HEAD")).constData(), 0600), 0);
    EXPECT_THROW(RootRefs::fromFiles(git.path()), Orvo::Domain::IOException);
}

TEST(RootRefsTest, FilesRepositoryReadsTheStateFiles)
{
    TestRepository repository;
    const QString other = branchesThatStopAPick(repository);
    EXPECT_NE(repository.tryGit({ "cherry-pick", other }).exitCode, 0);
    // One byte over the limit. The ref must stay in the result with an empty value, also when it
    // is read through read().
    writeFile(repository.path(".git/ORIG_HEAD"), QByteArray(1025, 'a'));
    const RootRefs refs
        = RootRefs::read(Orvo::Tests::plainRunner(), repository.root(), repository.gitDir(), repository.gitDir(), {});
    EXPECT_EQ(refs, RootRefs::fromFiles(repository.gitDir()));
    EXPECT_EQ(refs.value("CHERRY_PICK_HEAD"), other);
    EXPECT_EQ(refs.value("ORIG_HEAD"), QString());
}

TEST(RootRefsTest, ReftableRepositoryReadsThroughGit)
{
    TestRepository repository({ "--ref-format=reftable" });
    const QString other = branchesThatStopAPick(repository);
    EXPECT_NE(repository.tryGit({ "cherry-pick", other }).exitCode, 0);
    // Makes sure that this git really keeps the ref out of the directory; otherwise the test could
    // pass by reading a file.
    ASSERT_FALSE(QFileInfo::exists(repository.path(".git/CHERRY_PICK_HEAD")));
    // A stray file is not what a reftable repository holds, so it is not looked at.
    writeFile(repository.path(".git/REVERT_HEAD"), someId.toLatin1());

    const RootRefs refs
        = RootRefs::read(Orvo::Tests::plainRunner(), repository.root(), repository.gitDir(), repository.gitDir(), {});
    // The single key also shows that the stray REVERT_HEAD file was ignored.
    EXPECT_EQ(refs.values.keys(), QStringList { "CHERRY_PICK_HEAD" });
    EXPECT_EQ(refs.value("CHERRY_PICK_HEAD"), other);
    // Reading files alone misses the stopped pick, which is why read() has to tell the two formats
    // apart.
    EXPECT_TRUE(RootRefs::fromFiles(repository.gitDir()).value("CHERRY_PICK_HEAD") == std::nullopt);
}

TEST(RootRefsTest, ReftableRepositoryWithoutRootRefsHasNone)
{
    TestRepository repository({ "--ref-format=reftable" });
    repository.commitFile("f.txt", "base\n", "base");
    // When no root ref exists, reading through git must give an empty result and not an error.
    EXPECT_TRUE(
        RootRefs::read(Orvo::Tests::plainRunner(), repository.root(), repository.gitDir(), repository.gitDir(), {})
            .isEmpty());
}

} // namespace
