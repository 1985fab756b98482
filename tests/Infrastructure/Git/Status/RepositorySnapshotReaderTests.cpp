#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"
#include "Infrastructure/Git/Processes/GitCommandException.h"
#include "Infrastructure/Git/Processes/GitOutputLimitException.h"
#include "Infrastructure/Git/State/IndexFingerprint.h"
#include "Support/GitRunners.h"
#include "Support/LoggingGit.h"
#include "Support/ScopedEnvironment.h"
#include "Support/StandInPrograms.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <exception>
#include <functional>
#include <thread>
#include <unistd.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::CancellationSource;
using Orvo::Domain::CancellationToken;
using Orvo::Domain::RepositoryError;
using Orvo::Domain::RepositoryException;
using Orvo::Domain::RepositoryOperation;
using Orvo::Domain::RepositorySnapshot;
using Orvo::Tests::processRunner;
using Orvo::Tests::realGit;
using Orvo::Tests::TestRepository;

namespace {

// A shell script standing in for git: the body runs with $real set to the real git and $state
// set to a private folder for counters and logs.
class StandInGit {
public:
    explicit StandInGit(const QByteArray& body)
        : executable_(std::make_shared<GitExecutable>(folder_.filePath(QStringLiteral("git"))))
    {
        const QByteArray script
            = "#!/bin/sh\nreal='" + realGit().toUtf8() + "'\nstate='" + folder_.path().toUtf8() + "'\n" + body;
        Orvo::Tests::makeExecutable(executable_->path(), script);
    }

