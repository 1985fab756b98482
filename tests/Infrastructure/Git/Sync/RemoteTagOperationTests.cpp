/*
 * Runs the remote tag push and deletion against a bare repository behind the fake ssh and judges
 * them by what that repository holds afterwards, not by the reported result alone. One table of
 * cases prepares a remote, runs a single request and compares outcome, message, refs on both sides
 * and the number of contacts. A second table stops a request while a server hook holds it, either
 * before or after the tag changes, and expects the result to follow the remote's real state.
 * Separate tests cover an unknown remote and the progress steps. Hooks and counts are read around
 * the operation, so the setup must be finished first.
 */
#include "Infrastructure/Git/Sync/RemoteTagOperation.h"

#include "Infrastructure/Git/Sync/RemoteRefTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <future>
#include <ostream>
#include <thread>

using namespace Qt::StringLiterals;

namespace Orvo::Tests {
namespace {

using Domain::GitWriteOutcome;
using Domain::RemoteTagAction;

// The refs are checked under this name even when a case passes another one, such as "v1..x", which
// shows that a refused name leaves v1 alone.
const QString tagRef = u"refs/tags/v1"_s;

// The fixture creates no tags itself, so doing nothing leaves v1 missing on both sides.
void noLocalTag(const RefRemote&) { }
// An annotated tag has an object of its own, so comparing ref values compares the tag object and
// not merely the commit it points to.
void localTag(const RefRemote& remote)
{
    remote.local.git({ u"tag"_s, u"-a"_s, u"-m"_s, u"first release"_s, u"v1"_s });
}
// The push goes to the bare repository's path and not through the fake ssh, so it does not count
// as a push or a contact.
void tagOnBothSides(const RefRemote& remote)
{
    localTag(remote);
    remote.local.git({ u"push"_s, u"-q"_s, remote.bare.root(), tagRef });
}

// Where the remote's tag ends.
enum class TagEnd { local, before, none };

struct TagCase {
    const char* name;
    std::function<void(const RefRemote&)> setup;
    QString tag;
    RemoteTagAction action;
    GitWriteOutcome outcome;
    QString message;
    TagEnd end;
    // Pushes git asked the remote to receive; -1: the remote is not contacted at all.
    qsizetype pushes;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TagCase. Failures then show the case name instead of raw bytes.
void PrintTo(const TagCase& tagCase, std::ostream* out)
{
    *out << tagCase.name;
}

// A request whose goal is already met counts as Succeeded with 0 pushes: the remote was read, but
// nothing was sent. Refusals that need only local knowledge have -1, since they must come before
// the first contact.
const TagCase tagCases[] = {
    { "PushSendsTheTag", localTag, u"v1"_s, RemoteTagAction::Push, GitWriteOutcome::Succeeded,
        u"Tag v1 pushed to origin."_s, TagEnd::local, 1 },
    { "NameIsTrimmed", localTag, u" v1 "_s, RemoteTagAction::Push, GitWriteOutcome::Succeeded,
        u"Tag v1 pushed to origin."_s, TagEnd::local, 1 },
    { "TagTheRemoteHasIsNotSentAgain", tagOnBothSides, u"v1"_s, RemoteTagAction::Push, GitWriteOutcome::Succeeded,
        u"Tag v1 is already on origin."_s, TagEnd::local, 0 },
    { "DifferentTagOnTheRemoteIsRefusedNeverForced",
        [](const RefRemote& remote) {
            localTag(remote);
            // This builds a parentless commit from main's tree and puts it directly under v1. Its
            // id differs from the local tag object, so the two sides disagree about the same name.
            const QString other
                = remote.bare.git({ u"commit-tree"_s, u"main^{tree}"_s, u"-m"_s, u"elsewhere"_s }).text();
            remote.bare.git({ u"update-ref"_s, tagRef, other });
        },
        u"v1"_s, RemoteTagAction::Push, GitWriteOutcome::Rejected,
        u"origin has a different tag named v1. Delete one of them or choose another name."_s, TagEnd::before, 0 },
    { "VanishedLocalTagIsRefusedBeforeAnyTransfer", noLocalTag, u"v1"_s, RemoteTagAction::Push,
        GitWriteOutcome::Rejected, u"Tag v1 no longer exists in this repository. Refresh and try again."_s,
        TagEnd::before, -1 },
    { "InvalidTagNameIsRefused", localTag, u"v1..x"_s, RemoteTagAction::Push, GitWriteOutcome::Rejected,
        u"The tag name is not valid. Refresh and try again."_s, TagEnd::before, -1 },
    { "BlankTagNameIsRefused", localTag, u"  "_s, RemoteTagAction::Delete, GitWriteOutcome::Rejected,
        u"The tag name is not valid. Refresh and try again."_s, TagEnd::before, -1 },
    { "RemoteRefusalIsExplained",
        [](const RefRemote& remote) {
            localTag(remote);
            // The hook reads its whole input before failing, so git is not cut off while writing
            // to it. The refusal comes after git-receive-pack has started, hence 1 push although
            // the tag stays absent.
            makeExecutable(remote.bare.root() + u"/hooks/pre-receive"_s,
                "#!/bin/sh\ncat >/dev/null\necho 'tags are frozen' >&2\nexit 1\n");
        },
        u"v1"_s, RemoteTagAction::Push, GitWriteOutcome::Rejected,
        u"origin refused tag v1: Git rejected the transfer or the connection failed. Check the remote, network, "
        u"account permissions and organization approval; details are shown below."_s,
        TagEnd::before, 1 },
    { "UnreadableRemoteChangesNothing",
        [](const RefRemote& remote) {
            localTag(remote);
            // Only the local address changes; the real bare repository stays readable by path for
            // the later ref check. The remote is contacted here, so the case expects 0 pushes
            // rather than -1.
            remote.local.git(
                { u"remote"_s, u"set-url"_s, u"origin"_s, u"fake-host:"_s + remote.bare.root() + u"-missing"_s });
        },
        u"v1"_s, RemoteTagAction::Push, GitWriteOutcome::Rejected,
        u"The remote could not be read. Git rejected the transfer or the connection failed. Check the remote, "
        u"network, account permissions and organization approval; details are shown below. Nothing was changed."_s,
        TagEnd::before, 0 },
    { "DeleteRemovesTheRemoteTag", tagOnBothSides, u"v1"_s, RemoteTagAction::Delete, GitWriteOutcome::Succeeded,
        u"Tag v1 deleted on origin."_s, TagEnd::none, 1 },
    { "DeleteOfATagOnlyTheRemoteHas",
        [](const RefRemote& remote) {
            tagOnBothSides(remote);
            // Dropping the local copy shows that a deletion does not depend on having the tag
            // here.
            remote.local.git({ u"tag"_s, u"-d"_s, u"v1"_s });
        },
        u"v1"_s, RemoteTagAction::Delete, GitWriteOutcome::Succeeded, u"Tag v1 deleted on origin."_s, TagEnd::none, 1 },
    { "DeleteOfATagTheRemoteLacksSendsNothing", localTag, u"v1"_s, RemoteTagAction::Delete, GitWriteOutcome::Succeeded,
        u"Tag v1 is not on origin; nothing was deleted there."_s, TagEnd::none, 0 },
};

class RemoteTagTest : public testing::TestWithParam<TagCase> { };

TEST_P(RemoteTagTest, EndsAsTheRemoteProves)
{
    const TagCase& tagCase = GetParam();
    const RefRemote remote;
    tagCase.setup(remote);
    const QString before = remote.remoteRef(tagRef);
    const QString local = remote.localRef(tagRef);
    // The fixture's own fetch already went through the fake ssh, so the counts are compared as
    // differences from this point.
    const qsizetype pushesBefore = remote.pushes();
    const qsizetype contactsBefore = remote.contacts();

    const auto result = runRemoteTag(tagOperation(), remote.local, u"origin"_s, tagCase.tag, tagCase.action);
    EXPECT_EQ(result.outcome, tagCase.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, tagCase.message);
    // For a case like RemoteRefusalIsExplained the remote had no v1, so "before" is empty and an
    // unchanged remote means an absent tag. After DifferentTagOnTheRemoteIsRefusedNeverForced it
    // is the commit made by the setup.
    const QString expected = tagCase.end == TagEnd::local ? local : tagCase.end == TagEnd::before ? before : QString();
    EXPECT_EQ(remote.remoteRef(tagRef), expected);
    // Deleting on the remote must leave the local tag in place, so this holds for both actions.
    EXPECT_EQ(remote.localRef(tagRef), local);
    // Contacts include plain reads of the remote, while pushes count git-receive-pack alone. A
    // case with 0 may therefore read the remote, but one with -1 may not.
    if (tagCase.pushes < 0) {
        EXPECT_EQ(remote.contacts(), contactsBefore);
    } else {
        EXPECT_EQ(remote.pushes() - pushesBefore, tagCase.pushes);
    }
    if (tagCase.outcome == GitWriteOutcome::Succeeded) {
        EXPECT_EQ(result.details, QString());
    }
}

// The prefix makes the suite name Tags/RemoteTagTest, which keeps these cases apart from the plain
// tests below that use RemoteTagTest.
INSTANTIATE_TEST_SUITE_P(Tags, RemoteTagTest, testing::ValuesIn(tagCases),
    [](const testing::TestParamInfo<TagCase>& info) { return std::string(info.param.name); });

TEST(RemoteTagTest, MissingRemoteIsRefusedBeforeAnyTransfer)
{
    const RefRemote remote;
    localTag(remote);
    const qsizetype contactsBefore = remote.contacts();
    for (const RemoteTagAction action : { RemoteTagAction::Push, RemoteTagAction::Delete }) {
        const auto result = runRemoteTag(tagOperation(), remote.local, u"upstream"_s, u"v1"_s, action);
        EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected);
        EXPECT_EQ(result.message, u"This remote no longer exists. Refresh and try again."_s);
    }
    // Compared once after the loop, so neither the push nor the deletion may have reached any
    // remote.
    EXPECT_EQ(remote.contacts(), contactsBefore);
}

TEST(RemoteTagTest, ProgressNamesEachStep)
{
    const RefRemote remote;
    localTag(remote);
    const auto operation = tagOperation();
    // The order matters: the push puts v1 on the remote, and the deletion in the second pass then
    // has something to remove.
    for (const auto& [action, doing] : { std::pair(RemoteTagAction::Push, u"Pushing tag v1 to origin…"_s),
             std::pair(RemoteTagAction::Delete, u"Deleting tag v1 on origin…"_s) }) {
        const auto progress = std::make_shared<RecordingWriteProgress>();
        const auto result = runRemoteTag(operation, remote.local, u"origin"_s, u"v1"_s, action, {}, progress);
        ASSERT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
        QStringList steps;
        for (const QString& line : progress->lines()) {
            // Step lines end in the single ellipsis character, not three dots; other recorded
            // lines are left out of the comparison.
            if (line.endsWith(u"…"_s))
                steps.append(line);
        }
        EXPECT_EQ(steps, QStringList({ u"Checking the repository…"_s, doing, u"Verifying the remote…"_s }));
    }
}

// A post-receive hook of the remote that says the tag has changed and then keeps git waiting.
void holdAfterTagChange(const RefRemote& remote, const QString& marker)
{
    // Git runs post-receive after the refs are updated, so once the marker exists the remote
    // already has its new state. The long sleep keeps the operation open until it is cancelled.
    makeExecutable(remote.bare.root() + u"/hooks/post-receive"_s,
        "#!/bin/sh\ncat >/dev/null\necho done > '" + marker.toUtf8() + "'\nexec sleep 600\n");
}

// A pre-receive hook of the remote that takes the request and then stops answering, before the tag changes.
void stallBeforeTagChange(const RefRemote& remote, const QString& marker)
{
    // Git runs pre-receive before it updates any ref, so the marker here means that the request
    // arrived and the tag is still as it was.
    makeExecutable(remote.bare.root() + u"/hooks/pre-receive"_s,
        "#!/bin/sh\ncat >/dev/null\necho received > '" + marker.toUtf8() + "'\nexec sleep 600\n");
}

// Polls up to 2000 times with 5 ms pauses, so it gives up after roughly ten seconds.
bool tagMarkerWritten(const QString& path)
{
    for (int n = 0; n < 2000; ++n) {
        if (QFile::exists(path))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

struct StoppedTagCase {
    const char* name;
    std::function<void(const RefRemote&, const QString&)> hook;
    RemoteTagAction action;
    GitWriteOutcome outcome;
    QString message;
    bool changed;
};

void PrintTo(const StoppedTagCase& stopCase, std::ostream* out)
{
    *out << stopCase.name;
}

// The same cancellation gives opposite results depending on the hook: Succeeded when the tag had
// already changed, Cancelled when it had not.
const StoppedTagCase stoppedTagCases[] = {
    { "CancelAfterThePushArrived", holdAfterTagChange, RemoteTagAction::Push, GitWriteOutcome::Succeeded,
        u"Tag v1 pushed to origin."_s, true },
    { "CancelBeforeThePushArrived", stallBeforeTagChange, RemoteTagAction::Push, GitWriteOutcome::Cancelled,
        u"Sending tag v1 to origin was interrupted; origin is unchanged."_s, false },
    { "CancelAfterTheDeletion", holdAfterTagChange, RemoteTagAction::Delete, GitWriteOutcome::Succeeded,
        u"Tag v1 deleted on origin."_s, true },
    { "CancelBeforeTheDeletion", stallBeforeTagChange, RemoteTagAction::Delete, GitWriteOutcome::Cancelled,
        u"Sending tag v1 to origin was interrupted; origin is unchanged."_s, false },
};

class StoppedRemoteTagTest : public testing::TestWithParam<StoppedTagCase> { };

TEST_P(StoppedRemoteTagTest, IsJudgedByWhatTheRemoteHolds)
{
    const StoppedTagCase& stopCase = GetParam();
    const RefRemote remote;
    if (stopCase.action == RemoteTagAction::Push)
        localTag(remote);
    else
        tagOnBothSides(remote);
    const QTemporaryDir markers;
    const QString marker = markers.filePath(u"marker"_s);
    // Installed only after the tags are set up, because the push in tagOnBothSides would run the
    // hook too and hang in its sleep.
    stopCase.hook(remote, marker);
    const QString before = remote.remoteRef(tagRef);
    // The state the remote has if the request took effect: the local tag object after a push,
    // nothing after a deletion.
    const QString after = stopCase.action == RemoteTagAction::Push ? remote.localRef(tagRef) : QString();
    const auto operation = tagOperation();

    Domain::CancellationSource source;
    // The async policy forces a separate thread. A deferred call would not start before get(), and
    // the marker awaited below would not appear.
    auto running = std::async(std::launch::async,
        [&] { return runRemoteTag(operation, remote.local, u"origin"_s, u"v1"_s, stopCase.action, source.token()); });
    ASSERT_TRUE(tagMarkerWritten(marker));
    // Cancelling only after the marker fixes the moment of the stop on the chosen side of the tag
    // change, without relying on timing.
    source.cancel();
    const auto result = running.get();

    EXPECT_EQ(result.outcome, stopCase.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, stopCase.message);
    EXPECT_EQ(remote.remoteRef(tagRef), stopCase.changed ? after : before);
}

INSTANTIATE_TEST_SUITE_P(Stops, StoppedRemoteTagTest, testing::ValuesIn(stoppedTagCases),
    [](const testing::TestParamInfo<StoppedTagCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Orvo::Tests
