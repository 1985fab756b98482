// Fetches and pulls whose git is killed with SIGKILL at random moments (the cancellation ends git's whole process
// group), and remotes that stop answering mid-transfer: afterwards the repository reads back whole, every
// remote-tracking ref holds its value from before or the one on the remote (none broken), and the result or the
// failure says what a fresh read proves.

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Merge/MergeRepositories.h"
#include "Infrastructure/Git/Sync/FetchPullSupport.h"
#include "Support/CaseNames.h"
#include "Support/FaultLoop.h"
#include "Support/SnapshotReads.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <random>

using namespace Qt::StringLiterals;

namespace Orvo::Tests {
namespace {

using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::SyncAction;

constexpr int branchCount = 300;

// Many files, so that the pack takes long enough for kills to land inside the transfer.
void commitWideChange(const TestRepository& repository, const QByteArray& side)
{
    std::mt19937 random(static_cast<unsigned>(qHash(side)));
    for (int file = 0; file < 200; ++file) {
        QByteArray content;
        for (int line = 0; line < 200; ++line)
            content += side + ' ' + QByteArray::number(static_cast<quint32>(random())) + '\n';
        repository.write(u"%1/f%2.txt"_s.arg(QString::fromLatin1(side)).arg(file), content);
    }
    repository.commitAll(QString::fromLatin1(side));
}

// The remote's main and branches b0..b299 moved to a wide commit of the peer after local last fetched, while local
// committed on its own.
struct WideRemote {
    SharedRemote remote;
    // Local's remote-tracking refs and tags before the change reached it.
    QString oldRefs;
    QString before;

    WideRemote()
    {
        const QByteArray remoteMain = remote.remoteMain().toLatin1();
        QByteArray creates;
        for (int branch = 0; branch < branchCount; ++branch)
            creates += "update refs/heads/b" + QByteArray::number(branch) + ' ' + remoteMain + '\n';
        remote.bare.git({ u"update-ref"_s, u"--stdin"_s }, creates);
        remote.local.git({ u"fetch"_s, u"-q"_s, u"--no-write-fetch-head"_s, u"origin"_s });
        oldRefs = trackingRefs();

        commitWideChange(remote.peer, "theirs");
        const QByteArray peerHead = remote.peer.head().toLatin1();
        QByteArray pushes = "update refs/heads/main " + peerHead + '\n';
        for (int branch = 0; branch < branchCount; ++branch)
            pushes += "update refs/heads/b" + QByteArray::number(branch) + ' ' + peerHead + '\n';
        remote.peer.git({ u"push"_s, u"-q"_s, u"origin"_s, u"main"_s });
        remote.bare.git({ u"update-ref"_s, u"--stdin"_s }, pushes);

        remote.local.commitFile(u"mine.txt"_s, "mine\n", u"mine"_s);
        before = remote.local.head();
    }

    QString trackingRefs() const
    {
        return remote.local.git({ u"for-each-ref"_s, u"--format=%(refname) %(objectname)"_s, u"refs/remotes/"_s })
            .text();
    }

    // The remote's refs as a complete fetch would record them.
    QString newRefs() const
    {
        QString refs;
        const QString listed
            = remote.bare.git({ u"for-each-ref"_s, u"--format=%(refname) %(objectname)"_s, u"refs/heads/"_s }).text();
        for (const QString& line : listed.split(u'\n'))
            refs += u"refs/remotes/origin/"_s + line.sliced(u"refs/heads/"_s.size()) + u'\n';
        QStringList lines = refs.split(u'\n', Qt::SkipEmptyParts);
        lines.sort();
        return lines.join(u'\n');
    }