    const std::shared_ptr<GitExecutable>& executable() const { return executable_; }
    bool wasRun() const { return QFileInfo::exists(folder_.filePath(QStringLiteral("ran"))); }

private:
    QTemporaryDir folder_;
    std::shared_ptr<GitExecutable> executable_;
};

// Reads on a thread of its own, keeping what the read threw in `failure`.
std::thread readAside(
    RepositorySnapshotReader& reader, const QString& root, CancellationToken token, std::exception_ptr& failure)
{
    return std::thread([&reader, root, token = std::move(token), &failure] {
        try {
            reader.read(root, token);
        } catch (...) {
            failure = std::current_exception();
        }
    });
}

// Runs its body when one of git's arguments is the given one, the real git everywhere else.
QByteArray onArgument(const QByteArray& argument, const QByteArray& body)
{
    return "touch \"$state/ran\"\n"
           "for a in \"$@\"; do\n"
           "  if [ \"$a\" = \""
        + argument + "\" ]; then\n" + body
        + "  fi\n"
          "done\n"
          "exec \"$real\" \"$@\"\n";
}

// Runs its body when git is asked for the repository's status.
QByteArray onStatus(const QByteArray& body)
{
    return onArgument("--porcelain=v2", body);
}

RepositoryError failureOf(const std::function<void()>& read)
{
    try {
        read();
    } catch (const RepositoryException& error) {
        return error.kind();
    }
    ADD_FAILURE() << "the read did not fail";
    return RepositoryError::PathUnavailable;
}

TEST(RepositorySnapshotReaderTest, ReadsTheWholeRepository)
{
    const TestRepository repository;
    const QString head = repository.commitFile("a.txt", "1\n", "first");
    repository.write("a.txt", "2\n");
    repository.write("new.txt", "new\n");
    repository.git({ "remote", "add", "origin", "https://user:secret@example.com/team/project.git" });
    repository.git({ "config", "gpg.format", "ssh" });
    repository.write("folder/inner.txt", "inner\n");

    RepositorySnapshotReader reader(processRunner());
    const RepositorySnapshot snapshot = reader.read(repository.path("folder"), {});

    EXPECT_EQ(snapshot.root, QFileInfo(repository.root()).canonicalFilePath());
    EXPECT_EQ(snapshot.gitVersion.count(QChar(u'.')), 2);
    EXPECT_EQ(snapshot.branch, QStringLiteral("main"));
    EXPECT_EQ(snapshot.head, head);
    EXPECT_EQ(snapshot.operation, RepositoryOperation::None);
    EXPECT_EQ(snapshot.gitDirectory, snapshot.root + QStringLiteral("/.git"));
    EXPECT_EQ(snapshot.commonDirectory, snapshot.root + QStringLiteral("/.git"));
    EXPECT_EQ(snapshot.indexFingerprint, IndexFingerprint::read(*snapshot.gitDirectory, {}));
    EXPECT_FALSE(snapshot.superproject.has_value());
    ASSERT_EQ(snapshot.files.size(), 3);
    EXPECT_EQ(snapshot.files[0].path.display(), QStringLiteral("a.txt"));
    EXPECT_EQ(snapshot.files[0].worktree, u'M');
    ASSERT_EQ(snapshot.remotes.size(), 1);
    EXPECT_FALSE(snapshot.remotes[0].fetchAddress.contains(QStringLiteral("secret")));
    EXPECT_EQ(snapshot.signingKey, Orvo::Domain::CommitSigning::Ssh);
    EXPECT_TRUE(snapshot.hasCommitIdentity());
    EXPECT_FALSE(snapshot.localRefs.isEmpty());
    EXPECT_TRUE(snapshot.resolutions == Orvo::Domain::MergeResolutions::empty());
}

TEST(RepositorySnapshotReaderTest, ReportsTheSuperprojectOfASubmoduleCheckout)
{
    const TestRepository library;
    library.commitFile("lib.txt", "lib\n", "library");
    const TestRepository parent;
    parent.commitFile("a.txt", "1\n", "first");
    parent.git({ "-c", "protocol.file.allow=always", "submodule", "add", "-q", library.root(), "lib" });

    RepositorySnapshotReader reader(processRunner());
    const RepositorySnapshot snapshot = reader.read(parent.path("lib"), {});

    EXPECT_EQ(snapshot.superproject, QFileInfo(parent.root()).canonicalFilePath());
    EXPECT_EQ(snapshot.root, QFileInfo(parent.path("lib")).canonicalFilePath());
}

TEST(RepositorySnapshotReaderTest, ExpectedLocationIsWhereGitPlacesTheRepository)
{
    const TestRepository library;
    library.commitFile("lib.txt", "lib\n", "library");
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    repository.write("folder/inner.txt", "inner\n");
    repository.git({ "worktree", "add", "-q", "-b", "side", repository.path("wt") });
    repository.git({ "-c", "protocol.file.allow=always", "submodule", "add", "-q", library.root(), "lib" });
    const QTemporaryDir links;
    const QString linked = links.filePath(QStringLiteral("linked"));
    ASSERT_TRUE(QFile::link(repository.root(), linked));

    const RepositorySnapshotReader reader(processRunner());
    for (const QString& folder : { repository.root(), repository.path("folder"), repository.path("wt"),
             repository.path("lib"), linked + QStringLiteral("/folder") }) {
        RepositorySnapshotReader::Location located = reader.locate(folder, {});
        located.superproject = std::nullopt;
        EXPECT_EQ(RepositorySnapshotReader::expectedLocation(folder), located) << folder.toStdString();
    }
}

TEST(RepositorySnapshotReaderTest, AGitFolderGitDoesNotTakeForARepositoryIsPassedOver)
{
    // The files suggest "inner" holds a repository of its own; git reads the enclosing one.
    const TestRepository repository;
    const QString head = repository.commitFile("a.txt", "1\n", "first");
    repository.write("inner/.git/description", "not a repository\n");
    repository.write("inner/b.txt", "b\n");

    RepositorySnapshotReader reader(processRunner());
    const RepositorySnapshot snapshot = reader.read(repository.path("inner"), {});

    EXPECT_EQ(RepositorySnapshotReader::expectedLocation(repository.path("inner"))->topLevel,
        QFileInfo(repository.path("inner")).canonicalFilePath());
    EXPECT_EQ(snapshot.root, QFileInfo(repository.root()).canonicalFilePath());
    EXPECT_EQ(snapshot.head, head);
    EXPECT_EQ(snapshot.indexFingerprint, IndexFingerprint::read(repository.gitDir(), {}));
}

TEST(RepositorySnapshotReaderTest, LaterReadsFollowTheIndex)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    RepositorySnapshotReader reader(processRunner());
    const QString first = reader.read(repository.root(), {}).indexFingerprint;
    EXPECT_EQ(reader.read(repository.root(), {}).indexFingerprint, first);

    repository.write("a.txt", "2\n");
    repository.git({ "add", "a.txt" });
    const RepositorySnapshot staged = reader.read(repository.root(), {});

    EXPECT_NE(staged.indexFingerprint, first);
    EXPECT_EQ(staged.indexFingerprint, IndexFingerprint::read(repository.gitDir(), {}));
    ASSERT_EQ(staged.files.size(), 1);
    EXPECT_EQ(staged.files[0].index, u'M');
}

