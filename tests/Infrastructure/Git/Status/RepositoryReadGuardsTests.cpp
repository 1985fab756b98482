// What a read must never do to the repository or the process: run programs the repository
// configures, drop the process's own locks, or hide why git refused a repository.

#include "Infrastructure/Git/Status/CliRepositoryReader.h"

#include "Domain/Errors/RepositoryException.h"
#include "Domain/Presentation/Text/SessionText.h"
#include "Infrastructure/Git/Status/RepositoryLimitationScanner.h"
#include "Support/CaseNames.h"
#include "Support/GitRunners.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

using namespace Orvo::Infrastructure;
using Orvo::Domain::RepositoryError;
using Orvo::Domain::RepositoryException;
using Orvo::Domain::RepositoryOperation;
using Orvo::Domain::RepositorySnapshot;
namespace SessionText = Orvo::Domain::SessionText;
using Orvo::Tests::processRunner;
using Orvo::Tests::realGit;
using Orvo::Tests::ScopedEnvironment;
using Orvo::Tests::TestRepository;

namespace {

// A file that a program writes when the repository gets it to run.
class Marker {
public:
    QString path() const { return folder_.filePath(QStringLiteral("ran")); }
    bool exists() const { return QFileInfo::exists(path()); }
    void clear() const { QFile::remove(path()); }
    // A shell script that writes the marker and fails.
    QString script() const
    {
        return Orvo::Tests::makeExecutable(folder_.filePath(QStringLiteral("program")),
            "#!/bin/sh\necho \"$*\" >> '" + QFile::encodeName(path()) + "'\nexit 1\n");
    }

private:
    QTemporaryDir folder_;
};

RepositoryException exceptionOf(const std::function<void()>& read)
{
    try {
        read();
    } catch (const RepositoryException& error) {
        return error;
    }
    ADD_FAILURE() << "the read did not fail";
    return RepositoryException(RepositoryError::PathUnavailable);
}

// Moves the file's times into the past and back, so git must look at its content again.
void touchLater(const QString& path)
{
    const struct timeval later[2] = { { 2000000000, 0 }, { 2000000000, 0 } };
    ASSERT_EQ(::utimes(QFile::encodeName(path).constData(), later), 0);
}

// ---- The file system monitor hook never runs -------------------------------------------------

enum class ReadKind { Full, Incremental, Conflicted };

struct MonitorCase {
    const char* name;
    ReadKind kind;
};

[[maybe_unused]] void PrintTo(const MonitorCase& test, std::ostream* out)
{
    *out << test.name;
}

class MonitorHook : public testing::TestWithParam<MonitorCase> { };

TEST_P(MonitorHook, DoesNotRunDuringAnyRead)
{
    const TestRepository repository;
    repository.write(".gitattributes", "*.txt conflict-marker-size=9\n");
    repository.write("a.txt", "base\n");
    repository.commitAll("base");
    if (GetParam().kind == ReadKind::Conflicted) {
        repository.git({ "checkout", "-q", "-b", "other" });
        repository.commitFile("a.txt", "theirs\n", "theirs");
        repository.git({ "checkout", "-q", "main" });
        repository.commitFile("a.txt", "mine\n", "mine");
        repository.tryGit({ "merge", "-q", "other" });
    }
    const Marker marker;
    repository.git({ "config", "core.fsmonitor", marker.script() });
    marker.clear();

    CliRepositoryReader reader(processRunner());
    const RepositorySnapshot snapshot = reader.read(repository.root(), {});
    if (GetParam().kind == ReadKind::Conflicted) {
        EXPECT_EQ(snapshot.operation, RepositoryOperation::Merge);
    }
    EXPECT_FALSE(marker.exists());

    if (GetParam().kind == ReadKind::Incremental) {
        repository.write("a.txt", "changed\n");
        const RepositorySnapshot again = reader.reread(snapshot, { QStringLiteral("a.txt") }, {});
        ASSERT_EQ(again.files.size(), 1);
        EXPECT_EQ(again.files[0].path.display(), QStringLiteral("a.txt"));
        EXPECT_FALSE(marker.exists());
    }
}

INSTANTIATE_TEST_SUITE_P(Reads, MonitorHook,
    testing::Values(MonitorCase { "Full", ReadKind::Full }, MonitorCase { "Incremental", ReadKind::Incremental },
        MonitorCase { "Conflicted", ReadKind::Conflicted }),
    Orvo::Tests::CaseName());

// ---- Git LFS is probed without git, so no alias can answer ------------------------------------

struct LfsProbeCase {
    const char* name;
    bool lfsOnPath;
};

[[maybe_unused]] void PrintTo(const LfsProbeCase& test, std::ostream* out)
{
    *out << test.name;
}

class LfsProbe : public testing::TestWithParam<LfsProbeCase> { };

TEST_P(LfsProbe, RunsTheGitLfsProgramItselfNeverAnAlias)
{
    const QString git = realGit();
    const QString lfs = QStandardPaths::findExecutable(QStringLiteral("git-lfs"));
    if (lfs.isEmpty())
        GTEST_SKIP() << "git-lfs is not installed";
    const QString execPath = TestRepository::runGit(QDir::tempPath(), { "--exec-path" }).text();
    ASSERT_FALSE(QFileInfo::exists(QDir(execPath).filePath(QStringLiteral("git-lfs"))))
        << "this git carries git-lfs in its exec path";

    const TestRepository repository;
    repository.commitFile("a.txt", "a\n", "first");
    const Marker marker;
    repository.git({ "config", "filter.lfs.process", "git-lfs filter-process" });
    repository.git({ "config", "alias.lfs", "!echo alias >'" + marker.path() + "'" });

    QTemporaryDir emptyFolder;
    QByteArray path = QFile::encodeName(emptyFolder.path());
    if (GetParam().lfsOnPath)
        path += ':' + QFile::encodeName(QFileInfo(lfs).absolutePath());
    ScopedEnvironment environment;
    environment.set("PATH", path);

    CliRepositoryReader reader(processRunner(git));
    const RepositorySnapshot snapshot = reader.read(repository.root(), {});

    EXPECT_FALSE(marker.exists());
    EXPECT_EQ(snapshot.lfsInstalled, GetParam().lfsOnPath);
}

INSTANTIATE_TEST_SUITE_P(Machines, LfsProbe,
    testing::Values(LfsProbeCase { "WithoutGitLfs", false }, LfsProbeCase { "WithGitLfsOnPath", true }),
    Orvo::Tests::CaseName());

// ---- A failing filter process is a read failure with git's words ------------------------------

TEST(RepositoryReadGuardsTest, FailingFilterProcessFailsTheReadWithGitsText)
{
    const TestRepository repository;
    repository.write(".gitattributes", "*.txt filter=broken\n");
    repository.commitFile("a.txt", "a\n", "first");
    repository.git({ "config", "filter.broken.process", "sh -c 'echo the broken filter gave up >&2; exit 3'" });
    // A filter that is not required may fail quietly: git then takes the file as it is, or dies on the closed
    // pipe, whichever comes first. A required one fails the read every time.
    repository.git({ "config", "filter.broken.required", "true" });
    touchLater(repository.path("a.txt"));

    CliRepositoryReader reader(processRunner());
    const RepositoryException error = exceptionOf([&] { reader.read(repository.root(), {}); });

    EXPECT_EQ(error.kind(), RepositoryError::ReadFailed);
    EXPECT_TRUE(error.details().contains(QStringLiteral("the broken filter gave up"))) << error.details().toStdString();
}

// ---- The process's own lock on index.lock survives a read -------------------------------------

// Whether another process sees an exclusive record lock on the file.
bool lockedForOthers(const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    const pid_t child = ::fork();
    if (child == 0) {
        const int descriptor = ::open(file.constData(), O_RDONLY | O_CLOEXEC);
        struct flock probe = {};
        probe.l_type = F_RDLCK;
        probe.l_whence = SEEK_SET;
        if (descriptor < 0 || ::fcntl(descriptor, F_GETLK, &probe) != 0)
            ::_exit(2);
        ::_exit(probe.l_type == F_UNLCK ? 1 : 0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return false;
    return WEXITSTATUS(status) == 0;
}

TEST(RepositoryReadGuardsTest, ReadKeepsTheLockThisProcessHoldsOnIndexLock)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "a\n", "first");
    const QString lock = QDir(repository.gitDir()).filePath(QStringLiteral("index.lock"));
    QFile(QDir(repository.gitDir()).filePath(QStringLiteral("orvo-write-0123.index"))).open(QIODevice::WriteOnly);
    const int holder = ::open(QFile::encodeName(lock).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    ASSERT_GE(holder, 0);
    struct flock exclusive = {};
    exclusive.l_type = F_WRLCK;
    exclusive.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(holder, F_OFD_SETLK, &exclusive), 0);
    ASSERT_TRUE(lockedForOthers(lock));

    CliRepositoryReader reader(processRunner());
    const RepositorySnapshot snapshot = reader.read(repository.root(), {});

    EXPECT_FALSE(snapshot.limitations.contains(RepositoryLimitationScanner::recoveryIndexBesideLock()));
    EXPECT_TRUE(lockedForOthers(lock));
    ::close(holder);
    EXPECT_FALSE(lockedForOthers(lock));
}

// ---- Repositories git refuses to open say why ----------------------------------------------

struct BrokenCase {
    const char* name;
    std::function<void(const TestRepository&)> breakIt;
    QString gitSays;
};

[[maybe_unused]] void PrintTo(const BrokenCase& test, std::ostream* out)
{
    *out << test.name;
}

class BrokenRepository : public testing::TestWithParam<BrokenCase> { };

TEST_P(BrokenRepository, FailsWithGitsOwnWordsNotAsNoRepository)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "a\n", "first");
    GetParam().breakIt(repository);

    CliRepositoryReader reader(processRunner());
    const RepositoryException error = exceptionOf([&] { reader.read(repository.root(), {}); });

    EXPECT_EQ(error.kind(), RepositoryError::ReadFailed);
    EXPECT_TRUE(error.details().contains(GetParam().gitSays)) << error.details().toStdString();
}