    // Local as it was before the first run: old tracking refs, main at its own commit, nothing fetched kept.
    void restore() const
    {
        const TestRepository& local = remote.local;
        local.tryGit({ u"merge"_s, u"--abort"_s });
        local.git({ u"reset"_s, u"-q"_s, u"--hard"_s, before });
        local.git({ u"clean"_s, u"-fdxq"_s });
        QByteArray deletes;
        for (const QString& line :
            local.git({ u"for-each-ref"_s, u"--format=%(refname)"_s, u"refs/remotes/"_s }).text().split(u'\n'))
            deletes += "delete " + line.toUtf8() + '\n';
        local.git({ u"update-ref"_s, u"--stdin"_s }, deletes);
        QByteArray creates;
        for (const QString& line : oldRefs.split(u'\n'))
            creates += "create " + line.toUtf8() + '\n';
        local.git({ u"update-ref"_s, u"--stdin"_s }, creates);
        local.git({ u"reflog"_s, u"expire"_s, u"--expire=now"_s, u"--all"_s });
        local.git({ u"prune"_s, u"--expire=now"_s });
    }
};

QString sorted(const QString& refs)
{
    QStringList lines = refs.split(u'\n', Qt::SkipEmptyParts);
    lines.sort();
    return lines.join(u'\n');
}

// Every ref of `refs` holds its value in `oldRefs` or in `newRefs`, and no ref is missing or added: none is broken
// or half-written. Git's files backend commits an atomic transaction ref by ref, so a kill inside that commit can
// leave some refs old and others new; "mixed" says so.
testing::AssertionResult eachRefOldOrNew(const QString& refs, const QString& oldRefs, const QString& newRefs)
{
    const auto parse = [](const QString& text) {
        std::map<QString, QString> values;
        for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList fields = line.split(u' ');
            values[fields.value(0)] = fields.value(1);
        }
        return values;
    };
    const auto now = parse(refs);
    const auto before = parse(oldRefs);
    const auto after = parse(newRefs);
    if (now.size() != before.size())
        return testing::AssertionFailure() << now.size() << " refs instead of " << before.size();
    for (const auto& [name, value] : now) {
        const auto old = before.find(name);
        const auto fetched = after.find(name);
        if ((old == before.end() || old->second != value) && (fetched == after.end() || fetched->second != value))
            return testing::AssertionFailure() << name.toStdString() << " holds " << value.toStdString();
    }
    return testing::AssertionSuccess();
}

QString refState(const QString& refs, const QString& oldRefs, const QString& newRefs)
{
    return refs == newRefs ? u"tracking refs all new"_s
        : refs == oldRefs  ? u"tracking refs all old"_s
                           : u"tracking refs mixed, each old or new"_s;
}

// Removes what a merge that could not be proved kept for review; their names.
QStringList removeKeptIndexes(const TestRepository& repository)
{
    const QStringList kept = privateIndexes(repository);
    for (const QString& name : kept)
        QFile::remove(QDir(repository.gitDir()).filePath(name));
    return kept;
}

TEST(FetchFaultTest, FetchKilledAtRandomMomentsLeavesEachTrackingRefOldOrNew)
{
    const WideRemote wide;
    const QString oldRefs = sorted(wide.oldRefs);
    const QString newRefs = wide.newRefs();
    ASSERT_NE(oldRefs, newRefs);
    std::optional<Domain::SyncRequest> request;
    std::optional<decltype(fullRead(wide.remote.local))> snapshot;
    std::optional<Infrastructure::RemoteConfiguration> configuration;
    bool stopped = false;

    FaultLoop loop { .name = "fetch", .seed = 20240613, .repository = &wide.remote.local, .kills = 12 };
    loop.prepare = [&](int) {
        wide.restore();
        request = syncRequest(wide.remote.local, SyncAction::Fetch);
        snapshot = fullRead(wide.remote.local);
        configuration = readRemote(wide.remote.local);
    };
    loop.request = [&](const Domain::CancellationToken& token) {
        stopped = false;
        try {
            return fetchOperation().fetch(*request, *snapshot, *configuration, {}, token);
        } catch (const Domain::OperationCanceledException&) {
            // A fetch stopped by the cancellation answers nothing: it claims neither a fetch nor an unchanged
            // repository.
            stopped = true;
            return GitWriteResult { .outcome = GitWriteOutcome::Uncertain };
        }
    };
    loop.check = [&](const GitWriteResult& result) {
        std::string state = "stopped";
        if (!stopped) {
            EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
            state = "fetched";
        }
        const QString refs = sorted(wide.trackingRefs());
        EXPECT_TRUE(eachRefOldOrNew(refs, oldRefs, newRefs));
        if (state == "fetched") {
            EXPECT_EQ(refs, newRefs);
        }
        state += ", " + refState(refs, oldRefs, newRefs).toStdString();
        EXPECT_EQ(wide.remote.local.head(), wide.before);
        EXPECT_FALSE(wide.remote.hasFetchHead());
        EXPECT_EQ(lockFiles(wide.remote.local), QStringList());
        return FaultFinding { refs == newRefs ? WriteEffect::Done
                : refs == oldRefs             ? WriteEffect::Unchanged
                                              : WriteEffect::Between,
            state };
    };
    loop.run();
}

TEST(FetchFaultTest, PullKilledAtRandomMomentsLeavesTheBranchOldOrProvedMerged)
{
    const WideRemote wide;
    const TestRepository& local = wide.remote.local;
    const QString oldRefs = sorted(wide.oldRefs);
    const QString newRefs = wide.newRefs();
    const QString incoming = wide.remote.remoteMain();
    std::optional<Domain::SyncRequest> request;
    std::optional<decltype(fullRead(local))> snapshot;
    std::optional<Infrastructure::RemoteConfiguration> configuration;
    QByteArray index;
    bool stopped = false;

    FaultLoop loop { .name = "pull", .seed = 20240614, .repository = &local, .kills = 12 };
    loop.prepare = [&](int) {
        wide.restore();
        request = syncRequest(local, SyncAction::Pull);
        snapshot = fullRead(local);
        configuration = readRemote(local);
        index = liveIndex(local);
    };
    loop.request = [&](const Domain::CancellationToken& token) {
        stopped = false;
        try {
            return fetchOperation().pull(*request, *snapshot, *configuration, token);
        } catch (const Domain::OperationCanceledException&) {
            // A pull stopped by the cancellation answers nothing: it claims neither a merge nor an unchanged
            // branch.
            stopped = true;
            return GitWriteResult { .outcome = GitWriteOutcome::Uncertain };
        }
    };
    loop.check = [&](const GitWriteResult& result) {
        // Read before any git command that refreshes the index.
        const bool indexAsFound = liveIndex(local) == index;
        const QString refs = sorted(wide.trackingRefs());
        EXPECT_TRUE(eachRefOldOrNew(refs, oldRefs, newRefs));
        const QString head = local.head();
        EXPECT_EQ(local.git({ u"symbolic-ref"_s, u"HEAD"_s }).text(), u"refs/heads/main"_s);
        if (head != wide.before) {
            EXPECT_EQ(
                local.git({ u"show"_s, u"-s"_s, u"--format=%P"_s, u"HEAD"_s }).text(), wide.before + u' ' + incoming);
        }
        std::string state;
        if (stopped) {
            EXPECT_EQ(head, wide.before);
            EXPECT_TRUE(indexAsFound);
            EXPECT_FALSE(wide.remote.hasMergeHead());
            state = "stopped, " + refState(refs, oldRefs, newRefs).toStdString();
        } else {
            switch (result.outcome) {
            case GitWriteOutcome::Succeeded:
                EXPECT_NE(head, wide.before) << result.toString().toStdString();
                EXPECT_EQ(result.commitId, std::optional<QString>(head));
                EXPECT_EQ(refs, newRefs);
                EXPECT_TRUE(local.git({ u"status"_s, u"--porcelain"_s }).text().isEmpty());
                state = "merge commit proved";
                break;
            case GitWriteOutcome::Cancelled:
            case GitWriteOutcome::Rejected:
                EXPECT_EQ(head, wide.before) << result.toString().toStdString();
                EXPECT_TRUE(indexAsFound);
                EXPECT_FALSE(wide.remote.hasMergeHead());
                state = "merge stopped, verified unchanged";
                break;
            case GitWriteOutcome::Uncertain:
                EXPECT_TRUE(indexAsFound);
                state = head == wide.before ? "needs review, head unchanged" : "needs review, head moved";
                break;
            default: break;
            }
        }
        // The branch is what a pull changes; the tracking refs a stopped pull fetched stay, as a fetch's would.
        const WriteEffect effect = head != wide.before && refs == newRefs        ? WriteEffect::Done
            : head == wide.before && indexAsFound && !wide.remote.hasMergeHead() ? WriteEffect::Unchanged
                                                                                 : WriteEffect::Between;
        removeKeptIndexes(local);
        EXPECT_FALSE(wide.remote.hasFetchHead());
        EXPECT_EQ(lockFiles(local), QStringList());
        return FaultFinding { effect, state };
    };
    loop.run();
}

// An SSH stand-in that starts serving the remote, passes on the first bytes of its answer, then falls silent
// without closing the connection, as a server that stops answering mid-transfer.
QString stallingSsh(const QTemporaryDir& folder, int bytes)
{
    return makeExecutable(folder.filePath(u"ssh"_s),
        "#!/bin/sh\n"
        "for last in \"$@\"; do :; done\n"
        "sh -c \"$last\" | { head -c "
            + QByteArray::number(bytes) + "; exec sleep 600; }\n");
}

struct StallCase {
    const char* name;
    // Bytes of the answer passed on before the silence.
    int bytes;
    SyncAction action;
};

void PrintTo(const StallCase& value, std::ostream* out)
{
    *out << value.name;
}

class StalledRemoteTest : public ::testing::TestWithParam<StallCase> { };

TEST_P(StalledRemoteTest, SilenceEndsTheTransferWithNothingWritten)
{
    const WideRemote wide;
    const TestRepository& local = wide.remote.local;
    const QTemporaryDir folder;
    local.git({ u"config"_s, u"core.sshCommand"_s, stallingSsh(folder, GetParam().bytes) });
    local.git({ u"remote"_s, u"set-url"_s, u"origin"_s, u"fake-host:"_s + wide.remote.bare.root() });
    const QString refs = wide.trackingRefs();
    const auto operation = fetchOperation(processRunner(), std::chrono::milliseconds(500));
    const Domain::SyncRequest request = syncRequest(local, GetParam().action);

    EXPECT_THROW(GetParam().action == SyncAction::Fetch
            ? operation.fetch(request, fullRead(local), readRemote(local), {}, {})
            : operation.pull(request, fullRead(local), readRemote(local), {}),
        Domain::OperationCanceledException);

    EXPECT_EQ(wide.trackingRefs(), refs);
    EXPECT_EQ(local.head(), wide.before);
    EXPECT_FALSE(wide.remote.hasMergeHead());
    EXPECT_FALSE(wide.remote.hasFetchHead());
    EXPECT_EQ(lockFiles(local), QStringList());
    EXPECT_TRUE(readsBackWhole(local));
}

INSTANTIATE_TEST_SUITE_P(Cases, StalledRemoteTest,
    ::testing::Values(StallCase { "FetchSilentFromTheStart", 0, SyncAction::Fetch },
        StallCase { "FetchSilentAfterTheAdvertisement", 8000, SyncAction::Fetch },
        StallCase { "PullSilentAfterTheAdvertisement", 8000, SyncAction::Pull }),
    CaseName());

} // namespace
} // namespace Orvo::Tests
