#include "Infrastructure/Git/Sync/PublishOperation.h"

#include "Infrastructure/Git/Sync/PublishTestSupport.h"
#include "Support/AccountSamples.h"
#include "Support/Files.h"
#include "Support/StandInPrograms.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <future>
#include <ostream>
#include <thread>

using namespace Qt::StringLiterals;

namespace Orvo::Tests {
namespace {

using Domain::GitWriteOutcome;
using Domain::PublishKind;

void committed(const PublishPlace& place)
{
    place.local.commitFile(u"a.txt"_s, "a\n", u"first"_s);
}
void unborn(const PublishPlace&) { }
void withOrigin(const PublishPlace& place)
{
    committed(place);
    place.local.git({ u"remote"_s, u"add"_s, u"origin"_s, place.bare.root() });
}
// A remote hook that takes every branch back out as soon as it arrived: git reports success, yet the remote does
// not hold the pushed commit.
void hookTakesTheBranchBack(const PublishPlace& place)
{
    committed(place);
    makeExecutable(place.bare.root() + u"/hooks/post-receive"_s,
        "#!/bin/sh\nwhile read old new ref; do git update-ref -d \"$ref\"; done\n");
}
void hookRefuses(const PublishPlace& place)
{
    committed(place);
    makeExecutable(place.bare.root() + u"/hooks/pre-receive"_s, "#!/bin/sh\ncat >/dev/null\nexit 1\n");
}

Domain::PublishOperation toBare(const PublishPlace& place)
{
    return addingRemote(place.bare.root(), true);
}
Domain::PublishOperation toBareWithoutPush(const PublishPlace& place)
{
    return addingRemote(place.bare.root(), false);
}
Domain::PublishOperation toExisting(const PublishPlace&)
{
    return Domain::PublishOperation {
        .kind = PublishKind::ExistingRemote,
        .remoteName = u"origin"_s,
        .branch = u"main"_s,
        .push = true,
    };
}

struct PublishCase {
    const char* name;
    std::function<void(const PublishPlace&)> setup;
    std::function<Domain::PublishOperation(const PublishPlace&)> record;
    GitWriteOutcome outcome;
    QString message;
    // Afterwards origin names the bare repository.
    bool remoteAdded;
    // Afterwards main tracks origin's branch.
    bool upstream;
    // The remote branch holds the local head.
    bool arrives;
    // The remote-tracking ref holds the local head: after an arrival, and also when git itself recorded a push it
    // reported as done.
    bool tracked;
};

void PrintTo(const PublishCase& publishCase, std::ostream* out)
{
    *out << publishCase.name;
}

const QString connectionFailed = u"Git rejected the transfer or the connection failed. Check the remote, network, "
                                 u"account permissions and organization approval; details are shown below."_s;

const PublishCase publishCases[] = {
    { "AddedRemoteWithPushPublishes", committed, toBare, GitWriteOutcome::Succeeded,
        u"Published main to origin/main. origin/main is now its upstream."_s, true, true, true, true },
    { "AddedRemoteWithoutPushLeavesThePushToTheUser", committed, toBareWithoutPush, GitWriteOutcome::Succeeded,
        u"Remote origin was added. main now tracks origin/main. Use Push to send your commits."_s, true, true, false,
        false },
    { "UnbornBranchIsNotPushed", unborn, toBare, GitWriteOutcome::Rejected,
        u"Create a commit before pushing. You can still add the remote without pushing."_s, false, false, false,
        false },
    { "UnbornBranchMayStillGetItsRemote", unborn, toBareWithoutPush, GitWriteOutcome::Succeeded,
        u"Remote origin was added. main now tracks origin/main. Use Push to send your commits."_s, true, true, false,
        false },
    { "RemoteNameStartingWithADashIsRefused", committed,
        [](const PublishPlace& place) {
            Domain::PublishOperation record = toBare(place);
            record.remoteName = u"-x"_s;
            return record;
        },
        GitWriteOutcome::Rejected, u"Enter a valid remote name such as origin: no spaces and not starting with '-'."_s,
        false, false, false, false },
    { "RemoteBranchWithTwoDotsIsRefused", committed,
        [](const PublishPlace& place) {
            Domain::PublishOperation record = toBare(place);
            record.remoteBranch = u"a..b"_s;
            return record;
        },
        GitWriteOutcome::Rejected,
        u"Enter a valid name for the branch on the remote: no spaces, no '..' and not starting with '-'."_s, false,
        false, false, false },
    { "OptionAsAddressIsRefused", committed,
        [](const PublishPlace&) { return addingRemote(u"-oProxyCommand=x"_s, true); }, GitWriteOutcome::Rejected,
        u"Enter the remote address, for example https://github.com/octo-org/octo-repo.git."_s, false, false, false,
        false },
    { "CommandTransportIsRefused", committed, [](const PublishPlace&) { return addingRemote(u"ext::sh -c x"_s, true); },
        GitWriteOutcome::Rejected,
        u"Enter the remote address, for example https://github.com/octo-org/octo-repo.git."_s, false, false, false,
        false },
    { "TakenRemoteNameIsRefused", withOrigin, toBare, GitWriteOutcome::Rejected,
        u"A remote named origin already exists. Choose another name, or publish main to that remote instead."_s, true,
        false, false, false },
    { "RemoteKnownOnlyByItsPushAddressCountsAsTaken",
        [](const PublishPlace& place) {
            committed(place);
            place.local.git({ u"config"_s, u"remote.origin.pushurl"_s, place.bare.root() });
        },
        toBare, GitWriteOutcome::Rejected,
        u"A remote named origin already exists. Choose another name, or publish main to that remote instead."_s, false,
        false, false, false },
    { "MissingExistingRemoteIsRefused", committed, toExisting, GitWriteOutcome::Rejected,
        u"This remote no longer exists. Refresh and choose another remote."_s, false, false, false, false },
    { "OtherBranchIsRefused", committed,
        [](const PublishPlace& place) {
            Domain::PublishOperation record = toBare(place);
            record.branch = u"topic"_s;
            return record;
        },
        GitWriteOutcome::Rejected, u"The current branch changed. Refresh and open Publish again."_s, false, false,
        false },
    { "CreatingWithoutAnAccountServiceIsRefused", committed,
        [](const PublishPlace&) { return creatingRepository(true); }, GitWriteOutcome::Rejected,
        u"Sign in to a GitHub or GitLab account in Settings to create the repository from Orvo, or use an existing "
        u"remote URL."_s,
        false, false, false, false },
    { "ExistingRemotePublishes", withOrigin, toExisting, GitWriteOutcome::Succeeded,
        u"Published main to origin/main. origin/main is now its upstream."_s, true, true, true, true },
    { "ExistingRemoteTakesAnotherBranchName", withOrigin,
        [](const PublishPlace& place) {
            Domain::PublishOperation record = toExisting(place);
            record.remoteBranch = u" release "_s;
            return record;
        },
        GitWriteOutcome::Succeeded, u"Published main to origin/release. origin/release is now its upstream."_s, true,
        true, true, true },
    { "PushThatLeavesTheOldTipIsUncertain", hookTakesTheBranchBack, toBare, GitWriteOutcome::Uncertain,
        u"Remote origin was added. main now tracks origin/main. The destination already holds a different main. "
        u"Fetch and review it before pushing."_s,
        true, true, false, true },
    { "RefusedPushKeepsWhatWasDone", hookRefuses, toBare, GitWriteOutcome::Rejected,
        u"Remote origin was added. main now tracks origin/main. The push did not complete: "_s + connectionFailed
            + u" Use Push to retry."_s,
        true, true, false, false },
    { "UnreadableDestinationSendsNothing", committed,
        [](const PublishPlace& place) { return addingRemote(place.bare.root() + u"-missing"_s, true); },
        GitWriteOutcome::Rejected,
        u"Remote origin was added. main now tracks origin/main. The push did not complete: "_s + connectionFailed
            + u" Use Push to retry."_s,
        false, true, false, false },
};

class PublishOperationTest : public testing::TestWithParam<PublishCase> { };

TEST_P(PublishOperationTest, EndsAsTheRepositoryAndTheRemoteProve)
{
    const PublishCase& publishCase = GetParam();
    const PublishPlace place;
    publishCase.setup(place);
    const QString remoteKeysBefore = place.remoteKeys();
    const Domain::PublishOperation record = publishCase.record(place);
    const QString remoteBranch = record.remoteBranch.value_or(u"main"_s).trimmed();

    const auto result = published(publishOperation(), publishRequest(place.local, record));

    EXPECT_EQ(result.outcome, publishCase.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, publishCase.message);
    EXPECT_EQ(result.commitId, std::nullopt);
    EXPECT_EQ(result.snapshot, nullptr);
    if (publishCase.remoteAdded) {
        EXPECT_EQ(place.config(u"remote.origin.url"_s), place.bare.root());
    } else if (result.outcome == GitWriteOutcome::Rejected && !publishCase.upstream) {
        EXPECT_EQ(place.remoteKeys(), remoteKeysBefore);
    }
    EXPECT_EQ(place.config(u"branch.main.remote"_s), publishCase.upstream ? u"origin"_s : QString());
    EXPECT_EQ(place.config(u"branch.main.merge"_s), publishCase.upstream ? u"refs/heads/"_s + remoteBranch : QString());
    const QString head = place.localRef(u"HEAD"_s);
    const QString tracking = place.localRef(u"refs/remotes/origin/"_s + remoteBranch);
    if (publishCase.arrives) {
        EXPECT_EQ(place.remoteTip(u"refs/heads/"_s + remoteBranch), head);
        EXPECT_EQ(tracking, head);
        EXPECT_EQ(result.details, QString());
    } else {
        EXPECT_EQ(place.remoteTip(u"refs/heads/"_s + remoteBranch), QString());
        EXPECT_EQ(tracking, publishCase.tracked ? head : QString());
    }
}

INSTANTIATE_TEST_SUITE_P(Publishes, PublishOperationTest, testing::ValuesIn(publishCases),
    [](const testing::TestParamInfo<PublishCase>& info) { return std::string(info.param.name); });

TEST(PublishOperationTest, CreatedRepositoryIsAddedTrackedAndNamedInTheSuccess)
{
    const PublishPlace place;
    committed(place);
    const auto creator = std::make_shared<BareRepositoryCreator>();
    Domain::PublishOperation record = creatingRepository(true);
    record.ownerId = u"octo-team"_s;
    record.isPrivate = false;

    const auto result = published(publishOperation(pushTransport(), creator), publishRequest(place.local, record));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, u"Published main to octo-team/demo. origin/main is now its upstream."_s);
    EXPECT_EQ(creator->calls, QStringList { u"acct-1 octo-team demo public"_s });
    ASSERT_EQ(creator->created.size(), 1u);
    const TestRepository& created = creator->created.front();
    EXPECT_EQ(place.config(u"remote.origin.url"_s), created.root());
    EXPECT_EQ(created.git({ u"rev-parse"_s, u"refs/heads/main"_s }).text(), place.local.head());
    EXPECT_EQ(place.config(u"branch.main.merge"_s), u"refs/heads/main"_s);
}

TEST(PublishOperationTest, RetryForAMissingHostedRepositoryCreatesItButKeepsTheRemote)
{
    const PublishPlace place;
    withOrigin(place);
    const auto creator = std::make_shared<BareRepositoryCreator>();
    Domain::PublishOperation record = toExisting(place);
    record.accountId = u"acct-1"_s;
    record.repositoryName = u"demo"_s;

    const auto result = published(publishOperation(pushTransport(), creator), publishRequest(place.local, record));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, u"Published main to alice/demo. origin/main is now its upstream."_s);
    EXPECT_EQ(creator->calls.size(), 1);
    EXPECT_EQ(place.config(u"remote.origin.url"_s), place.bare.root());
    EXPECT_EQ(place.remoteTip(), place.local.head());
}