void appendToConfig(const TestRepository& repository, const QByteArray& text)
{
    QFile config(QDir(repository.gitDir()).filePath(QStringLiteral("config")));
    ASSERT_TRUE(config.open(QIODevice::Append));
    config.write(text);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenRepository,
    testing::Values(
        BrokenCase { "IncludeCycle", [](const TestRepository& r) { appendToConfig(r, "[include]\n\tpath = config\n"); },
            QStringLiteral("exceeded maximum include depth") },
        BrokenCase { "SyntaxError", [](const TestRepository& r) { appendToConfig(r, "[core\n"); },
            QStringLiteral("bad config line") },
        BrokenCase { "UnknownExtension",
            [](const TestRepository& r) {
                r.git({ "config", "core.repositoryformatversion", "1" });
                r.git({ "config", "extensions.foo", "bar" });
            },
            QStringLiteral("unknown repository extension") }),
    Orvo::Tests::CaseName());

// ---- Folders git places inside a repository but outside its working tree ----------------------

TEST(RepositoryReadGuardsTest, TheGitFolderAndFoldersInsideItAreNotARepository)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "a\n", "first");
    CliRepositoryReader reader(processRunner());

    for (const char* inside : { "", "/refs", "/refs/heads", "/objects" }) {
        const RepositoryException error
            = exceptionOf([&] { reader.read(repository.gitDir() + QString::fromLatin1(inside), {}); });
        EXPECT_EQ(error.kind(), RepositoryError::NotRepository) << inside << ": " << error.details().toStdString();
        EXPECT_EQ(
            SessionText::error(error.kind()), "This folder is not a Git repository. Choose an existing working copy.")
            << inside;
    }
}

} // namespace