TEST(RepositorySnapshotReaderTest, MissingOrBlankFolderFailsWithoutRunningGit)
{
    const StandInGit git("touch \"$state/ran\"\nexec \"$real\" \"$@\"\n");
    RepositorySnapshotReader reader(processRunner(git.executable()));
    QString vanished;
    {
        QTemporaryDir folder;
        vanished = folder.path();
    }
    for (const QString& folder : { vanished, QStringLiteral(""), QStringLiteral("   ") })
        EXPECT_EQ(failureOf([&] { reader.read(folder, {}); }), RepositoryError::PathUnavailable)
            << folder.toStdString();
    EXPECT_FALSE(git.wasRun());
}

TEST(RepositorySnapshotReaderTest, PlainFolderIsNotARepository)
{
    QTemporaryDir folder;
    RepositorySnapshotReader reader(processRunner());
    EXPECT_EQ(failureOf([&] { reader.read(folder.path(), {}); }), RepositoryError::NotRepository);
}

TEST(RepositorySnapshotReaderTest, BareRepositoryIsRefused)
{
    const TestRepository bare = TestRepository::bare();
    RepositorySnapshotReader reader(processRunner());
    EXPECT_EQ(failureOf([&] { reader.read(bare.root(), {}); }), RepositoryError::BareRepository);
}

struct PlacedAgainCase {
    const char* name;
    // What happens to the repository between two reads.
    std::function<void(const TestRepository&)> change;
    // How the second read fails; nothing when it reads.
    std::optional<RepositoryError> failure;
    // Git is asked where the repository lies on the second read.
    bool placedAgain;
};

[[maybe_unused]] void PrintTo(const PlacedAgainCase& value, std::ostream* out)
{
    *out << value.name;
}

class PlacedAgain : public testing::TestWithParam<PlacedAgainCase> { };

// Where git placed the repository holds while nothing that decides it changed; any change of those files, or a read
// that fails, asks git again, so its refusal is still the answer.
TEST_P(PlacedAgain, OnlyWhenWhatDecidesItChangedOrTheReadFails)
{
    const PlacedAgainCase& c = GetParam();
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    const Orvo::Tests::LoggingGit logging;
    RepositorySnapshotReader reader(processRunner(logging.executable()));
    reader.read(repository.root(), {});
    ASSERT_EQ(logging.count(QStringLiteral("--show-toplevel")), 1);
    if (c.change)
        c.change(repository);

    if (c.failure)
        EXPECT_EQ(failureOf([&] { reader.read(repository.root(), {}); }), *c.failure);
    else
        EXPECT_EQ(reader.read(repository.root(), {}).root, QDir(repository.root()).canonicalPath());
    EXPECT_EQ(logging.count(QStringLiteral("--show-toplevel")), c.placedAgain ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlacedAgain,
    testing::Values(PlacedAgainCase { "NothingChanged", nullptr, std::nullopt, false },
        PlacedAgainCase { "AFileWritten", [](const TestRepository& repository) { repository.write("a.txt", "2\n"); },
            std::nullopt, false },
        PlacedAgainCase { "MadeBare",
            [](const TestRepository& repository) {
                repository.git({ "config", "core.bare", "true" });
            },
            RepositoryError::BareRepository, true },
        PlacedAgainCase { "HeadRemoved",
            [](const TestRepository& repository) { QFile::remove(repository.path(".git/HEAD")); },
            RepositoryError::NotRepository, true }),
    Orvo::Tests::CaseName());

// The counts of the commits HEAD and its upstream have apart come with the status, as git counts them.
TEST(RepositorySnapshotReaderTest, CountsAgainstTheUpstreamAreGitsOwn)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    repository.git({ "remote", "add", "origin", repository.root() });
    repository.git({ "update-ref", "refs/remotes/origin/main", "HEAD" });
    repository.git({ "branch", "--set-upstream-to=origin/main" });
    RepositorySnapshotReader reader(processRunner());
    const RepositorySnapshot even = reader.read(repository.root(), {});
    EXPECT_EQ(even.upstreamAhead, 0);
    EXPECT_EQ(even.upstreamBehind, 0);

    repository.commitFile("b.txt", "2\n", "second");
    repository.commitFile("c.txt", "3\n", "third");
    repository.git({ "update-ref", "refs/remotes/origin/main",
        QString::fromUtf8(
            repository.git({ "commit-tree", "-p", "HEAD~2", "-m", "theirs", "HEAD~2^{tree}" }).standardOutput)
            .trimmed() });
    const RepositorySnapshot apart = reader.read(repository.root(), {});
    const QStringList counted = QString::fromUtf8(
        repository.git({ "rev-list", "--left-right", "--count", "HEAD...origin/main" }).standardOutput)
                                    .split(u'\t');
    ASSERT_EQ(counted.size(), 2);
    EXPECT_EQ(apart.upstreamAhead, counted[0].trimmed().toInt());
    EXPECT_EQ(apart.upstreamBehind, counted[1].trimmed().toInt());
    EXPECT_EQ(apart.upstreamAhead, 2);
    EXPECT_EQ(apart.upstreamBehind, 1);

    repository.git({ "branch", "--unset-upstream" });
    const RepositorySnapshot alone = reader.read(repository.root(), {});
    EXPECT_EQ(alone.upstreamAhead, std::nullopt);
    EXPECT_EQ(alone.upstreamBehind, std::nullopt);
}