// A hosting service that gives back an address with a password: the remote cannot be added because the
// configuration is locked, and neither the sentence nor the details show the password.
TEST(PublishOperationTest, CreatedRepositoryThatGitCannotAddIsNamedWithItsAddressRedacted)
{
    const PublishPlace place;
    committed(place);
    const auto creator
        = std::make_shared<BareRepositoryCreator>(u"https://alice:s3cret-word@example.invalid/alice/demo.git"_s);
    writeFile(place.local.gitDir() + u"/config.lock"_s, "");

    const auto result
        = published(publishOperation(pushTransport(), creator), publishRequest(place.local, creatingRepository(true)));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
    EXPECT_EQ(result.message,
        u"alice/demo was created, but Git could not add the remote. Add https://example.invalid/alice/demo.git as "
        u"origin in your Git tools."_s);
    EXPECT_FALSE(result.details.isEmpty());
    EXPECT_FALSE(result.details.contains(u"s3cret-word"_s)) << result.details.toStdString();
    QFile::remove(place.local.gitDir() + u"/config.lock"_s);
    EXPECT_EQ(place.remoteKeys(), QString());
}

TEST(PublishOperationTest, TypedAddressWithAPasswordIsNeverShown)
{
    const PublishPlace place;
    committed(place);
    writeFile(place.local.gitDir() + u"/config.lock"_s, "");
    const auto progress = std::make_shared<RecordingWriteProgress>();

    const auto result = published(publishOperation(),
        publishRequest(place.local, addingRemote(u"https://bob:hunter2-pass@example.invalid/x.git"_s, true), progress));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
    EXPECT_EQ(result.message, u"Git could not add the remote. Check the address and the repository configuration."_s);
    EXPECT_FALSE(result.details.contains(u"hunter2-pass"_s)) << result.details.toStdString();
    for (const QString& line : progress->lines())
        EXPECT_FALSE(line.contains(u"hunter2-pass"_s)) << line.toStdString();
}

