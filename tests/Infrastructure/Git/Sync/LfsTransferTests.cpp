#include "Infrastructure/Git/Sync/LfsTransfer.h"

#include "Infrastructure/Git/Sync/PushPrerequisites.h"
#include "Infrastructure/Git/Sync/TransferRepositories.h"
#include "Infrastructure/Git/Sync/UnpushedSubmodules.h"
#include "Support/Files.h"
#include "Support/LoggingGit.h"
#include "Support/RecordingProgressSink.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace Orvo::Tests {
namespace {

// A clone of the remote's main without its LFS content: the files are pointers and the object folder is empty.
TestRepository pointerClone(const LfsRemote& remote)
{
    TestRepository clone;
    useLfs(clone);
    clone.git({ u"remote"_s, u"add"_s, u"origin"_s, remote.bare.root() });
    clone.git({ u"fetch"_s, u"--quiet"_s, u"origin"_s });
    return clone;
}

TEST(LfsTransferTest, DownloadFetchesTheLfsContentTheIncomingCommitNeeds)
{
    LfsRemote remote;
    const QList<QByteArray> contents { lfsContent(1), lfsContent(2, 70000) };
    const TestRepository clone = pointerClone(remote);
    const QString incoming = remote.publish(contents);
    clone.git({ u"fetch"_s, u"--quiet"_s, u"origin"_s });
    EXPECT_EQ(filesBelow(QDir(clone.gitDir()).filePath(u"lfs/objects"_s)), QStringList());

    RecordingProgressSink progress;
    const std::optional<Infrastructure::GitResult> failure
        = lfsTransfer().download(clone.root(), readRemote(clone), incoming, &progress, {});

    ASSERT_FALSE(failure) << failure->standardError.toStdString();
    for (const QByteArray& content : contents)
        EXPECT_EQ(bytesOf(lfsObjectPath(clone.gitDir(), content)), content);
    ASSERT_FALSE(progress.lines.isEmpty());
    EXPECT_EQ(progress.lines.first(), u"Downloading Git LFS files…"_s);
    // Checking the commit out now needs nothing from the remote.
    clone.git({ u"-c"_s, u"lfs.url=file:///nonexistent"_s, u"reset"_s, u"--quiet"_s, u"--hard"_s, incoming });
    EXPECT_EQ(clone.read(u"data1.bin"_s), contents.at(1));
}

TEST(LfsTransferTest, UploadPushesTheLfsContentOfThePushedCommit)
{
    LfsRemote remote;
    TestRepository local = pointerClone(remote);
    local.git({ u"reset"_s, u"--quiet"_s, u"--hard"_s, u"origin/main"_s });
    const QByteArray content = lfsContent(7, 20000);
    local.write(u"made-here.bin"_s, content);
    const QString head = local.commitAll(u"local lfs file"_s);
    // The upload comes before the branch's own push, as a push's prerequisite.
    ASSERT_FALSE(QFileInfo::exists(lfsObjectPath(remote.bare.root(), content)));

    RecordingProgressSink progress;
    const std::optional<Infrastructure::GitResult> failure
        = lfsTransfer().upload(local.root(), readRemote(local), head, &progress, {});

    ASSERT_FALSE(failure) << failure->standardError.toStdString();
    EXPECT_EQ(bytesOf(lfsObjectPath(remote.bare.root(), content)), content);
    ASSERT_FALSE(progress.lines.isEmpty());
    EXPECT_EQ(progress.lines.first(), u"Uploading Git LFS files…"_s);
    // The branch then reaches the remote (no hook moves anything), and a clone of it checks the file out.
    local.git({ u"-c"_s, u"core.hooksPath=/dev/null"_s, u"push"_s, u"--quiet"_s, u"origin"_s, u"main"_s });
    const TestRepository reader = pointerClone(remote);
    reader.git({ u"reset"_s, u"--quiet"_s, u"--hard"_s, u"origin/main"_s });
    EXPECT_EQ(reader.read(u"made-here.bin"_s), content);
}

TEST(LfsTransferTest, UploadGoesToThePushAddressWhenItDiffers)
{
    LfsRemote remote;
    TestRepository local = pointerClone(remote);
    local.git({ u"reset"_s, u"--quiet"_s, u"--hard"_s, u"origin/main"_s });
    const TestRepository pushTarget = TestRepository::bare();
    local.git({ u"remote"_s, u"set-url"_s, u"--push"_s, u"origin"_s, pushTarget.root() });
    const QByteArray content = lfsContent(8);
    local.write(u"pushed.bin"_s, content);
    const QString head = local.commitAll(u"local lfs file"_s);
    local.git({ u"-c"_s, u"core.hooksPath=/dev/null"_s, u"push"_s, u"--quiet"_s, u"origin"_s, u"main"_s });

    const std::optional<Infrastructure::GitResult> failure
        = lfsTransfer().upload(local.root(), readRemote(local), head, nullptr, {});

    ASSERT_FALSE(failure) << failure->standardError.toStdString();
    EXPECT_EQ(bytesOf(lfsObjectPath(pushTarget.root(), content)), content);
    EXPECT_FALSE(QFileInfo::exists(lfsObjectPath(remote.bare.root(), content)));
}

// A push's prerequisites over the transfer upload what the LFS object folder holds, as upload() does, and a
// repository whose folder is empty runs no git-lfs.
TEST(LfsTransferTest, PushPrerequisitesUploadOnlyWhatTheObjectFolderHolds)
{
    LfsRemote remote;
    TestRepository local = pointerClone(remote);
    local.git({ u"reset"_s, u"--quiet"_s, u"--hard"_s, u"origin/main"_s });
    const QByteArray content = lfsContent(9);
    local.write(u"prerequisite.bin"_s, content);
    const QString head = local.commitAll(u"local lfs file"_s);
    const TestRepository empty = pointerClone(remote);
    empty.git({ u"reset"_s, u"--quiet"_s, u"--hard"_s, u"origin/main"_s });
    QDir(QDir(empty.gitDir()).filePath(u"lfs/objects"_s)).removeRecursively();
    QDir().mkpath(QDir(empty.gitDir()).filePath(u"lfs/objects"_s));
    const LoggingGit git;
    const Infrastructure::PresetGitRunner runner(
        processRunner(git.executable()), Infrastructure::LocalGitPreset::fsmonitorOff());
    const auto transport = std::make_shared<const Infrastructure::GitTransport>(processRunner(git.executable()),
        nullptr, nullptr, std::nullopt, Infrastructure::GitTransport::defaultTransferLimit);
    const Infrastructure::PushPrerequisites prerequisites(
        std::make_shared<const Infrastructure::UnpushedSubmodules>(runner),
        std::make_shared<const Infrastructure::LfsTransfer>(transport, runner));

    const auto refused = prerequisites.meet(local.root(), readRemote(local), head, nullptr, {});
    ASSERT_FALSE(refused) << refused->toString().toStdString();
    EXPECT_EQ(bytesOf(lfsObjectPath(remote.bare.root(), content)), content);

    git.clear();
    const auto nothing = prerequisites.meet(empty.root(), readRemote(empty), empty.head(), nullptr, {});
    EXPECT_FALSE(nothing);
    EXPECT_EQ(git.count(u" lfs "_s), 0) << git.takeRuns().join(u'\n').toStdString();
}

// Nothing to move runs no git-lfs at all: a tree without LFS files is not fetched for, and a repository whose LFS
// object folder is missing or empty pushes nothing.
struct NothingToMoveCase {
    const char* name;
    bool download;
    bool emptyObjectFolder;
};

void PrintTo(const NothingToMoveCase& value, std::ostream* out)
{
    *out << value.name;
}

class LfsNothingToMoveTest : public testing::TestWithParam<NothingToMoveCase> { };

TEST_P(LfsNothingToMoveTest, RunsNoGitLfs)
{
    const NothingToMoveCase& testCase = GetParam();
    const TestRepository remote = TestRepository::bare();
    TestRepository local;
    useLfs(local);
    local.write(u".gitattributes"_s, "*.bin filter=lfs\n");
    const QString head = local.commitFile(u"plain.txt"_s, "plain\n", u"no lfs files"_s);
    local.git({ u"remote"_s, u"add"_s, u"origin"_s, remote.root() });
    if (testCase.emptyObjectFolder)
        QDir().mkpath(QDir(local.gitDir()).filePath(u"lfs/objects/ab/cd"_s));
    const LoggingGit git;
    const auto transfer = lfsTransfer(processRunner(git.executable()));

    const std::optional<Infrastructure::GitResult> failure = testCase.download
        ? transfer.download(local.root(), readRemote(local), head, nullptr, {})
        : transfer.upload(local.root(), readRemote(local), head, nullptr, {});

    EXPECT_FALSE(failure);
    EXPECT_EQ(git.count(u" lfs "_s), 0) << git.takeRuns().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, LfsNothingToMoveTest,
    testing::Values(NothingToMoveCase { "DownloadOfATreeWithoutLfsFiles", true, false },
        NothingToMoveCase { "UploadWithoutObjectFolder", false, false },
        NothingToMoveCase { "UploadWithEmptyObjectFolder", false, true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LfsTransferTest, AFailedDownloadAnswersGitLfsResult)
{
    LfsRemote remote;
    const TestRepository clone = pointerClone(remote);
    const QString incoming = remote.publish({ lfsContent(3) });
    clone.git({ u"fetch"_s, u"--quiet"_s, u"origin"_s });
    // The remote loses its LFS content.
    QDir(QDir(remote.bare.root()).filePath(u"lfs"_s)).removeRecursively();

    const std::optional<Infrastructure::GitResult> failure
        = lfsTransfer().download(clone.root(), readRemote(clone), incoming, nullptr, {});

    ASSERT_TRUE(failure);
    EXPECT_NE(failure->exitCode, 0);
}

TEST(LfsTransferTest, RunsGitLfsWithTheSubcommandTheRemoteAndTheCommit)
{
    LfsRemote remote;
    const TestRepository clone = pointerClone(remote);
    const QString incoming = remote.publish({ lfsContent(4) });
    clone.git({ u"fetch"_s, u"--quiet"_s, u"origin"_s });
    const LoggingGit git;

    const std::optional<Infrastructure::GitResult> failure
        = lfsTransfer(processRunner(git.executable()))
              .run(clone.root(), readRemote(clone), incoming, u"fetch"_s, u"Fetching"_s, nullptr, {});

    ASSERT_FALSE(failure);
    const QStringList runs = git.takeRuns().filter(u" lfs "_s);
    ASSERT_EQ(runs.size(), 1);
    EXPECT_TRUE(runs.first().endsWith(u" lfs fetch -- origin "_s + incoming)) << runs.first().toStdString();
    EXPECT_TRUE(runs.first().contains(u"protocol.allow=never"_s)) << runs.first().toStdString();
}

} // namespace
} // namespace Orvo::Tests