TEST(RepositorySnapshotReaderTest, RepositoryOfAnotherUserIsUnsafe)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "handing a folder to another user needs root";
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    ASSERT_EQ(::chown(QFile::encodeName(repository.root()).constData(), 54321, 54321), 0);

    RepositorySnapshotReader reader(processRunner());
    EXPECT_EQ(failureOf([&] { reader.read(repository.root(), {}); }), RepositoryError::UnsafeDirectory);
}

TEST(RepositorySnapshotReaderTest, GitProgramThatIsNotThereIsMissing)
{
    const TestRepository repository;
    QString missing;
    {
        QTemporaryDir folder;
        missing = folder.filePath(QStringLiteral("git"));
    }
    for (const QString& program : { missing, QStringLiteral("orvo-no-such-git-program") }) {
        RepositorySnapshotReader reader(processRunner(std::make_shared<GitExecutable>(program)));
        EXPECT_EQ(failureOf([&] { reader.read(repository.root(), {}); }), RepositoryError::GitMissing)
            << program.toStdString();
    }
}

TEST(RepositorySnapshotReaderTest, VersionLineDecidesWhetherGitIsUsable)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    const struct {
        QByteArray line;
        RepositoryError error;
    } cases[] = {
        { "git version 2.39.5", RepositoryError::GitTooOld },
        { "git version 2.42.0", RepositoryError::GitTooOld },
        { "not a version", RepositoryError::InvalidGitVersion },
    };
    for (const auto& entry : cases) {
        const StandInGit git("for a in \"$@\"; do [ \"$a\" = --version ] && { echo '" + entry.line
            + "'; exit 0; }; done\nexec \"$real\" \"$@\"\n");
        RepositorySnapshotReader reader(processRunner(git.executable()));
        EXPECT_EQ(failureOf([&] { reader.read(repository.root(), {}); }), entry.error) << entry.line.constData();
    }
}

TEST(RepositorySnapshotReaderTest, VersionIsAskedOncePerGitProgram)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    const StandInGit git("for a in \"$@\"; do [ \"$a\" = --version ] && echo x >> \"$state/versions\"; done\n"
                         "exec \"$real\" \"$@\"\n");
    RepositorySnapshotReader reader(processRunner(git.executable()));
    reader.read(repository.root(), {});
    reader.read(repository.root(), {});
    const QString log = QFileInfo(git.executable()->path()).absolutePath() + QStringLiteral("/versions");
    QFile versions(log);
    ASSERT_TRUE(versions.open(QIODevice::ReadOnly));
    EXPECT_EQ(versions.readAll().count('\n'), 1);
}

// Readers of one process share a version only while they start the same program file in the
// same environment: another environment asks again, and so does a program replaced at its path.
TEST(RepositorySnapshotReaderTest, ReadersShareTheVersionOfTheSameProgramInTheSameEnvironment)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    const StandInGit git("for a in \"$@\"; do [ \"$a\" = --version ] && echo x >> \"$state/versions\"; done\n"
                         "exec \"$real\" \"$@\"\n");
    const QString log = QFileInfo(git.executable()->path()).absolutePath() + QStringLiteral("/versions");
    const auto asked = [&] {
        QFile versions(log);
        return versions.open(QIODevice::ReadOnly) ? versions.readAll().count('\n') : 0;
    };
    const auto readWithNewReader
        = [&] { return RepositorySnapshotReader(processRunner(git.executable())).read(repository.root(), {}); };

    readWithNewReader();
    readWithNewReader();
    EXPECT_EQ(asked(), 1);
    {
        Orvo::Tests::ScopedEnvironment environment;
        environment.set("GIT_CONFIG_GLOBAL", "/dev/null");
        readWithNewReader();
        EXPECT_EQ(asked(), 2);
    }

    Orvo::Tests::makeExecutable(git.executable()->path(),
        "#!/bin/sh\nfor a in \"$@\"; do [ \"$a\" = --version ] && { echo 'git version 2.39.5'; exit 0; }; done\n"
        "exec '"
            + realGit().toUtf8() + "' \"$@\"\n");
    EXPECT_EQ(failureOf([&] { readWithNewReader(); }), RepositoryError::GitTooOld);
}