TEST(PublishOperationTest, CancelAfterCreatingSaysWhereTheRepositoryIsAndHowToAddIt)
{
    const PublishPlace place;
    committed(place);
    Domain::CancellationSource source;
    const auto creator = std::make_shared<BareRepositoryCreator>(
        u"https://alice:s3cret-word@example.invalid/alice/demo.git"_s, [&source] { source.cancel(); });

    const auto result = published(publishOperation(pushTransport(), creator),
        publishRequest(place.local, creatingRepository(true)), source.token());

    EXPECT_EQ(result.outcome, GitWriteOutcome::Cancelled) << result.toString().toStdString();
    EXPECT_EQ(result.message,
        u"alice/demo was created on the provider. Publishing was canceled before the remote was added. Add "
        u"https://example.invalid/alice/demo.git as origin in Remotes, then push."_s);
    EXPECT_EQ(result.details, QString());
    EXPECT_EQ(place.remoteKeys(), QString());
}

TEST(PublishOperationTest, CancelBeforeAnythingChangedSaysNothingWasChanged)
{
    const PublishPlace place;
    committed(place);
    Domain::CancellationSource source;
    source.cancel();

    const auto result = published(publishOperation(), publishRequest(place.local, toBare(place)), source.token());

    EXPECT_EQ(result.outcome, GitWriteOutcome::Cancelled) << result.toString().toStdString();
    EXPECT_EQ(result.message, u"Publishing canceled. Nothing was changed."_s);
    EXPECT_EQ(place.remoteKeys(), QString());
}

