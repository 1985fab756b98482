#include "Infrastructure/Git/Sync/PublishOperation.h"
#include "Infrastructure/Git/Sync/PushOperation.h"
#include "Infrastructure/Git/Sync/RemoteBranchDeleteOperation.h"
#include "Infrastructure/Git/Sync/RemoteTagOperation.h"

#include "Infrastructure/Git/Sync/PublishTestSupport.h"
#include "Infrastructure/Git/Sync/PushTestSupport.h"
#include "Infrastructure/Git/Sync/RemoteRefTestSupport.h"
#include "Support/GitRunners.h"
#include "Support/SnapshotReads.h"
#include "Support/StandInPrograms.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

#include <QFile>

#include <chrono>
#include <functional>
#include <future>
#include <ostream>
#include <random>
#include <thread>

using namespace Qt::StringLiterals;

namespace Orvo::Tests {
namespace {

using Domain::GitWriteOutcome;

// A push whose git is killed once the remote has the whole pack, while the remote lives on as a server would.
//
// The stand-in git runs the real push with the remote's receive-pack in a session of its own (and without keepalive
// packets, which would find the killed git gone), so killing the push's process group leaves the receiving side
// running. The remote's pre-receive hook runs once the pack is in: it writes "received" and waits for a marker.
// The stand-in then writes "killed" and kills its whole process group with SIGKILL: git dies by a signal, after the
// pack was sent, before it could report. The first ls-remote that ends after the kill writes "read after kill".
// The hook's marker is that file (the remote takes the push in just after the first verifying read saw the old
// tip) or "release", which only the test writes (the remote holds the push back for as long as the test wants).
class KilledAfterSending {
public:
    KilledAfterSending(const TestRepository& bare, bool landsAfterFirstRead)
        : executable_(programs_.script(u"git"_s, standIn()))
    {
        const QByteArray dir = programs_.folder().toUtf8();
        const QByteArray marker = landsAfterFirstRead ? "read-after-kill" : "release";
        makeExecutable(bare.root() + u"/hooks/pre-receive"_s,
            "#!/bin/sh\n"
            "cat >/dev/null\n"
            "dir='"
                + dir
                + "'\n"
                  "echo received > \"$dir/received\"\n"
                  "n=0\n"
                  "while [ ! -e \"$dir/"
                + marker
                + "\" ] && [ ! -e \"$dir/release\" ]; do\n"
                  "  [ -d \"$dir\" ] || exit 1\n"
                  "  n=$((n+1)); [ $n -gt 6000 ] && exit 1\n"
                  "  sleep 0.01\n"
                  "done\n"
                  "exit 0\n");
    }
    ~KilledAfterSending() { release(); }

    std::shared_ptr<const Infrastructure::GitTransport> transport() const
    {
        return pushTransport(processRunner(executable_));
    }

    // Whether the stand-in killed the push after the remote had the pack, and a verifying read ended afterwards.
    bool killedAfterReceipt() const
    {
        return QFile::exists(programs_.path(u"received"_s)) && QFile::exists(programs_.path(u"killed"_s))
            && QFile::exists(programs_.path(u"read-after-kill"_s));
    }

    void release() const
    {
        QFile file(programs_.path(u"release"_s));
        if (file.open(QIODevice::WriteOnly))
            file.write("release\n");
    }

private:
    QByteArray standIn() const
    {
        const QByteArray dir = programs_.folder().toUtf8();
        const QByteArray real = realGit().toUtf8();
        return "dir='" + dir + "'\nreal='" + real
            + "'\n"
              "for argument in \"$@\"; do\n"
              "  case \"$argument\" in\n"
              "  push)\n"
              "    \"$real\" -c \"remote.origin.receivepack=setsid '$real' -c receive.keepAlive=0 receive-pack "
              "2>/dev/null\" \"$@\" &\n"
              "    n=0\n"
              "    while [ ! -e \"$dir/received\" ] && [ $n -lt 3000 ]; do n=$((n+1)); sleep 0.01; done\n"
              "    echo killed > \"$dir/killed\"\n"
              "    kill -9 0\n"
              "    ;;\n"
              "  ls-remote)\n"
              "    \"$real\" \"$@\"\n"
              "    code=$?\n"
              "    if [ -e \"$dir/killed\" ]; then echo read > \"$dir/read-after-kill\"; fi\n"
              "    exit $code\n"
              "    ;;\n"
              "  esac\n"
              "done\n"
              "exec \"$real\" \"$@\"\n";
    }

