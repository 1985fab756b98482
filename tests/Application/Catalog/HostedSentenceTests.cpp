// The sentences of the hosting accounts' lists, reached through the real account service on the loopback fake
// provider: the repository list page's group of an account and the publish dialog's owners, when the account's
// credential cannot be used for a reason that is no account failure (its renewal lock cannot be opened), and a
// group's listing cancelled by the Cancel command.

#include "Application/Accounts/AccountsModel.h"
#include "Application/Accounts/HostedAccounts.h"
#include "Application/Catalog/CatalogModel.h"
#include "Application/Catalog/HostedRepositories.h"
#include "Application/Coordination/CancelRegistry.h"
#include "Application/Live/LiveRig.h"
#include "Application/Live/RepositorySession.h"
#include "Application/Live/SessionRig.h"
#include "Application/Publish/PublishAccountsModel.h"
#include "Desktop/Composition/LastRepositoryStorePort.h"
#include "Desktop/Composition/RepositoryCatalogPort.h"
#include "Desktop/Platform/ViewDispatcher.h"
#include "Support/CaseNames.h"
#include "Support/TaskOutcomes.h"

#include <QDir>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace HostedSentences {
namespace {

using Application::CatalogModel;
using Application::HostedRepositories;
using namespace Qt::StringLiterals;

// The repository list page's model over the shell's own catalog, with the accounts of the fake provider.
struct CatalogPage {
    CatalogPage() = default;
    ~CatalogPage() { awaitOnThisThread(session.disposeAsync()); }
    CatalogPage(const CatalogPage&) = delete;
    CatalogPage& operator=(const CatalogPage&) = delete;

    // Reads the page and gives the group of the account.
    HostedRepositories* groupOf(const Domain::AccountInfo& account)
    {
        awaitCompletion(model.readAsync());
        for (HostedRepositories* group : model.accounts())
            if (group->account().id == account.id)
                return group;
        return nullptr;
    }

    HostedAccounts hosted;
    SessionRig rig;
    Application::CancelRegistry applicationCancel;
    Application::RepositoryServices services {
        .workspace = rig.workspace, .statusBar = rig.statusBar, .dispatcher = rig.shell.viewDispatcher
    };
    Application::RepositorySession session { services, rig.shell.lastRepositoryStore, [](Application::Repository&) {},
        applicationCancel };
    Application::AccountsModel accounts { hosted.port };
    CatalogModel model { Application::CatalogServices::of(rig.shell.repositoryCatalog), accounts, services, session,
        applicationCancel };
};

// GitHub grants alice a token that expires within the minute, so every use of it renews it first under the renewal
// lock; a folder where the lock file belongs keeps the lock from being taken.
Domain::AccountInfo signInWithABlockedRenewal(HostedAccounts& hosted)
{
    hosted.answer = [](const FakeHttpRequest& request) -> std::optional<FakeHttpResponse> {
        if (request.target == "/login/oauth/access_token")
            return FakeProviderServer::json(R"({"access_token":"ghu_alice0001","token_type":"bearer","scope":"repo",)"
                                            R"("expires_in":30,"refresh_token":"ghr_alice0001"})");
        return std::nullopt;
    };
    const Domain::AccountInfo account = valueOf(hosted.port->signInGitHubAsync(true, {}, {}));
    if (!QDir().mkpath(hosted.accountsFile + u".renewal.lock/held"_s))
        throw std::runtime_error("the renewal lock could not be blocked");
    return account;
}

struct UnusableCredentialCase {
    std::string name;
    // Lists through one model and gives the message it shows.
    std::function<QString(CatalogPage&, const Domain::AccountInfo&)> list;
    QString message;
};

void PrintTo(const UnusableCredentialCase& unusable, std::ostream* out)
{
    *out << unusable.name;
}

const UnusableCredentialCase unusableCredentials[] = {
    { "RepositoryListGroup",
        [](CatalogPage& page, const Domain::AccountInfo& account) {
            HostedRepositories* group = page.groupOf(account);
            if (!group)
                return u"no group"_s;
            awaitCompletion(group->loadAsync());
            return group->repositories().message();
        },
        "Repositories could not be loaded. Check your connection and the account in Settings, then retry." },
    { "PublishOwners",
        [](CatalogPage& page, const Domain::AccountInfo& account) {
            LiveRig live;
            Application::PublishAccountsModel publish(page.accounts, *live.repository);
            awaitCompletion(publish.readOwnersAsync(account));
            // The account itself stays the owner to publish under.
            if (!publish.canCreate(account))
                return u"cannot create"_s;
            return publish.message();
        },
        "Organizations could not be listed. You can still publish under your own account." },
};

class UnusableCredentialSentenceTest : public testing::TestWithParam<UnusableCredentialCase> { };

TEST_P(UnusableCredentialSentenceTest, ShowsTheListsOwnFailureSentence)
{
    CatalogPage page;
    const Domain::AccountInfo alice = signInWithABlockedRenewal(page.hosted);

    EXPECT_EQ(GetParam().list(page, alice), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Lists, UnusableCredentialSentenceTest, testing::ValuesIn(unusableCredentials), CaseName());

TEST(HostedRepositoriesSentenceTest, TheCancelCommandDuringAListingSaysLoadingCanceled)
{
    CatalogPage page;
    ProviderGate gate;
    std::atomic<bool> holding = true;
    page.hosted.answer = [&](const FakeHttpRequest& request) -> std::optional<FakeHttpResponse> {
        if (request.target.startsWith("/api/user/repos") && holding.exchange(false))
            gate.pass();
        return std::nullopt;
    };
    const Domain::AccountInfo alice = valueOf(page.hosted.port->signInGitHubAsync(true, {}, {}));
    HostedRepositories* group = page.groupOf(alice);
    ASSERT_NE(group, nullptr);

    QCoro::Task<> listing = group->loadAsync();
    runEventsUntil([&] { return gate.entered(); });
    ASSERT_TRUE(page.applicationCancel.canCancel());
    page.applicationCancel.cancelAll();
    awaitCompletion(std::move(listing));

    EXPECT_EQ(group->repositories().message(), "Loading canceled.");
    EXPECT_FALSE(group->isLoaded());
    gate.open();
}

} // namespace
} // namespace HostedSentences
} // namespace Orvo::Tests
