// Pulls whose merge step git does not finish as planned, on a real remote: a hook that moves HEAD, a stop before
// git changed anything, a hook that starts another operation once git committed the merge. The answer is the
// pull's own sentence, and the fresh read agrees with it.

#include "Infrastructure/Git/Sync/FetchOperation.h"

#include "Infrastructure/Git/Merge/MergeRepositories.h"
#include "Infrastructure/Git/Sync/FetchPullSupport.h"
#include "Support/CancelOnMarker.h"
#include "Support/CaseNames.h"
#include "Support/RoutedWrites.h"
#include "Support/SnapshotReads.h"
#include "Support/StandInPrograms.h"

#include <QDir>

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;

namespace Orvo::Tests {
namespace {

using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::SyncAction;

// Where the pull leaves HEAD.
enum class PulledHead {
    // Where it was.
    Unchanged,
    // On a commit of the hook's own on the old head.
    MovedByTheHook,
    // On git's merge commit of the old head and the remote's main.
    Merged,
};

struct PullStopCase {
    std::string name;
    QString hookName;
    QByteArray hook;
    // The stand-in git's script; @GIT@ is the real git and @MARKER@ the file that says "stop now".
    QByteArray git;
    GitWriteOutcome outcome;
    QString message;
    PulledHead head;
    // Whether what git merged is kept for review, and why the merge could not be settled (the details' first line).
    bool keptForReview;
    QString reason = {};
};

void PrintTo(const PullStopCase& test, std::ostream* out)
{
    *out << test.name;
}

class PullStop : public testing::TestWithParam<PullStopCase> { };

TEST_P(PullStop, SaysWhatTheFreshReadShows)
{
    const PullStopCase& test = GetParam();
    const SharedRemote remote;
    remote.peerCommits(u"p.txt"_s, "peer\n", u"peer work"_s);
    remote.local.commitFile(u"l.txt"_s, "local\n", u"local work"_s);
    const TestRepository& local = remote.local;
    const StandInPrograms programs;
    const QString marker = programs.path(u"stop"_s);
    QByteArray script = test.git;
    script.replace("@GIT@", QFile::encodeName(realGit())).replace("@MARKER@", QFile::encodeName(marker));
    const auto git = programs.script(u"git"_s, script);
    if (!test.hookName.isEmpty())
        hook(local, test.hookName, "#!/bin/sh\n" + test.hook);
    const QString before = local.head();
    const QByteArray index = liveIndex(local);
    const Domain::SyncRequest request = syncRequest(local, SyncAction::Pull);
    Domain::CancellationSource source;

    GitWriteResult result;
    {
        const CancelOnMarker stopper(marker, source);
        result = fetchOperation(processRunner(git)).pull(request, fullRead(local), readRemote(local), source.token());
    }

    EXPECT_EQ(result.outcome, test.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, test.message);
    EXPECT_FALSE(result.commitId.has_value());
    const QString remoteMain = remote.remoteMain();
    // The fetch went through whatever happened to the merge.
    EXPECT_EQ(remote.tracking(), remoteMain);
    switch (test.head) {
    case PulledHead::Unchanged: EXPECT_EQ(local.head(), before); break;
    case PulledHead::MovedByTheHook:
        EXPECT_EQ(local.git({ u"show"_s, u"-s"_s, u"--format=%s%n%P"_s, u"HEAD"_s }).text(),
            u"moved by the hook\n"_s + before);
        break;
    case PulledHead::Merged:
        EXPECT_EQ(local.git({ u"show"_s, u"-s"_s, u"--format=%P"_s, u"HEAD"_s }).text(), before + u' ' + remoteMain);
        break;
    }
    EXPECT_EQ(liveIndex(local), index);
    const QStringList kept = privateIndexes(local);
    if (test.keptForReview) {
        ASSERT_EQ(kept.size(), 1);
        const QString recovery = QDir(local.gitDir()).filePath(kept.first());
        EXPECT_EQ(result.details,
            (test.reason.isEmpty() ? QString() : test.reason + u'\n') + u"Recovery index: "_s + recovery);
        EXPECT_EQ(treeOfIndexFile(local, recovery),
            local.git({ u"merge-tree"_s, u"--write-tree"_s, before, remoteMain }).text());
        QFile::remove(recovery);
    } else {
        EXPECT_TRUE(kept.isEmpty()) << kept.join(u", "_s).toStdString();
        EXPECT_TRUE(local.git({ u"status"_s, u"--porcelain"_s }).text().isEmpty());
    }
    EXPECT_FALSE(remote.hasFetchHead());
    EXPECT_EQ(lockFiles(local), QStringList());
    EXPECT_TRUE(readsBackWhole(local));
}

const QByteArray realGitOnly = "exec '@GIT@' \"$@\"\n";

INSTANTIATE_TEST_SUITE_P(Roads, PullStop,
    testing::Values(
        // The pre-merge-commit hook moves HEAD to a commit of its own: git cannot finish, and nothing proves the
        // merge.
        PullStopCase { "HookMovesHead", u"pre-merge-commit"_s,
            "git update-ref HEAD \"$(git commit-tree -m 'moved by the hook' -p HEAD 'HEAD^{tree}')\"\n", realGitOnly,
            GitWriteOutcome::Uncertain,
            u"Pull stopped with changes that need review. Check HEAD and the working tree before continuing."_s,
            PulledHead::MovedByTheHook, true },
        // The user stops the pull as its merge is about to start.
        PullStopCase { "StoppedBeforeGitChangedAnything", {}, {},
            "case \"$*\" in *--no-overwrite-ignore*) touch '@MARKER@'; exec sleep 60;; esac\nexec '@GIT@' \"$@\"\n",
            GitWriteOutcome::Cancelled, u"Pull stopped; verification found the branch and working tree unchanged."_s,
            PulledHead::Unchanged, false },
        // The post-merge hook starts a bisection right after git committed the merge.
        PullStopCase { "AnotherOperationStartedByTheHook", u"post-merge"_s, "git bisect start >/dev/null 2>&1\n",
            realGitOnly, GitWriteOutcome::Uncertain,
            u"The pull outcome or index could not be synchronized. Review HEAD and the working tree before "
            u"continuing."_s,
            PulledHead::Merged, true, u"Another repository operation is active."_s }),
    CaseName());

} // namespace
} // namespace Orvo::Tests
