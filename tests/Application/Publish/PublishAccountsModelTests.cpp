// The publish dialog's account and owner lists over the real account service, its providers on the loopback fake.

#include "Application/Accounts/AccountsModel.h"
#include "Application/Accounts/HostedAccounts.h"
#include "Application/Live/LiveRig.h"
#include "Application/Publish/PublishAccountsModel.h"
#include "Application/Publish/PublishOwnerList.h"
#include "Support/NotificationRecorder.h"
#include "Support/TaskOutcomes.h"

#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

namespace Orvo::Tests {
namespace {

using Application::AccountsModel;
using Application::PublishAccountsModel;
using Application::PublishOwnerList;
using Domain::AccountInfo;
using Domain::PublishOwner;
using namespace Qt::StringLiterals;

// The members build on one another in declaration order: the accounts model takes the port of the
// hosted accounts, and the publish model takes the accounts model and the rig's repository by
// reference. Moving a member above one it uses would hand it something not yet constructed.
struct PublishRig {
    void settle(Application::LoaderBase& loader) { ASSERT_TRUE(awaitCompletion(loader.currentLoadAsync()).value); }

    HostedAccounts hosted;
    LiveRig rig;
    AccountsModel accounts { hosted.port };
    PublishAccountsModel model { accounts, *rig.repository };
};

// The display names in list order, so one comparison checks both which owners are there and how
// they are sorted.
QStringList ownerNames(const PublishAccountsModel::Owners& owners)
{
    QStringList names;
    for (const PublishOwner& owner : owners->items())
        names.append(owner.display);
    return names;
}

TEST(PublishAccountsModelTest, ReadsTheAccountsInDisplayOrderOrSaysTheyCouldNotBeRead)
{
    PublishRig publish;
    // GitLab signs in first although GitHub is expected first below, so a list in sign-in order
    // would fail.
    const AccountInfo gitLab = publish.hosted.signInGitLab();
    const AccountInfo gitHub = valueOf(publish.hosted.port->signInGitHubAsync(true, {}, {}));

    ASSERT_TRUE(awaitCompletion(publish.model.readAccountsAsync()).value);

    EXPECT_EQ(publish.model.accounts().value(), QList<AccountInfo>({ gitHub, gitLab }));
    EXPECT_EQ(publish.model.message(), QString());

    // Opening for writing empties the file, and the single brace left in it is not valid JSON. The
    // second read therefore meets a file that exists but cannot be parsed.
    QFile damaged(publish.hosted.accountsFile);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("{");
    damaged.close();
    ASSERT_TRUE(awaitCompletion(publish.model.readAccountsAsync()).value);

    EXPECT_EQ(publish.model.message(),
        u"Accounts could not be read. Check Settings → Integrations, or use an existing remote URL."_s);
    // A failed read has to end the busy state as well, or the dialog would keep waiting.
    EXPECT_FALSE(publish.model.isBusy());
}

TEST(PublishAccountsModelTest, OwnersAreTheAccountThenItsGroupsTheAccountChosen)
{
    PublishRig publish;
    // Answers the groups request itself and declines the others with nullopt. The groups come as
    // zeta, then Alpha, the reverse of the order expected in the list.
    publish.hosted.answer = [](const FakeHttpRequest& request) -> std::optional<FakeHttpResponse> {
        if (request.target.startsWith("/gl/api/v4/groups") && request.target.contains("page=1"))
            return FakeProviderServer::json(R"([{"id":7,"full_path":"zeta"},{"id":5,"full_path":"Alpha"}])");
        return std::nullopt;
    };
    const AccountInfo alice = publish.hosted.signInGitLab();

    ASSERT_TRUE(awaitCompletion(publish.model.readOwnersAsync(alice)).value);

    const PublishAccountsModel::Owners owners = publish.model.owners().value();
    EXPECT_EQ(ownerNames(owners), QStringList({ u"alice"_s, u"Alpha"_s, u"zeta"_s }));
    EXPECT_TRUE(owners->hasChoice());
    ASSERT_TRUE(owners->selected());
    EXPECT_TRUE(owners->selected()->isAccount);
    // Creating needs an account: the same owner list allows it for alice and refuses it for no
    // account.
    EXPECT_TRUE(publish.model.canCreate(alice));
    EXPECT_FALSE(publish.model.canCreate(std::nullopt));

    // Choosing the owner already chosen raises nothing.
    NotificationRecorder seen(*owners);
    owners->setSelected(owners->items()[0]);
    EXPECT_TRUE(seen.take().isEmpty());
    owners->setSelected(owners->items()[1]);
    EXPECT_EQ(seen.take(), QStringList({ u"hasSelection=true"_s }));

    // No account: the list is cleared and nothing can be created.
    ASSERT_TRUE(awaitCompletion(publish.model.readOwnersAsync(std::nullopt)).value);
    // The list is asked for through the model again, because the pointer above was taken before
    // this read. Alice is still signed in, yet creating is refused for her, since there is no
    // owner left to create under.
    EXPECT_TRUE(publish.model.owners().value()->items().isEmpty());
    EXPECT_FALSE(publish.model.canCreate(alice));
}

TEST(PublishAccountsModelTest, AnAccountWithoutGroupsIsItsOwnOnlyOwner)
{
    PublishRig publish;
    const AccountInfo alice = publish.hosted.signInGitLab();

    ASSERT_TRUE(awaitCompletion(publish.model.readOwnersAsync(alice)).value);

    const PublishAccountsModel::Owners owners = publish.model.owners().value();
    EXPECT_EQ(ownerNames(owners), QStringList({ u"alice"_s }));
    EXPECT_FALSE(owners->hasChoice());
    // With one entry there is nothing to choose, but it still has to be selected. On an empty list
    // value(0) gives a default owner instead of reading out of bounds.
    EXPECT_EQ(owners->selected(), owners->items().value(0));
}

TEST(PublishAccountsModelTest, GroupsThatCannotBeListedLeaveTheAccountItselfWithTheProvidersReason)
{
    PublishRig publish;
    publish.hosted.answer = [](const FakeHttpRequest& request) -> std::optional<FakeHttpResponse> {
        // The provider refuses just the groups. Sign-in still works, so the account entry has to
        // survive and the refusal ends up in the message.
        if (request.target.startsWith("/gl/api/v4/groups"))
            return FakeHttpResponse { .status = 403, .body = "{}" };
        return std::nullopt;
    };
    const AccountInfo alice = publish.hosted.signInGitLab();

    ASSERT_TRUE(awaitCompletion(publish.model.readOwnersAsync(alice)).value);

    EXPECT_EQ(ownerNames(publish.model.owners().value()), QStringList({ u"alice"_s }));
    EXPECT_TRUE(publish.model.canCreate(alice));
    EXPECT_EQ(publish.model.message(),
        u"Groups could not be listed: the token needs the api scope. You can still publish under your own account."_s);
}

TEST(PublishAccountsModelTest, OnlyTheOwnersOfTheLatestAccountChosenAreShown)
{
    PublishRig publish;
    ProviderGate gate;
    // Atomic because the fake's handler blocks in the gate while the test goes on, so the two run
    // on different threads.
    std::atomic<bool> holding = true;
    publish.hosted.answer = [&](const FakeHttpRequest& request) -> std::optional<FakeHttpResponse> {
        if (request.target.startsWith("/gl/api/v4/groups")) {
            // The exchange gives true once, so the first groups request waits at the gate and a
            // later one would pass straight through.
            if (holding.exchange(false))
                gate.pass();
            return FakeProviderServer::json(R"([{"id":5,"full_path":"gitlab-group"}])");
        }
        if (request.target.startsWith("/api/user/orgs"))
            return FakeProviderServer::json(R"([{"id":9,"login":"hub-org"}])");
        return std::nullopt;
    };
    const AccountInfo gitLab = publish.hosted.signInGitLab();
    const AccountInfo gitHub = valueOf(publish.hosted.port->signInGitHubAsync(true, {}, {}));

    // The task starts running when it is created. Keeping it instead of awaiting it leaves the
    // GitLab read open while GitHub is chosen.
    QCoro::Task<> first = publish.model.readOwnersAsync(gitLab);
    // Waiting until the request has reached the gate makes sure the first read is really under way
    // before the second replaces it.
    ASSERT_TRUE(runUntil([&] { return gate.entered(); }));
    EXPECT_TRUE(publish.model.isBusy());
    QCoro::Task<> second = publish.model.readOwnersAsync(gitHub);
    // The chosen account's own entry is shown at once.
    EXPECT_EQ(ownerNames(publish.model.owners().value()), QStringList({ u"alice"_s }));
    // Lets the outdated GitLab answer come in late, after the other account was chosen. Both
    // accounts show as "alice", so it is the group that tells the reads apart: "hub-org" has to be
    // listed and "gitlab-group" must not.
    gate.open();
    ASSERT_TRUE(awaitCompletion(std::move(second)).value);
    // The replaced read must complete too, and both are awaited before the gate they may depend on
    // goes out of scope.
    ASSERT_TRUE(awaitCompletion(std::move(first)).value);

    EXPECT_EQ(ownerNames(publish.model.owners().value()), QStringList({ u"alice"_s, u"hub-org"_s }));
    EXPECT_FALSE(publish.model.isBusy());
}

TEST(PublishAccountsModelTest, CancelStopsBothReads)
{
    PublishRig publish;
    ProviderGate gate;
    publish.hosted.answer = [&](const FakeHttpRequest& request) -> std::optional<FakeHttpResponse> {
        if (request.target.startsWith("/gl/api/v4/groups"))
            gate.pass();
        return std::nullopt;
    };
    const AccountInfo alice = publish.hosted.signInGitLab();
    QCoro::Task<> reading = publish.model.readOwnersAsync(alice);
    ASSERT_TRUE(runUntil([&] { return gate.entered(); }));

    // Cancelled while the provider still holds the request. The busy state has to end at once,
    // without waiting for the answer.
    publish.model.cancel();

    EXPECT_FALSE(publish.model.isBusy());
    // The handler is still blocked in the gate, so it has to be let go before the read is awaited.
    // The entry shown when the read began stays, and the late answer changes nothing.
    gate.open();
    ASSERT_TRUE(awaitCompletion(std::move(reading)).value);
    EXPECT_EQ(ownerNames(publish.model.owners().value()), QStringList({ u"alice"_s }));
    EXPECT_FALSE(publish.model.isBusy());
}

} // namespace
} // namespace Orvo::Tests