// The attribute files outside the repository are shared between readers of one environment only:
// a reader whose environment names another global attributes file finds the LFS files it marks.
TEST(RepositorySnapshotReaderTest, ReaderInAnotherEnvironmentReadsItsOwnGlobalAttributes)
{
    TestRepository repository;
    repository.commitFile("a.bin", "a", "first");
    QTemporaryDir plainHome;
    QTemporaryDir lfsHome;
    QDir().mkpath(lfsHome.filePath(QStringLiteral("git")));
    QFile attributes(lfsHome.filePath(QStringLiteral("git/attributes")));
    ASSERT_TRUE(attributes.open(QIODevice::WriteOnly));
    attributes.write("*.bin filter=lfs\n");
    attributes.close();
    const auto hasLfsFiles = [&](const QTemporaryDir& home) {
        Orvo::Tests::ScopedEnvironment environment;
        environment.set("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
        return RepositorySnapshotReader(processRunner()).read(repository.root(), {}).hasLfsFiles;
    };
    EXPECT_FALSE(hasLfsFiles(plainHome));
    EXPECT_TRUE(hasLfsFiles(lfsHome));
    EXPECT_FALSE(hasLfsFiles(plainHome));
}

// A commit made by another program while the status runs.
QByteArray commitDuringStatus(int times)
{
    return onStatus("    \"$real\" \"$@\"; code=$?\n"
                    "    n=$(cat \"$state/count\" 2>/dev/null || echo 0); n=$((n+1)); echo $n > \"$state/count\"\n"
                    "    if [ $n -le "
        + QByteArray::number(times)
        + " ]; then \"$real\" commit -q --allow-empty -m moved >/dev/null 2>&1; fi\n"
          "    exit $code\n");
}

TEST(RepositorySnapshotReaderTest, ReadThatSawACommitIsRepeatedOnce)
{
    const TestRepository repository;
    const QString first = repository.commitFile("a.txt", "1\n", "first");
    const StandInGit git(commitDuringStatus(1));
    RepositorySnapshotReader reader(processRunner(git.executable()));

    const RepositorySnapshot snapshot = reader.read(repository.root(), {});

    EXPECT_NE(snapshot.head, first);
    EXPECT_EQ(snapshot.head, repository.head());
}

TEST(RepositorySnapshotReaderTest, ReadThatSawACommitTwiceFails)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    const StandInGit git(commitDuringStatus(2));
    RepositorySnapshotReader reader(processRunner(git.executable()));

    EXPECT_EQ(failureOf([&] { reader.read(repository.root(), {}); }), RepositoryError::ChangedDuringRead);
}

TEST(RepositorySnapshotReaderTest, StatusLongerThanTheOutputLimitIsRead)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    for (int i = 0; i < 200; ++i)
        repository.write(QStringLiteral("untracked-file-with-a-long-name-%1.txt").arg(i), "x\n");
    RepositorySnapshotReader small(processRunner(std::make_shared<GitExecutable>(), 4096));
    EXPECT_EQ(small.read(repository.root(), {}).files.size(), 200);
}

TEST(RepositorySnapshotReaderTest, StatusRecordPastTheRecordLimitIsTooLarge)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    const StandInGit git(onStatus("    head -c 3000000 /dev/zero | tr '\\000' x; exit 0\n"));
    RepositorySnapshotReader reader(processRunner(git.executable()));
    EXPECT_EQ(failureOf([&] { reader.read(repository.root(), {}); }), RepositoryError::OutputTooLarge);
}