// A stand-in git whose first reading of a remote ref announces itself in "reading" and then waits, so that the
// user can cancel after the upstream was recorded and before anything is pushed.
std::shared_ptr<Infrastructure::GitExecutable> waitingReadGit(const StandInPrograms& programs)
{
    return programs.script(u"git"_s,
        "dir=$(dirname \"$0\")\n"
        "for argument in \"$@\"; do\n"
        "  if [ \"$argument\" = ls-remote ] && [ ! -e \"$dir/reading\" ]; then echo $$ > \"$dir/reading\"; "
        "exec sleep 600; fi\n"
        "done\n"
        "exec '"
            + realGit().toUtf8() + "' \"$@\"\n");
}

struct CancelCase {
    const char* name;
    std::function<void(const PublishPlace&)> setup;
    std::function<Domain::PublishOperation(const PublishPlace&)> record;
    QString message;
};

void PrintTo(const CancelCase& cancelCase, std::ostream* out)
{
    *out << cancelCase.name;
}

const CancelCase cancelCases[] = {
    { "ExistingRemote", withOrigin, toExisting,
        u"main now tracks origin/main. Publishing was canceled before the push. Use Push to send your commits."_s },
    { "AddedRemote", committed, toBare,
        u"Remote origin was added. main now tracks origin/main. Publishing was canceled before the push. Use Push to "
        u"send your commits."_s },
};

class CanceledPublishTest : public testing::TestWithParam<CancelCase> { };

TEST_P(CanceledPublishTest, AfterTheUpstreamWasRecordedKeepsItAndSaysSo)
{
    const CancelCase& cancelCase = GetParam();
    const PublishPlace place;
    cancelCase.setup(place);
    const StandInPrograms programs;
    const auto operation = publishOperation(pushTransport(processRunner(waitingReadGit(programs))));
    const auto request = publishRequest(place.local, cancelCase.record(place));
    Domain::CancellationSource source;

    auto running = std::async(std::launch::async, [&] { return published(operation, request, source.token()); });
    ASSERT_GT(programs.waitForNumber(u"reading"_s, std::chrono::seconds(30)), 0);
    source.cancel();
    const auto result = running.get();

    EXPECT_EQ(result.outcome, GitWriteOutcome::Cancelled) << result.toString().toStdString();
    EXPECT_EQ(result.message, cancelCase.message);
    EXPECT_EQ(place.config(u"remote.origin.url"_s), place.bare.root());
    EXPECT_EQ(place.config(u"branch.main.remote"_s), u"origin"_s);
    EXPECT_EQ(place.config(u"branch.main.merge"_s), u"refs/heads/main"_s);
    EXPECT_EQ(place.remoteTip(), QString());
}

