#include "Infrastructure/Git/Sync/FetchOperation.h"

#include "Infrastructure/Git/Sync/FetchPullSupport.h"
#include "Infrastructure/Git/Sync/TransferRepositories.h"
#include "Support/Files.h"
#include "Support/LoggingGit.h"
#include "Support/SnapshotReads.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace Orvo::Tests {
namespace {

using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::SyncAction;

// A repository with Git LFS set up whose main tracks the LFS remote's main, at the commit of its attributes.
TestRepository lfsTracking(const LfsRemote& remote)
{
    TestRepository local;
    useLfs(local);
    local.git({ u"remote"_s, u"add"_s, u"origin"_s, remote.bare.root() });
    local.git({ u"fetch"_s, u"-q"_s, u"--no-write-fetch-head"_s, u"origin"_s });
    local.git({ u"reset"_s, u"-q"_s, u"--hard"_s, u"origin/main"_s });
    local.git({ u"branch"_s, u"-q"_s, u"--set-upstream-to=origin/main"_s });
    return local;
}

TEST(PullLfsTest, DownloadsTheIncomingLfsContentBeforeTheMerge)
{
    LfsRemote remote;
    const TestRepository local = lfsTracking(remote);
    const QByteArray content = lfsContent(11, 30000);
    const QString incoming = remote.publish({ content });
    LoggingGit git;

    const GitWriteResult result
        = fetchOperation(processRunner(git.executable()))
              .pull(syncRequest(local, SyncAction::Pull), fullRead(local), readRemote(local), {});

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, u"Pull completed as a fast-forward. No merge commit was created."_s);
    EXPECT_EQ(local.head(), incoming);
    EXPECT_EQ(bytesOf(lfsObjectPath(local.gitDir(), content)), content);
    EXPECT_EQ(local.read(u"data0.bin"_s), content);
    const QStringList runs = git.takeRuns();
    const qsizetype download = runs.indexOf(runs.filter(u" lfs fetch -- origin "_s + incoming).value(0));
    const qsizetype merge = runs.indexOf(runs.filter(u" merge "_s).value(0));
    ASSERT_GE(download, 0) << runs.join(u'\n').toStdString();
    EXPECT_GT(merge, download);
}

TEST(PullLfsTest, AFailedLfsDownloadMergesNothing)
{
    LfsRemote remote;
    const TestRepository local = lfsTracking(remote);
    remote.publish({ lfsContent(12) });
    // The remote loses its LFS content.
    QDir(QDir(remote.bare.root()).filePath(u"lfs"_s)).removeRecursively();
    const QString before = local.head();

    const GitWriteResult result
        = fetchOperation().pull(syncRequest(local, SyncAction::Pull), fullRead(local), readRemote(local), {});

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(result.message,
        u"Git LFS could not download the content of the incoming files, so nothing was merged. Git LFS's details are "
        u"below."_s);
    EXPECT_FALSE(result.details.isEmpty());
    EXPECT_EQ(local.head(), before);
    EXPECT_FALSE(QFile::exists(local.gitDir() + u"/MERGE_HEAD"_s));
}

} // namespace
} // namespace Orvo::Tests