TEST(RepositorySnapshotReaderTest, BrokenReadsFailAsReadFailed)
{
    const struct {
        const char* name;
        QByteArray standIn;
    } cases[] = {
        { "malformed status record", onStatus("    \"$real\" \"$@\"; printf 'Z broken\\0'; exit 0\n") },
        { "status without its header", onStatus("    printf ''; exit 0\n") },
        { "git failing", onStatus("    echo 'fatal: broken' >&2; exit 128\n") },
        // Status removes the repository once git has located it (the two runs start together).
        { "repository gone during the read",
            "for a in \"$@\"; do\n"
            "  if [ \"$a\" = --is-bare-repository ]; then \"$real\" \"$@\"; s=$?; touch \"$state/located\"; exit $s; "
            "fi\n"
            "  if [ \"$a\" = --porcelain=v2 ]; then\n"
            "    i=0; while [ ! -f \"$state/located\" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i + 1)); done\n"
            "    rm -rf \"$PWD\"; exit 0\n"
            "  fi\n"
            "done\n"
            "exec \"$real\" \"$@\"\n" },
        { "ref listing that is not UTF-8",
            onArgument("refs/stash", "    \"$real\" \"$@\"; printf 'refs/heads/\\377\\0%040d\\0\\n' 0; exit 0\n") },
        { "location that is not UTF-8",
            onArgument("--is-bare-repository", "    printf 'false\\n/\\377\\n/g\\n/c\\n'; exit 0\n") },
        { "location of another shape", onArgument("--is-bare-repository", "    printf 'false\\n/a\\n'; exit 0\n") },
    };
    for (const auto& entry : cases) {
        const TestRepository repository;
        repository.commitFile("a.txt", "1\n", "first");
        const StandInGit git(entry.standIn);
        RepositorySnapshotReader reader(processRunner(git.executable()));
        EXPECT_EQ(failureOf([&] { reader.read(repository.root(), {}); }), RepositoryError::ReadFailed) << entry.name;
    }
}

TEST(RepositorySnapshotReaderTest, UnreadableStateFileFailsAsReadFailed)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    // An index that cannot be read as a file (permissions do not stop the superuser).
    ASSERT_TRUE(QFile::remove(repository.gitDir() + QStringLiteral("/index")));
    ASSERT_TRUE(QDir().mkpath(repository.gitDir() + QStringLiteral("/index")));

    RepositorySnapshotReader reader(processRunner());
    EXPECT_EQ(failureOf([&] { reader.read(repository.root(), {}); }), RepositoryError::ReadFailed);
}

TEST(RepositorySnapshotReaderTest, CancelledReadStaysACancellation)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    const CancellationSource source;
    source.cancel();
    RepositorySnapshotReader reader(processRunner());
    EXPECT_THROW(reader.read(repository.root(), source.token()), Orvo::Domain::OperationCanceledException);
}

// Runs the body given for the first of git's arguments that has one, the real git otherwise.
QByteArray onArguments(const QList<std::pair<QByteArray, QByteArray>>& bodies)
{
    QByteArray script = "for a in \"$@\"; do\n";
    for (const auto& [argument, body] : bodies)
        script += "  if [ \"$a\" = \"" + argument + "\" ]; then\n" + body + "  fi\n";
    return script + "done\nexec \"$real\" \"$@\"\n";
}

// Runs that start together: status, the ref listing, the configuration and the author identity
// (the committer's, when it needs a run of its own, follows the configuration).
QByteArray onConcurrentRuns(const QByteArray& body)
{
    return "case \" $* \" in\n"
           "  *\" --porcelain=v2 \"*|*\" refs/stash \"*|*\" --get-regexp \"*|*\" var GIT_AUTHOR_IDENT \"*|"
           "*\" var GIT_COMMITTER_IDENT \"*)\n"
        + body
        + "  ;;\n"
          "esac\n"
          "exec \"$real\" \"$@\"\n";
}

TEST(RepositorySnapshotReaderTest, CancellingEndsEveryRunningGit)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    // Each run notes its process group and waits on a child of its own.
    const StandInGit git(onConcurrentRuns("    echo $$ >> \"$state/groups\"; sleep 60 & wait; exit 1\n"));
    const QString groups = QFileInfo(git.executable()->path()).absolutePath() + QStringLiteral("/groups");
    const auto started = [&] {
        QFile file(groups);
        return file.open(QIODevice::ReadOnly) ? file.readAll().split('\n').size() - 1 : 0;
    };

    RepositorySnapshotReader reader(processRunner(git.executable()));
    const CancellationSource source;
    std::exception_ptr failure;
    std::thread reading = readAside(reader, repository.root(), source.token(), failure);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (started() < 4 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(started(), 4);
    source.cancel();
    reading.join();

    ASSERT_TRUE(failure);
    EXPECT_THROW(std::rethrow_exception(failure), Orvo::Domain::OperationCanceledException);
    QFile file(groups);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    for (const QByteArray& group : file.readAll().split('\n')) {
        if (!group.isEmpty()) {
            EXPECT_TRUE(Orvo::Tests::groupEnds(group.toLongLong()));
        }
    }
}