INSTANTIATE_TEST_SUITE_P(Cancels, CanceledPublishTest, testing::ValuesIn(cancelCases),
    [](const testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

// A remote hook that signals once the branch arrived (or, before, once the pack was taken) and then keeps git
// waiting until the user cancels.
void publishHookAfterArrival(const PublishPlace& place, const QString& marker)
{
    makeExecutable(place.bare.root() + u"/hooks/post-receive"_s,
        "#!/bin/sh\ncat >/dev/null\necho arrived > '" + marker.toUtf8() + "'\nexec sleep 600\n");
}
void publishHookBeforeArrival(const PublishPlace& place, const QString& marker)
{
    makeExecutable(place.bare.root() + u"/hooks/pre-receive"_s,
        "#!/bin/sh\ncat >/dev/null\necho received > '" + marker.toUtf8() + "'\nexec sleep 600\n");
}

struct StoppedPublishCase {
    const char* name;
    std::function<void(const PublishPlace&, const QString&)> hook;
    GitWriteOutcome outcome;
    QString message;
    bool arrives;
};

void PrintTo(const StoppedPublishCase& stopCase, std::ostream* out)
{
    *out << stopCase.name;
}

const StoppedPublishCase stoppedPublishCases[] = {
    { "CancelAfterArrival", publishHookAfterArrival, GitWriteOutcome::Succeeded,
        u"Published main to origin/main. origin/main is now its upstream."_s, true },
    { "CancelBeforeArrival", publishHookBeforeArrival, GitWriteOutcome::Cancelled,
        u"Remote origin was added. main now tracks origin/main. The push was interrupted before the destination "
        u"received the branch. Use Push to retry."_s,
        false },
};

class StoppedPublishTest : public testing::TestWithParam<StoppedPublishCase> { };

TEST_P(StoppedPublishTest, IsVerifiedOnTheRemoteAfterTheStop)
{
    const StoppedPublishCase& stopCase = GetParam();
    const PublishPlace place;
    committed(place);
    const QTemporaryDir markers;
    const QString marker = markers.filePath(u"marker"_s);
    stopCase.hook(place, marker);
    const auto operation = publishOperation();
    const auto request = publishRequest(place.local, toBare(place));
    Domain::CancellationSource source;

    auto running = std::async(std::launch::async, [&] { return published(operation, request, source.token()); });
    for (int n = 0; n < 6000 && !QFile::exists(marker); ++n)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(QFile::exists(marker));
    source.cancel();
    const auto result = running.get();

    EXPECT_EQ(result.outcome, stopCase.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, stopCase.message);
    const QString head = place.local.head();
    EXPECT_EQ(place.remoteTip(), stopCase.arrives ? head : QString());
    EXPECT_EQ(place.localRef(u"refs/remotes/origin/main"_s), stopCase.arrives ? head : QString());
    EXPECT_EQ(place.config(u"branch.main.merge"_s), u"refs/heads/main"_s);
    EXPECT_FALSE(QFile::exists(place.local.gitDir() + u"/refs/remotes/origin/main.lock"_s));
}

INSTANTIATE_TEST_SUITE_P(Stops, StoppedPublishTest, testing::ValuesIn(stoppedPublishCases),
    [](const testing::TestParamInfo<StoppedPublishCase>& info) { return std::string(info.param.name); });

// A stand-in git that writes every command line it is given, one per line, to "commands".
std::shared_ptr<Infrastructure::GitExecutable> recordingGit(const StandInPrograms& programs)
{
    return programs.script(u"git"_s,
        "echo \"$*\" >> \"$(dirname \"$0\")/commands\"\n"
        "exec '"
            + realGit().toUtf8() + "' \"$@\"\n");
}

struct AddressCase {
    const char* name;
    QString address;
    // The command line that adds the remote, or empty when none may run.
    QString adds;
};

void PrintTo(const AddressCase& addressCase, std::ostream* out)
{
    *out << addressCase.name;
}

const AddressCase addressCases[] = {
    { "OptionLikeAddress", u"-oProxyCommand=x"_s, QString() },
    { "CommandTransport", u"ext::sh -c x"_s, QString() },
    { "CommandTransportWithoutSpaces", u"ext::sh%20-c%20x"_s, QString() },
    { "FileDescriptorTransport", u"fd::3"_s, QString() },
    { "PlainAddress", u"https://example.invalid/alice/demo.git"_s,
        u"remote add -- origin https://example.invalid/alice/demo.git"_s },
};

class PublishAddressTest : public testing::TestWithParam<AddressCase> { };

TEST_P(PublishAddressTest, IsCheckedBeforeGitSeesItAndFollowsTheEndOfOptions)
{
    const AddressCase& addressCase = GetParam();
    const PublishPlace place;
    committed(place);
    const StandInPrograms programs;
    const auto operation = publishOperationOn(processRunner(recordingGit(programs)));

    const auto result = published(operation, publishRequest(place.local, addingRemote(addressCase.address, false)));

    QStringList adds;
    QFile commands(programs.path(u"commands"_s));
    if (commands.open(QIODevice::ReadOnly)) {
        for (const QString& line : QString::fromUtf8(commands.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
            if (line.contains(u"remote add"_s) || line.contains(addressCase.address))
                adds.append(line.mid(line.indexOf(u"remote add"_s)));
        }
    }
    if (addressCase.adds.isEmpty()) {
        EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
        EXPECT_EQ(
            result.message, u"Enter the remote address, for example https://github.com/octo-org/octo-repo.git."_s);
        EXPECT_FALSE(commands.exists()) << "git ran before the address was refused";
        EXPECT_EQ(place.remoteKeys(), QString());
    } else {
        EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
        EXPECT_EQ(adds, QStringList { addressCase.adds });
        EXPECT_EQ(place.config(u"remote.origin.url"_s), addressCase.address);
    }
}

INSTANTIATE_TEST_SUITE_P(Addresses, PublishAddressTest, testing::ValuesIn(addressCases),
    [](const testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.name); });

TEST(PublishOperationTest, ChosenAccountIsSavedForTheAddedRemote)
{
    const PublishPlace place;
    committed(place);
    const Domain::AccountInfo account = AccountSamples::gitHub();
    const auto accounts = std::make_shared<const Infrastructure::RemoteAccountStore>(
        Infrastructure::PresetGitRunner(processRunner(), Infrastructure::LocalGitPreset::fsmonitorOff()),
        [account](const Domain::CancellationToken&) { return QList<Domain::AccountInfo> { account }; });
    Domain::PublishOperation record = addingRemote(u"https://github.com/octocat/demo.git"_s, false);
    record.accountId = account.id;

    const auto result
        = published(publishOperation(pushTransport(), nullptr, accounts), publishRequest(place.local, record));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    const QString key = Infrastructure::RemoteAccountStore::key(
        u"origin"_s, u"https://github.com/octocat/demo.git"_s, u"https://github.com/octocat/demo.git"_s);
    EXPECT_EQ(place.config(key), account.id);
}

TEST(PublishOperationTest, ProgressNamesEachStep)
{
    const PublishPlace place;
    committed(place);
    const auto progress = std::make_shared<RecordingWriteProgress>();
    const auto result = published(publishOperation(), publishRequest(place.local, toBare(place), progress));
    ASSERT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    QStringList steps;
    for (const QString& line : progress->lines()) {
        if (line.endsWith(u"…"_s))
            steps.append(line);
    }
    EXPECT_EQ(steps,
        QStringList(
            { u"Checking the repository…"_s, u"Adding remote origin…"_s, u"Recording origin/main as the upstream…"_s,
                u"Pushing main to origin/main…"_s, u"Verifying the push destination…"_s }));
}

TEST(PublishOperationTest, ExternalChoiceSavesNoAccountForTheRemote)
{
    const PublishPlace place;
    committed(place);
    const auto accounts = std::make_shared<const Infrastructure::RemoteAccountStore>(
        Infrastructure::PresetGitRunner(processRunner(), Infrastructure::LocalGitPreset::fsmonitorOff()),
        [](const Domain::CancellationToken&) { return QList<Domain::AccountInfo> {}; });
    Domain::PublishOperation record = toBare(place);
    record.accountId = u"external"_s;

    const auto result
        = published(publishOperation(pushTransport(), nullptr, accounts), publishRequest(place.local, record));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(
        place.local.tryGit({ u"config"_s, u"--local"_s, u"--get-regexp"_s, u"^orvo-accounts\\."_s }).text(), QString());
}

} // namespace
} // namespace Orvo::Tests