    StandInPrograms programs_;
    std::shared_ptr<Infrastructure::GitExecutable> executable_;
};

// Waits until the bare repository's ref has the value (empty: no such ref); false when it has not within the time
// given.
bool settlesTo(const TestRepository& bare, const QString& ref, const QString& value)
{
    for (int n = 0; n < 2000; ++n) {
        if (bare.tryGit({ u"rev-parse"_s, u"--verify"_s, u"-q"_s, ref }).text() == value)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

struct KilledCase {
    const char* name;
    // The remote takes the push in right after the first verifying read; otherwise only once the result is in.
    bool landsAfterFirstRead;
    GitWriteOutcome outcome;
    QString message;
};

void PrintTo(const KilledCase& killedCase, std::ostream* out)
{
    *out << killedCase.name;
}

const KilledCase killedPushCases[] = {
    { "RemoteTakesThePushAfterTheFirstRead", true, GitWriteOutcome::Succeeded,
        u"Push reached the destination and was verified after interruption."_s },
    { "RemoteHoldsThePushBackThroughTheReads", false, GitWriteOutcome::Uncertain,
        u"Push stopped or completed, but its destination could not be verified. Check the remote in your Git tools "
        u"before retrying."_s },
};

class KilledPushTest : public testing::TestWithParam<KilledCase> { };

// The remote's receive-pack was still taking the pack in when the verification first read it: the old tip. The
// push is never called refused; it is proved arrived, or left open, and the tracking ref moves only with a proof.
TEST_P(KilledPushTest, AfterThePackWasSentIsNeverRefused)
{
    const KilledCase& killedCase = GetParam();
    const PushRemote remote;
    const KilledAfterSending killing(remote.bare, killedCase.landsAfterFirstRead);
    std::mt19937 random(47);
    remote.local.commitFile(u"data.bin"_s, randomBytes(random, 1024 * 1024), u"data"_s);
    const QString before = remote.remoteTip();
    const QString trackingBefore = remote.tracking();
    const auto snapshot = plannedOn(remote.local);
    const auto configuration = readRemote(remote.local);

    const auto result = pushOperation(killing.transport())
                            .push(pushRequest(remote, snapshot, configuration), *snapshot, configuration, {});

    ASSERT_TRUE(killing.killedAfterReceipt());
    EXPECT_NE(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
    EXPECT_EQ(result.outcome, killedCase.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, killedCase.message);
    const QString head = *snapshot->head;
    EXPECT_EQ(remote.remoteTip(), killedCase.landsAfterFirstRead ? head : before);
    EXPECT_EQ(remote.tracking(), killedCase.landsAfterFirstRead ? head : trackingBefore);

    // The push held back was on its way all along: let it in. Nothing was lost on either side.
    killing.release();
    EXPECT_TRUE(settlesTo(remote.bare, u"refs/heads/main"_s, head));
    EXPECT_EQ(remote.local.head(), head);
    EXPECT_EQ(remote.bare.tryGit({ u"fsck"_s, u"--connectivity-only"_s }).exitCode, 0);
    EXPECT_EQ(remote.local.tryGit({ u"fsck"_s, u"--connectivity-only"_s }).exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Kills, KilledPushTest, testing::ValuesIn(killedPushCases),
    [](const testing::TestParamInfo<KilledCase>& info) { return std::string(info.param.name); });

const KilledCase killedPublishCases[] = {
    { "RemoteTakesThePushAfterTheFirstRead", true, GitWriteOutcome::Succeeded,
        u"Published main to origin/main. origin/main is now its upstream."_s },
    { "RemoteHoldsThePushBackThroughTheReads", false, GitWriteOutcome::Uncertain,
        u"Remote origin was added. main now tracks origin/main. The push result could not be verified. Fetch to "
        u"check the remote before retrying."_s },
};

class KilledPublishTest : public testing::TestWithParam<KilledCase> { };

// The same kill during a publish: never refused, the remote and the upstream it recorded stay.
TEST_P(KilledPublishTest, AfterThePackWasSentIsNeverRefused)
{
    const KilledCase& killedCase = GetParam();
    const PublishPlace place;
    const KilledAfterSending killing(place.bare, killedCase.landsAfterFirstRead);
    std::mt19937 random(4747);
    place.local.commitFile(u"data.bin"_s, randomBytes(random, 1024 * 1024), u"data"_s);
    const QString head = place.local.head();

    const auto result = published(
        publishOperation(killing.transport()), publishRequest(place.local, addingRemote(place.bare.root(), true)));

    ASSERT_TRUE(killing.killedAfterReceipt());
    EXPECT_NE(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
    EXPECT_EQ(result.outcome, killedCase.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, killedCase.message);
    EXPECT_EQ(place.remoteTip(), killedCase.landsAfterFirstRead ? head : QString());
    EXPECT_EQ(place.localRef(u"refs/remotes/origin/main"_s), killedCase.landsAfterFirstRead ? head : QString());
    EXPECT_EQ(place.config(u"remote.origin.url"_s), place.bare.root());
    EXPECT_EQ(place.config(u"branch.main.merge"_s), u"refs/heads/main"_s);

    killing.release();
    EXPECT_TRUE(settlesTo(place.bare, u"refs/heads/main"_s, head));
    EXPECT_EQ(place.local.head(), head);
    EXPECT_EQ(place.bare.tryGit({ u"fsck"_s, u"--connectivity-only"_s }).exitCode, 0);
    EXPECT_EQ(place.local.tryGit({ u"fsck"_s, u"--connectivity-only"_s }).exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Kills, KilledPublishTest, testing::ValuesIn(killedPublishCases),
    [](const testing::TestParamInfo<KilledCase>& info) { return std::string(info.param.name); });

// The remote branch deletion and the remote tag push send through the same push: their git killed once the remote
// has what it needs is never refused either.
enum class RefEdit { DeleteBranch, PushTag };

struct KilledRefCase {
    const char* name;
    RefEdit edit;
    bool landsAfterFirstRead;
    GitWriteOutcome outcome;
    // From the remote ref's value before.
    std::function<QString(const QString&)> message;
};

void PrintTo(const KilledRefCase& killedCase, std::ostream* out)
{
    *out << killedCase.name;
}

const KilledRefCase killedRefCases[] = {
    { "DeletionTakenAfterTheFirstRead", RefEdit::DeleteBranch, true, GitWriteOutcome::Succeeded,
        [](const QString& before) {
            return u"origin/feature was deleted on origin. It pointed at "_s + before.left(8) + u"."_s;
        } },
    { "DeletionHeldBackThroughTheReads", RefEdit::DeleteBranch, false, GitWriteOutcome::Uncertain,
        [](const QString&) {
            return u"The deletion of origin/feature could not be verified. Fetch to check the remote."_s;
        } },
    { "TagTakenAfterTheFirstRead", RefEdit::PushTag, true, GitWriteOutcome::Succeeded,
        [](const QString&) { return u"Tag v1 pushed to origin."_s; } },
    { "TagHeldBackThroughTheReads", RefEdit::PushTag, false, GitWriteOutcome::Uncertain,
        [](const QString&) { return u"Tag v1 on origin could not be verified. Fetch to check the remote."_s; } },
};

class KilledRemoteRefTest : public testing::TestWithParam<KilledRefCase> { };

TEST_P(KilledRemoteRefTest, AfterTheRemoteWasToldIsNeverRefused)
{
    const KilledRefCase& killedCase = GetParam();
    const PushRemote remote;
    const bool deletion = killedCase.edit == RefEdit::DeleteBranch;
    const QString ref = deletion ? u"refs/heads/feature"_s : u"refs/tags/v1"_s;
    const QString tracking = u"refs/remotes/origin/feature"_s;
    if (deletion) {
        remote.local.git({ u"push"_s, u"-q"_s, u"origin"_s, u"main:refs/heads/feature"_s });
        remote.local.git({ u"fetch"_s, u"-q"_s, u"origin"_s });
    } else {
        std::mt19937 random(474747);
        remote.local.commitFile(u"data.bin"_s, randomBytes(random, 1024 * 1024), u"data"_s);
        remote.local.git({ u"tag"_s, u"-a"_s, u"-m"_s, u"v1"_s, u"v1"_s });
    }
    const QString before = remote.remoteTip(ref);
    const QString wanted = deletion ? QString() : remote.local.git({ u"rev-parse"_s, ref }).text();
    const KilledAfterSending killing(remote.bare, killedCase.landsAfterFirstRead);

    const auto result = deletion
        ? deleteRemoteBranch(branchDeletion(killing.transport()), remote.local, u"origin"_s, u"feature"_s)
        : runRemoteTag(
            tagOperation(killing.transport()), remote.local, u"origin"_s, u"v1"_s, Domain::RemoteTagAction::Push);

    ASSERT_TRUE(killing.killedAfterReceipt());
    EXPECT_NE(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
    EXPECT_EQ(result.outcome, killedCase.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, killedCase.message(before));
    EXPECT_EQ(remote.remoteTip(ref), killedCase.landsAfterFirstRead ? wanted : before);
    if (deletion) {
        EXPECT_EQ(remote.tracking(tracking), killedCase.landsAfterFirstRead ? QString() : before);
    }

    killing.release();
    EXPECT_TRUE(settlesTo(remote.bare, ref, wanted));
    EXPECT_EQ(remote.bare.tryGit({ u"fsck"_s, u"--connectivity-only"_s }).exitCode, 0);
    EXPECT_EQ(remote.local.tryGit({ u"fsck"_s, u"--connectivity-only"_s }).exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Kills, KilledRemoteRefTest, testing::ValuesIn(killedRefCases),
    [](const testing::TestParamInfo<KilledRefCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Orvo::Tests