TEST(RepositorySnapshotReaderTest, TheFirstFailureInReadingOrderIsReported)
{
    // The slower failure comes first in the read's order, so it is the one reported.
    const struct {
        const char* name;
        QByteArray standIn;
        QString details;
    } cases[] = {
        { "ref listing before configuration",
            onArguments({ { "refs/stash", "    sleep 1; echo 'fatal: refs broken' >&2; exit 128\n" },
                { "--get-regexp", "    echo 'fatal: config broken' >&2; exit 128\n" } }),
            QStringLiteral("fatal: refs broken") },
        { "status before the ref listing",
            onArguments({ { "--porcelain=v2", "    sleep 1; echo 'fatal: status broken' >&2; exit 128\n" },
                { "refs/stash", "    echo 'fatal: refs broken' >&2; exit 128\n" } }),
            QStringLiteral("fatal: status broken") },
        { "configuration alone", onArgument("--get-regexp", "    echo 'fatal: config broken' >&2; exit 128\n"),
            QStringLiteral("fatal: config broken") },
    };
    for (const auto& entry : cases) {
        const TestRepository repository;
        repository.commitFile("a.txt", "1\n", "first");
        const StandInGit git(entry.standIn);
        RepositorySnapshotReader reader(processRunner(git.executable()));
        try {
            reader.read(repository.root(), {});
            ADD_FAILURE() << entry.name << ": the read did not fail";
        } catch (const RepositoryException& error) {
            EXPECT_EQ(error.kind(), RepositoryError::ReadFailed) << entry.name;
            EXPECT_EQ(error.details().trimmed(), entry.details) << entry.name;
        }
    }
}

TEST(RepositorySnapshotReaderTest, MergeConflictIsReadWithItsResolutions)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "base\n", "base");
    repository.git({ "checkout", "-q", "-b", "other" });
    const QString incoming = repository.commitFile("a.txt", "theirs\n", "theirs");
    repository.git({ "checkout", "-q", "main" });
    repository.commitFile("a.txt", "mine\n", "mine");
    repository.tryGit({ "merge", "-q", "other" });

    RepositorySnapshotReader reader(processRunner());
    const RepositorySnapshot snapshot = reader.read(repository.root(), {});

    EXPECT_EQ(snapshot.operation, RepositoryOperation::Merge);
    ASSERT_TRUE(snapshot.merge.has_value());
    EXPECT_EQ(snapshot.merge->incomingHead, incoming);
    ASSERT_EQ(snapshot.resolutions.open.size(), 1);
    EXPECT_EQ(snapshot.resolutions.open[0].blocks, 1);
}

// A merge stopped on a conflict in a.txt.
void stopOnAConflict(const TestRepository& repository)
{
    repository.commitFile("a.txt", "base\n", "base");
    repository.git({ "checkout", "-q", "-b", "other" });
    repository.commitFile("a.txt", "theirs\n", "theirs");
    repository.git({ "checkout", "-q", "main" });
    repository.commitFile("a.txt", "mine\n", "mine");
    repository.tryGit({ "merge", "-q", "other" });
}

// A read of a stopped merge whose resolutions' git fails, hangs or runs while another run fails.
struct ResolutionsFault {
    std::string name;
    QByteArray standIn;
    // Cancel the read once the stand-in's resolutions run has noted its process group.
    bool cancel = false;
    // The details of the failure reported, when the read is not cancelled.
    QString details;
};

void PrintTo(const ResolutionsFault& fault, std::ostream* out)
{
    *out << fault.name;
}

class ResolutionsFaultTest : public testing::TestWithParam<ResolutionsFault> { };

