// The settings window's accounts section over the real account service, its providers on the loopback fake and its
// tokens in the real keyring (a private Secret Service) or in memory: GitHub's device sign-in with the browser, the
// GitLab entry on a self-managed server, refused input, a locked keyring, and the entry's state.

#include "Application/Accounts/AccountSettingsModel.h"
#include "Desktop/Composition/AccountServicePort.h"
#include "Desktop/Platform/ViewDispatcher.h"
#include "Infrastructure/Accounts/AccountService.h"
#include "Infrastructure/Accounts/Providers/ProviderTestSupport.h"
#include "Infrastructure/Platform/Secrets/KeychainSecretStore.h"
#include "Infrastructure/Platform/Secrets/MemorySecretStore.h"
#include "Support/FakeProviderServer.h"
#include "Support/PrivateKeyring.h"
#include "Support/TaskWaiting.h"
#include "ViewModels/Accounts/AccountsViewModel.h"

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

using Infrastructure::ISecretStore;
using ViewModels::AccountsViewModel;
using namespace Domain;
using namespace Qt::StringLiterals;

// Both providers end a successful sign-in with this sentence, because the fake names alice in the
// GitHub answer and in the default GitLab one. Changing the user name in either answer breaks the
// tests that compare with it.
const QString connectedAlice = u"Connected as alice. Repository permissions are checked when you sync."_s;

// A keyring whose status says locked; reads and writes are the real keyring's.
class LockedKeyring final : public ISecretStore {
public:
    // Only the status is replaced. Reads, writes and removals go on to the real store, so a
    // refused sign-in comes from the reported status and not from a write that failed.
    SecretStoreStatus status(const CancellationToken&) override { return SecretStoreStatus::Locked; }
    std::optional<QByteArray> read(const QString& accountId, const CancellationToken& cancellation) override
    {
        return keyring_.read(accountId, cancellation);
    }
    void write(const QString& accountId, QByteArrayView secret, const CancellationToken& cancellation) override
    {
        keyring_.write(accountId, secret, cancellation);
    }
    void remove(const QString& accountId, const CancellationToken& cancellation) override
    {
        keyring_.remove(accountId, cancellation);
    }

private:
    Infrastructure::KeychainSecretStore keyring_;
};

// The accounts section as the settings window makes it, over the account service with the given store. GitHub signs
// in at the fake's root, GitLab lives under "/gl"; every token is alice's unless `identity` answers otherwise.
struct AccountsSection {
    // The initializers run in the order the members are declared, not in the order written here:
    // the server, the client and the accounts file path exist before the service that is built
    // from them. The address given to the view is the same page the fake names as its verification
    // address.
    explicit AccountsSection(ISecretStore& store)
        : service(std::make_shared<Infrastructure::AccountService>(accountsFile, store, *client))
        , port(std::make_shared<Desktop::AccountServicePort>(service))
        , model(Application::AccountOperations(port), std::make_shared<Desktop::ViewDispatcher>())
        , view(model, server.address(u"/login/device"_s))
    {
        // The code is read inside the callback because the view clears it once the sign-in ends.
        // Reading it here proves that it was already on show when the browser was asked to open.
        // The return value tells the view whether the browser opened, and the page is recorded
        // even when it did not.
        view.setOpenBrowser([this](const QUrl& page) {
            opened.append(page);
            codeWhenOpened = view.login()->userCode();
            return browserWorks;
        });
    }

    // Written without a trailing slash, as a person would type it. The account stores the address
    // with one, which the token replacement test relies on.
    QString instance() const { return server.origin() + u"/gl"_s; }