TEST_P(ResolutionsFaultTest, TheReadFailsAsItsReadingOrderSaysAndLeavesNoGitRunning)
{
    const ResolutionsFault& fault = GetParam();
    const TestRepository repository;
    stopOnAConflict(repository);
    const StandInGit git(fault.standIn);
    const QString state = QFileInfo(git.executable()->path()).absolutePath();
    RepositorySnapshotReader reader(processRunner(git.executable()));
    const CancellationSource source;
    std::exception_ptr failure;
    std::thread reading = readAside(reader, repository.root(), source.token(), failure);
    if (fault.cancel) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!QFileInfo::exists(state + QStringLiteral("/groups")) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(QFileInfo::exists(state + QStringLiteral("/groups")));
        source.cancel();
    }
    reading.join();

    ASSERT_TRUE(failure);
    if (fault.cancel) {
        EXPECT_THROW(std::rethrow_exception(failure), Orvo::Domain::OperationCanceledException);
    } else {
        try {
            std::rethrow_exception(failure);
        } catch (const RepositoryException& error) {
            EXPECT_EQ(error.kind(), RepositoryError::ReadFailed);
            EXPECT_EQ(error.details().trimmed(), fault.details);
        } catch (...) {
            ADD_FAILURE() << "the read failed otherwise";
        }
    }
    QFile groups(state + QStringLiteral("/groups"));
    if (groups.open(QIODevice::ReadOnly)) {
        for (const QByteArray& group : groups.readAll().split('\n')) {
            if (!group.isEmpty()) {
                EXPECT_TRUE(Orvo::Tests::groupEnds(group.toLongLong()));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, ResolutionsFaultTest,
    testing::Values(
        ResolutionsFault { .name = "the resolve-undo listing fails",
            .standIn = onArgument("--resolve-undo", "    echo 'fatal: resolve-undo broken' >&2; exit 128\n"),
            .details = QStringLiteral("fatal: resolve-undo broken") },
        ResolutionsFault { .name = "the marker sizes fail",
            .standIn = onArgument("conflict-marker-size", "    echo 'fatal: attributes broken' >&2; exit 128\n"),
            .details = QStringLiteral("fatal: attributes broken") },
        // The configuration comes first in the read's order: its failure is the one reported, also when it
        // fails only after the resolutions' run failed.
        ResolutionsFault { .name = "the configuration fails after the resolutions failed",
            .standIn = onArguments({ { "--resolve-undo",
                                         "    touch \"$state/resolutions-failed\"\n"
                                         "    echo 'fatal: resolve-undo broken' >&2; exit 128\n" },
                { "--get-regexp",
                    "    i=0; while [ ! -f \"$state/resolutions-failed\" ] && [ $i -lt 300 ]; do sleep 0.1; "
                    "i=$((i+1)); done\n"
                    "    echo 'fatal: config broken' >&2; exit 128\n" } }),
            .details = QStringLiteral("fatal: config broken") },
        ResolutionsFault { .name = "cancelled while the resolve-undo listing hangs",
            .standIn = onArgument("--resolve-undo", "    echo $$ >> \"$state/groups\"; sleep 60 & wait; exit 1\n"),
            .cancel = true }),
    [](const testing::TestParamInfo<ResolutionsFault>& info) {
        std::string name;
        for (const char c : info.param.name)
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(RepositorySnapshotReaderTest, CherryPickKeepsItsPickHead)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "base\n", "base");
    repository.git({ "checkout", "-q", "-b", "other" });
    const QString picked = repository.commitFile("a.txt", "theirs\n", "theirs");
    repository.git({ "checkout", "-q", "main" });
    repository.commitFile("a.txt", "mine\n", "mine");
    repository.tryGit({ "cherry-pick", picked });

    RepositorySnapshotReader reader(processRunner());
    const RepositorySnapshot snapshot = reader.read(repository.root(), {});

    EXPECT_EQ(snapshot.operation, RepositoryOperation::CherryPick);
    EXPECT_EQ(snapshot.pickHead, picked);
}

} // namespace

namespace {

TEST(RepositorySnapshotReaderTest, RepositoryWithoutCommitsIsUnborn)
{
    const TestRepository repository;
    repository.write("a.txt", "1\n");
    RepositorySnapshotReader reader(processRunner());

    const RepositorySnapshot snapshot = reader.read(repository.root(), {});

    EXPECT_TRUE(snapshot.isUnborn());
    EXPECT_EQ(snapshot.branch, QStringLiteral("main"));
    EXPECT_EQ(snapshot.indexFingerprint, IndexFingerprint::absent());
    EXPECT_EQ(snapshot.detachedCommits, 0);
    EXPECT_EQ(snapshot.files.size(), 1);
}

} // namespace

namespace {

TEST(RepositorySnapshotReaderTest, RewordStopWhoseHeadIsTheStoppedCommitIsStoppedForEdit)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "base");
    const QString stopped = repository.commitFile("a.txt", "2\n", "second");
    repository.tryGit(
        { "-c", "sequence.editor=sed -i s/^pick/reword/", "-c", "core.editor=false", "rebase", "-i", "HEAD~1" });
    RepositorySnapshotReader reader(processRunner());

    const RepositorySnapshot snapshot = reader.read(repository.root(), {});

    EXPECT_EQ(snapshot.operation, RepositoryOperation::Rebase);
    ASSERT_TRUE(snapshot.rebase.has_value());
    EXPECT_EQ(snapshot.rebase->stopped, stopped);
    EXPECT_TRUE(snapshot.rebase->stoppedForEdit);
    EXPECT_EQ(snapshot.detachedCommits, 0);
}

} // namespace