    // Answers by request target alone and checks neither the method nor the token. A wrong token
    // is therefore refused only when a test sets `identity` to a refusal.
    FakeHttpResponse respond(const FakeHttpRequest& request)
    {
        if (request.target.startsWith("/gl/api/v4/user")) {
            // The guard covers both the check and the copy into the return value, so the answer
            // cannot change between the two.
            const std::lock_guard guard(lock);
            if (identity)
                return *identity;
            return FakeProviderServer::json(R"({"id":42,"username":"alice"})");
        }
        // The verification address is built from the server's own origin, which is only known at
        // run time. It has to equal the address handed to the view for the opened page to match in
        // the tests.
        if (request.target == "/login/device/code")
            return FakeProviderServer::json(R"({"device_code":"dc-1","user_code":"ABCD-1234","verification_uri":")"
                + server.origin().toUtf8() + R"(/login/device","expires_in":900,"interval":5})");
        // The token is granted at the first request, so no test here goes through a pending or
        // slowed-down answer from the server. Those states are covered by feeding steps to the
        // prompt directly.
        if (request.target == "/login/oauth/access_token")
            return FakeProviderServer::json(R"({"access_token":"gho_alice0001","token_type":"bearer","scope":"repo"})");
        if (request.target == "/api/user")
            return FakeProviderServer::json(R"({"id":42,"login":"alice"})");
        // Any other target gets an empty JSON list, so an unexpected request does not fail by
        // itself. Tests that care look at the server's recorded requests.
        return FakeProviderServer::json("[]");
    }

    void run(ViewModels::AsyncCommand* command, const QVariant& parameter = {})
    {
        // Waits for the command to finish before returning, so callers can check the view's state
        // at once. A failed assertion here leaves only this helper, and the calling test goes on.
        Settled<void> done = awaitOnThisThread(command->executeAsync(parameter));
        ASSERT_FALSE(done.failure);
    }

    // Calls the view's sign-in directly and not through a command. The token is passed by
    // reference because the view overwrites the caller's bytes, which the entry test checks
    // afterwards.
    void connect(QByteArray& token)
    {
        Settled<void> done = awaitOnThisThread(view.connectGitLabAsync(port, token));
        ASSERT_FALSE(done.failure);
    }

    QByteArray accountsFileBytes() const
    {
        // A file that cannot be opened reads as empty. A test that expects an account id in it
        // then fails on that check.
        QFile file(accountsFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The lock and the answer are declared before the server, whose handler uses them. They are
    // thus built earlier and destroyed later than the server that may still call the handler.
    std::mutex lock;
    std::optional<FakeHttpResponse> identity;
    // The client, and through it the service, port, model and view, depend on this server, so it
    // must stay above them in the declaration order.
    FakeProviderServer server { [this](const FakeHttpRequest& request) { return respond(request); } };
    std::unique_ptr<Infrastructure::ProviderClient> client = providerClientFor(server);
    QTemporaryDir settings;
    QString accountsFile = settings.filePath(u"accounts.json"_s);
    // Shared with the port, which keeps its own reference to the service.
    std::shared_ptr<Infrastructure::AccountService> service;
    std::shared_ptr<Desktop::AccountServicePort> port;
    Application::AccountSettingsModel model;
    AccountsViewModel view;
    bool browserWorks = true;
    QList<QUrl> opened;
    QString codeWhenOpened;
};

TEST(DeviceLoginPromptTest, OpensThePageOnceAtTheFirstStepThatNamesItAndKeepsTheLatestCode)
{
    const QUrl page(u"https://github.com/login/device"_s);
    struct Step {
        DeviceLoginProgress progress;
        std::optional<QUrl> opens;
        QString code;
    };
    // The steps are applied in order to one prompt. The first has neither code nor page, and the
    // second has a code but no page, so neither opens anything. The third names the page and opens
    // it. The fourth brings a new code for the same page and must not open it again. The fifth has
    // an empty code, which must not wipe WXYZ-0000.
    const QList<Step> steps {
        { { .state = DeviceLoginState::RequestingCode }, std::nullopt, QString() },
        { { .state = DeviceLoginState::Waiting, .userCode = u"ABCD-1234"_s }, std::nullopt, u"ABCD-1234"_s },
        { { .state = DeviceLoginState::Waiting, .userCode = u"ABCD-1234"_s, .verificationUri = page }, page,
            u"ABCD-1234"_s },
        { { .state = DeviceLoginState::SlowedDown, .userCode = u"WXYZ-0000"_s, .verificationUri = page }, std::nullopt,
            u"WXYZ-0000"_s },
        { { .state = DeviceLoginState::Verifying, .userCode = QString(), .verificationUri = page }, std::nullopt,
            u"WXYZ-0000"_s },
    };
    ViewModels::DeviceLoginPrompt prompt(nullptr);
    QSignalSpy changed(&prompt, &ViewModels::DeviceLoginPrompt::userCodeChanged);
    for (qsizetype index = 0; index < steps.size(); ++index) {
        EXPECT_EQ(prompt.apply(steps[index].progress), steps[index].opens) << "step " << index;
        EXPECT_EQ(prompt.userCode(), steps[index].code) << "step " << index;
        EXPECT_EQ(prompt.hasCode(), !steps[index].code.isEmpty()) << "step " << index;
    }
    // The five steps change the code twice: from empty to ABCD-1234, then to WXYZ-0000. The
    // repeated code in the third step and the empty one in the last announce nothing.
    EXPECT_EQ(changed.count(), 2);

    // A reset forgets the opened page as well as the code. Without that, a second sign-in on the
    // same prompt would show a code and open no browser.
    prompt.reset();
    EXPECT_FALSE(prompt.hasCode());
    EXPECT_EQ(prompt.apply(steps[2].progress), page);
}

TEST(AccountsViewModelTest, AGitHubSignInOpensTheBrowserOnceWithTheCodeShown)
{
    Infrastructure::MemorySecretStore memory;
    AccountsSection section(memory);
    // With this choice the token stays out of the OS credential store, so the test needs no
    // keyring.
    section.view.setMemoryOnly(true);

    section.run(section.view.addGitHubCommand());

    EXPECT_EQ(section.opened, QList<QUrl>({ section.server.address(u"/login/device"_s) }));
    EXPECT_EQ(section.codeWhenOpened, u"ABCD-1234"_s);
    // Cleared after success, which is why the code had to be captured at the moment the page
    // opened.
    EXPECT_FALSE(section.view.login()->hasCode());
    EXPECT_EQ(section.view.status(), connectedAlice);
    ASSERT_EQ(section.view.gitHubAccounts().size(), 1);
    EXPECT_EQ(
        section.view.gitHubAccounts()[0].storageText(), u"This session only · sign in again after closing Orvo"_s);
}

TEST(AccountsViewModelTest, ASavedSignInKeepsTheTokenInTheKeyringAndNeverInTheAccountsFile)
{
    // An empty text means the keyring started. Otherwise the test is skipped with the reason,
    // since a machine without a Secret Service says nothing about the view.
    const QString failure = PrivateKeyring::start();
    if (!failure.isEmpty())
        GTEST_SKIP() << "no private keyring: " << failure.toStdString();
    Infrastructure::KeychainSecretStore keyring;
    AccountsSection section(keyring);
    // Makes the view ask the store for its status, which the text checked next is taken from.
    section.run(section.view.retryStorageCommand());
    EXPECT_EQ(section.view.vaultText(), u"Credentials are saved locally in your OS credential store."_s);
    section.view.addGitLabCommand()->execute();
    section.view.setGitLabAddress(section.instance());
    QByteArray token = "glpat-alice-saved";
    token.detach();

    section.connect(token);

    EXPECT_EQ(section.view.status(), connectedAlice);
    ASSERT_EQ(section.view.gitLabAccounts().size(), 1);
    const AccountRow& row = section.view.gitLabAccounts()[0];
    EXPECT_EQ(row.storageText(), u"Saved in your OS credential store"_s);
    // The secret is filed under the account's id, the same id the accounts file holds. That id is
    // the link between the two places.
    const std::optional<QByteArray> stored = keyring.read(row.account.id, {});
    ASSERT_TRUE(stored);
    // Looks for the token inside the stored bytes and does not compare them whole, so the test
    // does not depend on how the secret is laid out.
    EXPECT_TRUE(stored->contains("glpat-alice-saved"));
    const QByteArray file = section.accountsFileBytes();
    EXPECT_TRUE(file.contains(row.account.id.toUtf8()));
    // Searches for the token's prefix alone, so even a shortened token in the file would fail the
    // test.
    EXPECT_FALSE(file.contains("glpat"));
    keyring.remove(row.account.id, {});
}

TEST(AccountsViewModelTest, ABrowserThatCannotOpenLeavesTheCodeAndSaysWhereToEnterIt)
{
    Infrastructure::MemorySecretStore memory;
    AccountsSection section(memory);
    section.browserWorks = false;
    section.view.setMemoryOnly(true);
    QStringList statuses;
    // Each status is collected as it is announced, because the final status alone would not show
    // that the instruction appeared between waiting and verifying.
    QObject::connect(&section.view, &AccountsViewModel::statusChanged, [&] { statuses.append(section.view.status()); });

    section.run(section.view.addGitHubCommand());

    // One attempt is counted although the browser failed, since the callback records the page
    // before it reports failure.
    EXPECT_EQ(section.opened.size(), 1);
    EXPECT_EQ(section.codeWhenOpened, u"ABCD-1234"_s);
    const QString byHand
        = u"Open "_s + section.server.origin() + u"/login/device in your browser and enter the displayed code."_s;
    // The failed browser changes only the wording: the sign-in keeps waiting with the same code
    // and still ends connected.
    EXPECT_EQ(statuses,
        QStringList({ u"Requesting a GitHub sign-in code…"_s,
            u"Enter this code in your browser and approve access. Waiting for GitHub…"_s, byHand,
            u"Verifying the GitHub account identity…"_s, connectedAlice }));

    // The page address is still known after the sign-in ended. The command makes a second attempt,
    // which fails in the same way and puts the instruction back over the connected status.
    section.view.openDevicePageCommand()->execute();
    EXPECT_EQ(section.view.status(), byHand);
    EXPECT_EQ(section.opened.size(), 2);
}

// One GitLab entry on the self-managed server: what the person typed, what the server answers, and what the entry
// then shows.
struct EntryCase {
    // Also becomes the test's name, after the characters that are not letters or digits are
    // replaced, so two names must not become equal that way.
    std::string name;
    // "<server>" stands for the fake's origin, "<host>" for its host and port.
    QString address;
    QByteArray token;
    // Without a value the server answers as alice.
    std::optional<FakeHttpResponse> identity;
    QString status;
    // The defaults describe a refusal that comes from the server. A successful case sets this to
    // true, and input refused before any request sets both flags to false.
    bool signsIn = false;
    bool reachesServer = true;
};

void PrintTo(const EntryCase& entry, std::ostream* out)
{
    *out << entry.name;
}

class GitLabEntryTest : public testing::TestWithParam<EntryCase> { };

TEST_P(GitLabEntryTest, SignsInOrSaysWhyNotAndNeverKeepsTheToken)
{
    const EntryCase& entry = GetParam();
    Infrastructure::MemorySecretStore memory;
    AccountsSection section(memory);
    section.identity = entry.identity;
    section.view.setMemoryOnly(true);
    section.view.addGitLabCommand()->execute();
    // The entry must be open before the refusals are checked, or an entry that never opened would
    // look the same as one that closed.
    ASSERT_TRUE(section.view.showGitLabEntry());
    EXPECT_EQ(section.view.status(),
        u"Create a GitLab personal access token with read_user and write_repository permissions; add api if Orvo "
        "should create projects for you."_s);
    const QString origin = section.server.origin();
    // The placeholders are filled in here because the server's port is unknown when the cases are
    // created. The replacement works on a copy and leaves the parameter as it was.
    section.view.setGitLabAddress(
        QString(entry.address).replace(u"<server>"_s, origin).replace(u"<host>"_s, QUrl(origin).authority()));
    QByteArray token = entry.token;
    // The assignment shares the parameter's buffer. Detaching gives this token its own bytes, so
    // overwriting them cannot reach the case's data, whose length is needed below.
    token.detach();

    section.connect(token);

    EXPECT_EQ(section.view.status(), entry.status);
    // A refusal leaves the entry open so the input can be corrected, and only a success closes it.
    EXPECT_EQ(section.view.showGitLabEntry(), !entry.signsIn);
    EXPECT_EQ(section.view.gitLabAccounts().size(), entry.signsIn ? 1 : 0);
    // The bytes are overwritten in place and the length is kept, on success and on refusal alike:
    // "glpat-alice" becomes eleven zero bytes. The empty token compares empty with empty.
    EXPECT_EQ(token, QByteArray(entry.token.size(), '\0'));
    // A malformed address or token must be refused before anything is sent, so for those cases the
    // server has seen no request at all.
    EXPECT_EQ(!section.server.requests().isEmpty(), entry.reachesServer);
    EXPECT_FALSE(section.view.status().contains(u"glpat"_s));
    if (entry.signsIn) {
        // The account shows the server's origin without the "/gl" path.
        EXPECT_EQ(section.view.gitLabAccounts()[0].display(), u"alice · "_s + section.server.origin());
    }
}

const QString badAddress = u"Enter the GitLab HTTPS address, including its port and installation path if needed."_s;
const QString badToken = u"Enter a valid access token without spaces or line breaks."_s;

// The cases cover one success, two refusals based on the server's answer (a 401 and cut-off JSON)
// and five inputs stopped locally. The order of checks is not covered, as no case has both a bad
// address and a bad token.
INSTANTIATE_TEST_SUITE_P(Entries, GitLabEntryTest,
    testing::Values(
        EntryCase { "self-managed server", u"<server>/gl"_s, "glpat-alice", std::nullopt, connectedAlice, true },
        EntryCase { "wrong token", u"<server>/gl"_s, "glpat-wrong",
            FakeProviderServer::json(R"({"message":"401"})", 401),
            u"The token has expired or was revoked. Sign in again or replace your GitLab token."_s },
        EntryCase { "garbage answer", u"<server>/gl"_s, "glpat-alice", FakeProviderServer::json(R"({"id":4)"),
            u"The provider returned an unreadable identity response."_s },
        EntryCase { "address with credentials", u"https://bob:pw@<host>/gl"_s, "glpat-alice", std::nullopt, badAddress,
            false, false },
        EntryCase { "plain http", u"http://<host>/gl"_s, "glpat-alice", std::nullopt, badAddress, false, false },
        EntryCase { "token with a space", u"<server>/gl"_s, "glpat alice", std::nullopt, badToken, false, false },
        EntryCase {
            "token with a line break", u"<server>/gl"_s, "glpat-\nalice", std::nullopt, badToken, false, false },
        EntryCase { "empty token", u"<server>/gl"_s, "", std::nullopt, badToken, false, false }),
    [](const testing::TestParamInfo<EntryCase>& info) {
        // Test names may hold only letters, digits and underscores, so "self-managed server"
        // becomes "self_managed_server". The cast is needed because `isalnum` is undefined for
        // negative values, which a plain `char` can have.
        std::string name;
        for (const char c : info.param.name)
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(AccountsViewModelTest, ALockedKeyringIsSaidAndASavedSignInWaitsForItsUnlocking)
{
    const QString failure = PrivateKeyring::start();
    if (!failure.isEmpty())
        GTEST_SKIP() << "no private keyring: " << failure.toStdString();
    LockedKeyring keyring;
    AccountsSection section(keyring);

    // The locked status reaches the view through this command.
    section.run(section.view.retryStorageCommand());
    EXPECT_EQ(section.view.vaultText(), u"Credential store locked · unlock it in your system keyring, then retry."_s);

    section.view.addGitLabCommand()->execute();
    section.view.setGitLabAddress(section.instance());
    QByteArray token = "glpat-alice";
    token.detach();
    section.connect(token);

    // The sentence offers both ways out: unlocking the store, or keeping the token in memory,
    // which needs no store.
    EXPECT_EQ(section.view.status(),
        u"Unlock your OS credential store and retry, or select Remember only until Orvo closes."_s);
    EXPECT_TRUE(section.view.showGitLabEntry());
    EXPECT_TRUE(section.view.gitLabAccounts().isEmpty());
    // The store is checked before the provider is asked, so a token that could not be saved is not
    // sent anywhere.
    EXPECT_TRUE(section.server.requests().isEmpty());
}

TEST(AccountsViewModelTest, ReplacingATokenReopensTheEntryForThatServerAndCancelHidesIt)
{
    Infrastructure::MemorySecretStore memory;
    AccountsSection section(memory);
    section.view.setMemoryOnly(true);
    section.view.addGitLabCommand()->execute();
    section.view.setGitLabAddress(section.instance());
    QByteArray token = "glpat-alice";
    token.detach();
    section.connect(token);
    ASSERT_EQ(section.view.gitLabAccounts().size(), 1);
    // A copy, because the view's list changes further down while the row is still used as a
    // command parameter.
    const AccountRow row = section.view.gitLabAccounts()[0];
    // Moves both the storage choice and the address away from the account's values. The checks
    // after the replacement then prove that they were restored from the account and not merely
    // left over.
    section.view.setMemoryOnly(false);
    section.view.setGitLabAddress(AccountsViewModel::publicGitLabAddress());
    EXPECT_EQ(AccountsViewModel::publicGitLabAddress(), u"https://gitlab.com"_s);

    // This command takes the whole row, while the removal request takes only the row's account.
    // The variant hides the difference from the compiler, so the types must be kept apart by hand.
    section.view.replaceTokenCommand()->execute(QVariant::fromValue(row));

    EXPECT_TRUE(section.view.showGitLabEntry());
    // The address comes back from the account with a trailing slash, although it was typed without
    // one.
    EXPECT_EQ(section.view.gitLabAddress(), section.server.origin() + u"/gl/"_s);
    EXPECT_TRUE(section.view.memoryOnly());
    section.view.cancelCommand()->execute();
    EXPECT_FALSE(section.view.showGitLabEntry());

    // Removal: asked, kept, asked again and confirmed.
    section.view.requestRemovalCommand()->execute(QVariant::fromValue(row.account));
    EXPECT_TRUE(section.view.gitLabAccounts()[0].confirmsRemoval);
    // Keeping the account withdraws the question and leaves the account listed, so the removal has
    // to be requested again before it can be confirmed.
    section.view.keepAccountCommand()->execute();
    EXPECT_FALSE(section.view.gitLabAccounts()[0].confirmsRemoval);
    section.view.requestRemovalCommand()->execute(QVariant::fromValue(row.account));
    section.run(section.view.confirmRemovalCommand());
    EXPECT_TRUE(section.view.gitLabAccounts().isEmpty());
    EXPECT_EQ(section.view.status(),
        u"Account removed from this computer. Review any repositories that used it before syncing."_s);
}

TEST(AccountsViewModelTest, EveryAccountCommandWaitsWhileAnOperationRuns)
{
    Infrastructure::MemorySecretStore memory;
    AccountsSection section(memory);
    section.view.setMemoryOnly(true);
    section.view.setGitLabAddress(section.instance());
    QList<bool> enabledWhileBusy;
    QObject::connect(&section.view, &AccountsViewModel::isBusyChanged, [&] {
        // The signal comes at the end of the operation too, and that second call must not add to
        // the list.
        if (!section.view.isBusy())
            return;
        // The checks run inside the signal because the test thread is otherwise waiting in
        // `connect` until the operation is over. The list names the base type so that commands of
        // different kinds fit in one loop.
        for (ViewModels::Command* command : std::initializer_list<ViewModels::Command*> {
                 section.view.retryStorageCommand(), section.view.addGitHubCommand(), section.view.addGitLabCommand(),
                 section.view.keepAccountCommand(), section.view.confirmRemovalCommand() })
            enabledWhileBusy.append(command->isEnabled());
        enabledWhileBusy.append(section.view.isIdle());
        // The entry does not open while the sign-in runs, and cancel stops it rather than hiding the entry.
        section.view.addGitLabCommand()->execute();
    });
    section.view.addGitLabCommand()->execute();
    // With nothing running, cancel just hides the entry. The sign-in below is started directly and
    // does not need it open.
    section.view.cancelCommand()->execute();
    EXPECT_FALSE(section.view.showGitLabEntry());
    QByteArray token = "glpat-alice";
    token.detach();

    section.connect(token);

    // Five commands and the idle flag make six values, all false. The exact length also shows that
    // the view became busy only once.
    EXPECT_EQ(enabledWhileBusy, QList<bool>(6, false));
    EXPECT_TRUE(section.view.isIdle());
    EXPECT_TRUE(section.view.retryStorageCommand()->isEnabled());
}

} // namespace
} // namespace Orvo::Tests
